// Opening a photo: the time, and the peak resident memory the call adds,
// beside the size of the picture's 32-bit surface.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/support/ResidentMemory.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kMiB = 1024.0 * 1024.0;

// A photo-like JPEG: small blocks of changing colour, so it compresses about
// as a photo does.
struct Photo {
  std::string folder;
  std::shared_ptr<FolderItem> file;

  Photo() {
    std::string pattern = (std::filesystem::temp_directory_path() / "piyopuku-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    auto picture = Picture::Create(kWidth, kHeight, 32);
    auto g = picture->Graphics();
    unsigned seed = 12345;
    for (int y = 0; y < kHeight; y += 4) {
      for (int x = 0; x < kWidth; x += 4) {
        seed = seed * 1103515245u + 12345u;
        const int noise = static_cast<int>((seed >> 16) & 63);
        g->ForeColor = RGB((x / 24 + noise) % 256, (y / 16 + noise) % 256, (x + y) / 40 % 256);
        g->FillRect(x, y, 4, 4);
      }
    }
    auto out = FolderItem::FromPath(folder + "/photo.jpeg");
    if (picture->Save(out, Picture::SaveFormat::JPEG, 90)) file = out;
  }
  ~Photo() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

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
  state.counters["SurfaceMiB"] = 4.0 * kWidth * kHeight / kMiB;
  state.counters["FileMiB"] = static_cast<double>(std::filesystem::file_size(photo.file->NativePath())) / kMiB;
}
BENCHMARK(BM_OpenPhotoJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
