// What the main of every benchmark does: an application object, offscreen unless a
// platform is named, then every case as the command line selects.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/Params.h"

// Runs prepare (if given) once the application object is made, stopping with 1 when it
// answers false; then the cases, their results printed by reporter (or the console's);
// then atExit (if given).
inline int BenchMain(int argc, char **argv, benchmark::BenchmarkReporter *reporter = nullptr,
                     const std::function<bool()> &prepare = {}, const std::function<void()> &atExit = {})
{
    InitOffscreenProcess(argc, argv);
    if (prepare && !prepare())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}
