/*
 * Turns hue, saturation and value into 8-bit channels and reads the value back from them.
 * Out-of-range input is wrapped or clamped, and a hue that is not finite counts as 0.
 */
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

double Color::Value() const { return std::max({Red, Green, Blue}) / 255.0; }

Color HSV(double hue, double saturation, double value) {
  auto level = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  double s = std::clamp(saturation, 0.0, 1.0);
  double v = std::clamp(value, 0.0, 1.0);
  if (!std::isfinite(hue)) hue = 0.0;
  double h = hue - std::floor(hue);  // wraps into [0, 1)
  if (s <= 0.0) return RGB(level(v), level(v), level(v));

  double sector = h * 6.0;
  int i = static_cast<int>(sector);
  // A tiny negative hue such as -1e-20 rounds to h = 1.0, giving sector 6; held at 5, f is 1 and q
  // equals p, which is red again.
  if (i > 5) i = 5;
  double f = sector - i;
  double p = v * (1.0 - s);
  double q = v * (1.0 - s * f);
  double t = v * (1.0 - s * (1.0 - f));
  double r = v, g = t, b = p;
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return RGB(level(r), level(g), level(b));
}
