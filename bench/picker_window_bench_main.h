#pragma once

#include "kit/dialogs/toast.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform_base/service_locator.h"
#include "screen_bench_main.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The main of a benchmark program of one screen in a shown 1280 x 800 window that hosts the toasts, its
// files picked by a stand-in picker: runScreenBenchmarks with `cases` registered by registerOnce, each
// once per argument of `arguments` (without one when there are none). `Bench` is the program's own
// helper, made as `Bench { window, picker }` before the benchmarks run.
template <class Bench>
int runPickerWindowBenchmarks(int argc, char** argv,
    std::initializer_list<std::pair<const char*, void (*)(benchmark::State&, const Bench&)>> cases,
    std::initializer_list<std::int64_t> arguments = {})
{
    std::unique_ptr<QWidget> window;
    auto picker = std::make_shared<FakeFilePicker>();
    Bench bench {};
    const auto prepare = [&] {
        ServiceLocator::put<FilePicker>(picker);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        window->show();
        bench = Bench { window.get(), picker.get() };
        Toast::setHost(window.get());
        for (const auto& [name, run] : cases) {
            benchmark::internal::Benchmark* registered
                = registerOnce(name, [&bench, run = run](benchmark::State& state) { run(state, bench); });
            for (const std::int64_t argument : arguments)
                registered->Arg(argument);
        }
    };
    const auto finish = [&] {
        Toast::setHost(nullptr);
        window.reset();
    };
    return runScreenBenchmarks(argc, argv, prepare, finish);
}
