#pragma once

#include "engine/method_call.h"
#include "engine/method_channel.h"

// Stands in for the window-close plug-in: counts the real closes and keeps the sink of close requests.
// Both handlers capture the plug-in, so it takes both away when it goes: a later test that starts
// listening must find no handler rather than call into a plug-in that is gone.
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
    ~FakeClosePlugin()
    {
        engine::MethodChannel("vantrel/window_close").setMethodCallHandler(nullptr);
        engine::EventChannel("vantrel/window_close/events").setStreamHandler({});
    }
    FakeClosePlugin(const FakeClosePlugin&) = delete;
    FakeClosePlugin& operator=(const FakeClosePlugin&) = delete;
};
