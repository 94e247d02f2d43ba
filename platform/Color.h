#pragma once
#include <cstdint>

// A 24-bit RGB colour.
struct Color {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  constexpr bool operator==(const Color&) const = default;

  // Brightness as the V of HSV: the largest channel as a fraction 0..1.
  double Value() const;
  // As text, six hexadecimal digits RRGGBB.
  uint32_t ToInt() const { return (uint32_t(Red) << 16) | (uint32_t(Green) << 8) | Blue; }
};

constexpr Color RGB(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return Color{clamp(r), clamp(g), clamp(b)};
}

// Hue, saturation and value each from 0 to 1 (hue wraps). HSV(0, 0, v) is the
// grey of brightness v: channel level round(v * 255).
Color HSV(double hue, double saturation, double value);
