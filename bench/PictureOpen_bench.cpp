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
#include "tests/support/ResidentMemory.h"

namespace {

void BM_OpenPhotoJpeg(benchmark::State& state) {
  static Photo photo;
  if (!photo.file) {
    state.SkipWithError("the photo could not be made");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    std::shared_ptr<Picture> picture;
    const long long growth = PeakGrowth([&] { picture = Picture::Open(photo.file); });
    if (growth < 0) {
      state.SkipWithError("peak resident memory cannot be measured here");
      return;
    }
    if (!picture) {
      state.SkipWithError("the photo did not open");
      return;
    }
    peak = std::max(peak, growth / kMiB);
    benchmark::DoNotOptimize(picture->Width());
  }
  state.counters["PeakMiB"] = peak;
  state.counters["SurfaceMiB"] = kSurfaceMiB;
  state.counters["FileMiB"] = static_cast<double>(std::filesystem::file_size(photo.file->NativePath())) / kMiB;
}
BENCHMARK(BM_OpenPhotoJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
