/*
 * Registers the game's types before the benchmarks named on the command line run; unrecognized
 * arguments exit with 1.
 */
#include <benchmark/benchmark.h>

#include "game/Game.h"

int main(int argc, char** argv) {
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
