#pragma once
// Picture files crafted byte by byte, so the tests can set headers, alpha
// channels and declared sizes as they please, and keep large pictures in a
// few kilobytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace picturefiles {

inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

inline std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string Le16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(v & 0xffff) + Le16(v >> 16); }

inline std::string Chunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// zlib stream of stored (uncompressed) blocks.
inline std::string Zlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t pos = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out += raw.substr(pos, n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return out + Be32((b << 16) | a);
}

// zlib stream of `count` zero bytes, a few kilobytes for hundreds of
// megabytes: one literal, then copies of 258 bytes from one byte back, in a
// block of fixed Huffman codes.
inline std::string ZlibZeros(uint64_t count) {
  std::string out = "\x78\x01";
  uint32_t buffer = 0;
  int bits = 0;
  auto put = [&](uint32_t value, int n) {  // n bits, least significant first
    buffer |= value << bits;
    bits += n;
    while (bits >= 8) {
      out += static_cast<char>(buffer & 0xff);
      buffer >>= 8;
      bits -= 8;
    }
  };
  // Huffman codes go most significant bit first.
  auto code = [&](uint32_t value, int n) {
    uint32_t reversed = 0;
    for (int i = 0; i < n; ++i) reversed |= ((value >> i) & 1u) << (n - 1 - i);
    put(reversed, n);
  };
  put(1, 1);  // last block
  put(1, 2);  // fixed codes
  uint64_t left = count;
  if (left > 0) {
    code(0x30, 8);  // literal 0
    --left;
  }
  for (; left >= 258; left -= 258) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (; left > 0; --left) code(0x30, 8);
  code(0, 7);  // end of block
  if (bits > 0) put(0, 8 - bits);
  const uint32_t a = 1;
  const uint32_t b = static_cast<uint32_t>(count % 65521);
  return out + Be32((b << 16) | a);
}

inline std::string PngHeader(uint32_t width, uint32_t height, int colourType, int bitDepth = 8) {
  std::string ihdr = Be32(width) + Be32(height) +
                     std::string{static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
}

// An RGBA picture one row high: each pixel as {r, g, b, a}.
inline std::string RgbaPng(const std::vector<std::vector<int>>& pixels) {
  std::string row(1, '\0');  // filter type none
  for (const auto& p : pixels)
    for (int v : p) row += static_cast<char>(v);
  return PngHeader(static_cast<uint32_t>(pixels.size()), 1, 6) + Chunk("IDAT", Zlib(row)) + Chunk("IEND", "");
}

// A square RGBA picture, transparent black all over, with 8 or 16 bits a
// channel.
inline std::string ClearRgbaPng(uint32_t side, int bitDepth) {
  const uint64_t row = 1 + uint64_t(side) * 4 * (bitDepth / 8);
  return PngHeader(side, side, 6, bitDepth) + Chunk("IDAT", ZlibZeros(row * side)) + Chunk("IEND", "");
}

// A GIF of one image that carries no pixels (its code stream ends at once),
// on a screen of its own size unless one is given. With restore, a control
// block makes colour 0 transparent and asks for the screen under the image
// to be kept, which the decoder does in a second buffer.
inline std::string EmptyGif(uint16_t width, uint16_t height, bool restore = false, uint16_t screenWidth = 0,
                            uint16_t screenHeight = 0) {
  std::string gif = "GIF89a" + Le16(screenWidth ? screenWidth : width) + Le16(screenHeight ? screenHeight : height);
  gif += std::string{'\x80', 0, 0};                     // two-colour table, background 0
  gif += std::string{0, 0, 0, '\xff', '\xff', '\xff'};  // black, white
  if (restore) gif += std::string{'\x21', '\xf9', 4, 3 << 2 | 1, 0, 0, 0, 0};
  gif += "\x2c" + Le16(0) + Le16(0) + Le16(width) + Le16(height) + std::string(1, '\0');
  gif += std::string{2, 1, 0x2c, 0};  // code size 2; clear, end
  return gif + "\x3b";
}

// An 8-bit run-length BMP whose pixel data ends at once.
inline std::string EmptyRle8Bmp(int32_t width, int32_t height) {
  const uint32_t palette = 256 * 4;
  const std::string pixels = std::string{0, 1};  // end of bitmap
  const uint32_t offset = 14 + 40 + palette;
  std::string bmp = "BM" + Le32(offset + static_cast<uint32_t>(pixels.size())) + Le32(0) + Le32(offset);
  bmp += Le32(40) + Le32(static_cast<uint32_t>(width)) + Le32(static_cast<uint32_t>(height)) + Le16(1) + Le16(8);
  bmp += Le32(1) + Le32(static_cast<uint32_t>(pixels.size())) + Le32(2835) + Le32(2835) + Le32(256) + Le32(0);
  for (uint32_t i = 0; i < 256; ++i) bmp += std::string{static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), 0};
  return bmp + pixels;
}

}  // namespace picturefiles
