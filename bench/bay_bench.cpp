/*
 * Times BayPlanComputation::compute on shared plans of 1,000, 10,000 and 25,000 containers and
 * fits how the time grows; the plan is fetched before the loop, so making it costs nothing here.
 */
#include "logic/plan/bay_plan_computation.h"
#include "ship_plan.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void gridAndColours(benchmark::State& state)
{
    const auto rows = sharedShipPlan(static_cast<int>(state.range(0))).shared();
    for (auto _ : state) {
        auto result = BayPlanComputation::compute(rows);
        benchmark::DoNotOptimize(result.portSummary.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(gridAndColours)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
