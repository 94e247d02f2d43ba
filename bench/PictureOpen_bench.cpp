// Opening a photo: the time, and the peak resident memory the call adds,
// beside the size of the picture's 32-bit surface.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "bench/PhotoFile.h"
#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

namespace {

void BM_OpenPhotoJpeg(benchmark::State& state) {
  double peak = 0;
  if (!OpenPhotoMeasuringPeak(state, peak)) return;
  state.counters["PeakMiB"] = peak;
  state.counters["SurfaceMiB"] = kSurfaceMiB;
  state.counters["FileMiB"] = static_cast<double>(std::filesystem::file_size(ThePhoto().file->NativePath())) / kMiB;
}
BENCHMARK(BM_OpenPhotoJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
