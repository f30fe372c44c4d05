#pragma once

#include "engine/method_channel.h"

// Stands in for the window-close plug-in: counts the real closes and keeps the sink of close requests.
struct FakeClosePlugin {
    int closes = 0;
    engine::EventSink sink;

    FakeClosePlugin()
    {
        engine::MethodChannel("vantrel/window_close")
            .setMethodCallHandler([this](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (call.method == "closeWindow")
                    ++closes;
                result->success();
            });
        engine::EventChannel("vantrel/window_close/events")
            .setStreamHandler({ [this](engine::EventSink s) { sink = s; }, {} });
    }
    ~FakeClosePlugin() { engine::MethodChannel("vantrel/window_close").setMethodCallHandler(nullptr); }
    FakeClosePlugin(const FakeClosePlugin&) = delete;
    FakeClosePlugin& operator=(const FakeClosePlugin&) = delete;
};
