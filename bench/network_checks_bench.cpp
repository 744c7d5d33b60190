// The network checks on long device lists against the per-device name check alone, in one run: the
// duplicate search must stay a small factor of one pass over the devices however long the list, and
// whether the devices are all different or all the same.
//   network_checks_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_main.h"
#include "network/network_checks.h"

namespace {

TDevice_List Devices(int64_t count, bool all_alike)
{
    TDevice_List devices(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        TPROFINET_Device& device = devices[static_cast<size_t>(i)];
        device.FNameOfStation = all_alike ? "twin" : "io-" + std::to_string(i);
        device.FIPAddress = all_alike ? "192.168.0.50" : "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250);
    }
    return devices;
}

// The baseline: one pass over the devices with the name rule, nothing compared.
void BM_Name_Rule_Only(benchmark::State& state)
{
    const TDevice_List devices = Devices(state.range(0), false);
    for (auto _ : state)
        for (const TPROFINET_Device& device : devices) benchmark::DoNotOptimize(Name_Of_Station_Problem(device.FNameOfStation));
}

void BM_Check_Network(benchmark::State& state)
{
    const TDevice_List devices = Devices(state.range(0), state.range(1) != 0);
    const TParGen_Data controller;
    for (auto _ : state) benchmark::DoNotOptimize(Check_Network(devices, controller));
}

BENCHMARK(BM_Name_Rule_Only)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check_Network)->ArgsProduct({{1000, 10000}, {0, 1}})->ArgNames({"devices", "alike"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    Fix_Heap_Thresholds();
    Default_Repetitions(args, 3);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
