#pragma once
// The benchmarks' photo: a 6000 x 4000 JPEG in a temporary folder, made once.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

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
