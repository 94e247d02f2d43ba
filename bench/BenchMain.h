#pragma once
// The benchmarks' main: the platform starts headless before Google
// Benchmark runs what the command line asks for.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Application.h"

inline int RunBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
