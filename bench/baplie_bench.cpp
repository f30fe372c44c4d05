#include "bench_arguments.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_writer.h"
#include "models/data_info.h"
#include "store_bench_main.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>

namespace {

// A message of `count` containers in the shape of a large vessel's file (about 170 bytes each).
std::string generatedMessage(int count)
{
    std::string text = "UNB+UNOA:2+SENDR+RECVR+240305:1412+1'\nUNH+1+BAPLIE:D:95B:UN:SMDG22'\nBGM++1+9'\n"
                       "DTM+137:202403051412:203'\nTDT+20+07W+++ABC:172:20'\nRFF+VON:07W'\n";
    char segment[512];
    for (int i = 0; i < count; ++i) {
        const int bay = 1 + (i / 400) % 99;
        const int row = (i / 20) % 20;
        const int tier = 2 + 2 * (i % 20);
        std::snprintf(segment, sizeof segment,
            "LOC+147+0%02d%02d%02d::5'\nFTX+AAA+++FROZEN FISH'\nMEA+VGM++KGM:%d'\nMEA+WT++KGM:%d'\n"
            "TMP+2+-18.0:CEL'\nLOC+9+NLRTM'\nLOC+11+SGSIN'\nRFF+BM:1'\nEQD+CN+ABCU%07d+45R1+++5'\nNAD+CA+ABC:172:20'\n",
            bay, row, tier, 20000 + i % 9000, 20100 + i % 9000, i);
        text += segment;
    }
    text += "UNT+" + std::to_string(count * 10 + 7) + "+1'\nUNZ+1+1'\n";
    return text;
}

// range(1) = 1: every read meets memory fresh from the system, as an import does once in a process.
// Without it, memory the allocator got back from the read before serves the next one, which it does
// for blocks up to 32 MiB (about 45,000 records) and not beyond: the reads below that size then never
// pay for first touching their pages.
void readMessage(benchmark::State& state)
{
    const std::string text = generatedMessage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto records = InputList().readVBAMacroInputList(text);
        benchmark::DoNotOptimize(records);
        if (state.range(1) == 1) {
            state.PauseTiming();
            records.reset();
            malloc_trim(0);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
    // The reader is linear when this stays put from 10,000 to 160,000 records.
    state.counters["us_per_record"] = benchmark::Counter(static_cast<double>(state.range(0)) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(readMessage)
    ->ArgsProduct(
        { smokeRun() ? std::vector<std::int64_t> { 1000 } : std::vector<std::int64_t> { 10000, 50000, 160000 },
            { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchSize(0.3, 0.01));

void writeMessage(benchmark::State& state)
{
    const std::string text = generatedMessage(static_cast<int>(state.range(0)));
    const auto records = *InputList().readVBAMacroInputList(text);
    for (auto _ : state) {
        auto segments = BaplieWriter::buildSegments(records, "voyage.edi", text, LocalDateTime {});
        auto bytes = BaplieWriter::joinSegments(*segments);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(writeMessage)->Arg(benchSize(10000, 1000))->Unit(benchmark::kMillisecond);

// The import's store step: the text and every row in one transaction on the store worker.
void storeImport(benchmark::State& state)
{
    const std::string text = generatedMessage(static_cast<int>(state.range(0)));
    const auto records = *InputList().readVBAMacroInputList(text);
    for (auto _ : state) {
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            BaplieStore::storeImportedFile(database, text, records);
        }).waitForFinished();
        state.PauseTiming();
        SqlHelperVoyage::run([](SQLite::Database& database) {
            database.exec("DELETE FROM baplie_container_data");
        }).waitForFinished();
        state.ResumeTiming();
    }
}
BENCHMARK(storeImport)->Arg(benchSize(10000, 1000))->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv);
}
