#pragma once
// The benchmarks' photo: a 6000 x 4000 JPEG in a temporary folder, made once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/support/ResidentMemory.h"

inline constexpr int kWidth = 6000;
inline constexpr int kHeight = 4000;
inline constexpr double kMiB = 1024.0 * 1024.0;
// The decoded photo's 32-bit surface, in MiB.
inline constexpr double kSurfaceMiB = 4.0 * kWidth * kHeight / kMiB;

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

// The photo, made at its first use and kept for the run.
inline Photo& ThePhoto() {
  static Photo photo;
  return photo;
}

// Opens the photo once per iteration and keeps the largest peak resident
// memory one open added, in MiB. false (with the benchmark marked failed)
// when the photo is missing, does not open, or the peak cannot be measured.
inline bool OpenPhotoMeasuringPeak(benchmark::State& state, double& peakMiB) {
  if (!ThePhoto().file) {
    state.SkipWithError("the photo could not be made");
    return false;
  }
  peakMiB = 0;
  for (auto _ : state) {
    std::shared_ptr<Picture> picture;
    const long long growth = PeakGrowth([&] { picture = Picture::Open(ThePhoto().file); });
    // Where the peak cannot be measured the call may not have been made:
    // that is what to report, not a photo that failed to open.
    if (growth < 0) {
      state.SkipWithError("peak resident memory cannot be measured here");
      return false;
    }
    if (!picture) {
      state.SkipWithError("the photo did not open");
      return false;
    }
    peakMiB = std::max(peakMiB, growth / kMiB);
    benchmark::DoNotOptimize(picture->Width());
  }
  return true;
}
