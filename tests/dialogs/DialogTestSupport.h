#pragma once
// Shared by the dialogs' tests: a board ready to classify and stamp, the
// seams the dialogs meet (file dialogs, message box and beep, folders), a
// reader that renders a background as the game does, and decoders written
// apart from the platform's, to tell whether a written file is sound.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BackPicture.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

// The board's background model, as the game renders a background with it.
class BackgroundReader : public BackPicture {
 public:
  std::shared_ptr<Picture> Render(const std::shared_ptr<Picture>& picture) {
    SetPicture(picture);
    return ItsBasePicture;
  }
};

// A board opened as its window would open it.
class OpenedBoard : public GameField {
 public:
  OpenedBoard() { Event_Open(); }
};

// A colour unique to every pixel of a 400 x 432 area.
inline Color PatternAt(int x, int y) { return RGB(x % 256, y % 256, 16 * (x / 256) + 64 * (y / 256) + 7); }

inline std::shared_ptr<Picture> Patterned(int width, int height) {
  auto p = Picture::Create(width, height, 32);
  auto g = p->Graphics();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) g->SetPixel(x, y, PatternAt(x, y));
  return p;
}

inline Color PixelOf(const std::shared_ptr<Picture>& p, int x, int y) { return p->Graphics()->Pixel(x, y); }

// Pixels of a that differ from b's, b read from (bx, by) on.
inline int Differences(const std::shared_ptr<Picture>& a, const std::shared_ptr<Picture>& b, int bx = 0,
                       int by = 0) {
  int n = 0;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x) n += PixelOf(a, x, y) == PixelOf(b, x + bx, y + by) ? 0 : 1;
  return n;
}

// Pixels inside the rectangle for which test holds.
inline int CountPixels(const std::shared_ptr<Picture>& p, int left, int top, int width, int height,
                       const std::function<bool(Color)>& test) {
  int n = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) n += test(PixelOf(p, x, y)) ? 1 : 0;
  return n;
}

inline bool IsWhite(Color c) { return c == RGB(255, 255, 255); }
inline bool IsDark(Color c) { return c.Value() < 0.5; }

// Runs the dialog's modal show, sampling every few milliseconds whether the
// window is on the screen; during is called at each sample (with what has
// been seen so far) and may end the show. A show still running after three
// seconds is ended and reported.
struct ModalRun {
  bool everShown = false;
  int samples = 0;
};
inline ModalRun RunModal(Window& window, const std::function<void(ModalRun&)>& during = nullptr) {
  class Sampler : public Timer {
   public:
    std::function<void()> tick;
    void Event_Action() override { tick(); }
  };
  ModalRun run;
  Sampler sampler;
  sampler.tick = [&] {
    ++run.samples;
    if (window.IsShown()) run.everShown = true;
    if (during) during(run);
    if (run.samples > 600 && window.IsOpen()) {
      ADD_FAILURE() << "the modal show did not end by itself";
      window.Close();
    }
  };
  sampler.SetPeriod(5);
  sampler.SetMode(Timer::ModeMultiple);
  window.ShowModal();
  sampler.SetMode(Timer::ModeOff);
  return run;
}

// ---- Decoders apart from the platform's ----------------------------------

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // row by row, top first
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// libpng, which checks every chunk's CRC as it reads.
inline bool DecodePng(const std::string& path, DecodedImage* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->pixels.clear();
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) out->pixels.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
  return true;
}

// An uncompressed Windows BMP of 8 (palette), 24 or 32 bits, read by its
// headers alone; false for anything inconsistent.
inline bool DecodeBmp(const std::string& path, DecodedImage* out) {
  const std::string f = ReadBytes(path);
  auto u16 = [&](size_t at) { return at + 2 <= f.size() ? uint32_t(uint8_t(f[at])) | uint32_t(uint8_t(f[at + 1])) << 8 : 0u; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (f.size() < 54 || f.compare(0, 2, "BM") != 0 || u32(2) != f.size()) return false;
  const uint32_t offset = u32(10), infoSize = u32(14), bits = u16(28), compression = u32(30);
  const int32_t width = static_cast<int32_t>(u32(18)), height = static_cast<int32_t>(u32(22));
  if (infoSize < 40 || u16(26) != 1 || width <= 0 || height == 0) return false;
  if (!(compression == 0 || (compression == 3 && bits == 32))) return false;
  if (bits != 8 && bits != 24 && bits != 32) return false;
  const int rows = height < 0 ? -height : height;
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (offset + stride * rows > f.size()) return false;
  std::vector<Color> palette;
  if (bits == 8) {
    const uint32_t used = u32(46) != 0 ? u32(46) : 256;
    const size_t at = 14 + infoSize;
    if (at + 4 * used > offset) return false;
    for (uint32_t i = 0; i < used; ++i)
      palette.push_back(RGB(uint8_t(f[at + 4 * i + 2]), uint8_t(f[at + 4 * i + 1]), uint8_t(f[at + 4 * i])));
  }
  out->width = width;
  out->height = rows;
  out->pixels.assign(static_cast<size_t>(width) * rows, RGB(0, 0, 0));
  for (int r = 0; r < rows; ++r) {
    const size_t row = offset + stride * static_cast<size_t>(r);
    const int y = height > 0 ? rows - 1 - r : r;  // bottom-up unless the height is negative
    for (int x = 0; x < width; ++x) {
      Color c;
      if (bits == 8) {
        const uint8_t index = uint8_t(f[row + x]);
        if (index >= palette.size()) return false;
        c = palette[index];
      } else {
        const size_t p = row + static_cast<size_t>(x) * (bits / 8);
        c = RGB(uint8_t(f[p + 2]), uint8_t(f[p + 1]), uint8_t(f[p]));
      }
      out->pixels[static_cast<size_t>(y) * width + x] = c;
    }
  }
  return true;
}

// A baseline or progressive JPEG's frame size, found by walking its markers
// from the start of image to the end of image.
inline bool JpegFrameSize(const std::string& path, int* width, int* height) {
  const std::string f = ReadBytes(path);
  auto byte = [&](size_t at) { return at < f.size() ? uint8_t(f[at]) : 0; };
  if (f.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
  if (byte(f.size() - 2) != 0xFF || byte(f.size() - 1) != 0xD9) return false;
  size_t at = 2;
  bool frame = false;
  while (at + 4 <= f.size()) {
    if (byte(at) != 0xFF) return false;
    const uint8_t marker = byte(at + 1);
    const size_t length = size_t(byte(at + 2)) << 8 | byte(at + 3);
    if (length < 2) return false;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      *height = byte(at + 5) << 8 | byte(at + 6);
      *width = byte(at + 7) << 8 | byte(at + 8);
      frame = true;
    }
    if (marker == 0xDA) return frame;  // the scan follows
    at += 2 + length;
  }
  return false;
}
