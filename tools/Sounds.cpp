// The eight sounds, synthesised: 16-bit PCM mono at 22050 Hz. Every sound
// starts and ends at silence through short envelopes, so none of them clicks.
#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ArtKit.h"
#include "Resources.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * M_PI;
// Partials above this would fold back below the Nyquist frequency.
constexpr double kHighest = 10000.0;

using Samples = std::vector<double>;

Samples Length(double seconds) { return Samples(size_t(std::lround(seconds * kRate)), 0.0); }

// 0 to 1 over attack, 1, then 1 to 0 over release (raised-cosine ramps).
double Gate(double t, double duration, double attack, double release) {
  if (t < 0 || t >= duration) return 0;
  double g = 1;
  if (t < attack) g *= 0.5 - 0.5 * std::cos(M_PI * t / attack);
  const double left = duration - t;
  if (left < release) g *= 0.5 - 0.5 * std::cos(M_PI * left / release);
  return g;
}

struct Partial {
  double multiple, amplitude;
};

struct Note {
  double start, duration;
  double frequency;
  double amplitude = 1.0;
  double decay = 0.0;          // exponential decay rate per second
  double attack = 0.004, release = 0.03;
  double vibratoRate = 0.0, vibratoDepth = 0.0;  // depth as a fraction of the frequency
  double glideTo = 0.0;        // end frequency of an exponential glide, 0 for none
};

void AddNote(Samples& out, const Note& n, const std::vector<Partial>& partials) {
  const size_t first = size_t(std::lround(n.start * kRate));
  const size_t count = size_t(std::lround(n.duration * kRate));
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = double(i) / kRate;
    double f = n.frequency;
    if (n.glideTo > 0) f *= std::pow(n.glideTo / n.frequency, t / n.duration);
    if (n.vibratoDepth > 0) f *= 1.0 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoRate * t);
    phase += kTwoPi * f / kRate;
    double v = 0;
    for (const Partial& p : partials) {
      if (f * p.multiple < kHighest) v += p.amplitude * std::sin(phase * p.multiple);
    }
    const double env = Gate(t, n.duration, n.attack, n.release) * std::exp(-n.decay * t);
    out[first + i] += n.amplitude * env * v;
  }
}

// Scales the peak to the given level and writes a RIFF/WAVE file.
QByteArray Wav(const Samples& samples, double peak) {
  double highest = 0;
  for (double s : samples) highest = std::max(highest, std::abs(s));
  const double gain = highest > 0 ? peak / highest : 0;

  QByteArray bytes;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    bytes.append(char(v & 0xFF));
    bytes.append(char((v >> 8) & 0xFF));
  };
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  bytes.append("RIFF", 4);
  u32(36 + dataSize);
  bytes.append("WAVE", 4);
  bytes.append("fmt ", 4);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  bytes.append("data", 4);
  u32(dataSize);
  for (double s : samples) {
    const long v = std::clamp(std::lround(s * gain * 32767.0), -32767L, 32767L);
    u16(uint16_t(int16_t(v)));
  }
  return bytes;
}

const std::vector<Partial> kBell = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
const std::vector<Partial> kSoftSquare = {{1, 1.0}, {3, 0.22}, {5, 0.08}, {7, 0.03}};
const std::vector<Partial> kBrass = {{1, 1.0}, {2, 0.55}, {3, 0.38}, {4, 0.22}, {5, 0.12}, {6, 0.06}};
const std::vector<Partial> kPure = {{1, 1.0}, {2, 0.12}};

// A resonant band-pass (state-variable filter) over white noise.
struct BandPass {
  double low = 0, band = 0;
  double Step(double in, double centre, double q) {
    const double f = 2.0 * std::sin(M_PI * std::min(centre, kRate / 6.0) / kRate);
    const double high = in - low - band / q;
    band += f * high;
    low += f * band;
    return band;
  }
};

}  // namespace

QByteArray MakeSoundVolSnd() {
  Samples s = Length(0.2);
  AddNote(s, {.start = 0, .duration = 0.2, .frequency = 880, .decay = 14, .attack = 0.004, .release = 0.04},
          kBell);
  return Wav(s, 0.6);
}

QByteArray MakeSilenceSnd() { return Wav(Length(0.1), 0.0); }

QByteArray MakeStartSnd() {
  // C E G C, rising: "let's go!"
  Samples s = Length(0.56);
  const double notes[] = {523.25, 659.26, 783.99, 1046.50};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    AddNote(s,
            {.start = 0.09 * i, .duration = last ? 0.26 : 0.13, .frequency = notes[i], .amplitude = last ? 1.0 : 0.85,
             .decay = last ? 6.0 : 10.0, .attack = 0.004, .release = last ? 0.08 : 0.03},
            kBell);
  }
  return Wav(s, 0.62);
}

QByteArray MakePanelSnd() {
  // "pu-ku": two quick rising bubbles.
  Samples s = Length(0.1);
  AddNote(s, {.start = 0, .duration = 0.05, .frequency = 360, .decay = 30, .attack = 0.002, .release = 0.012,
              .glideTo = 760},
          kPure);
  AddNote(s, {.start = 0.042, .duration = 0.058, .frequency = 720, .amplitude = 0.8, .decay = 40, .attack = 0.002,
              .release = 0.02, .glideTo = 1500},
          kPure);
  return Wav(s, 0.6);
}

QByteArray MakeMoveSnd() {
  // A whoosh: noise through a band-pass sweeping upwards, swelling and fading.
  const double duration = 0.2;
  Samples s = Length(duration);
  art::Lcg rnd(2101);
  BandPass filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double centre = 350.0 * std::pow(2400.0 / 350.0, t / duration);
    const double env = std::pow(std::sin(M_PI * t / duration), 1.6);
    s[i] = filter.Step(rnd.Signed(), centre, 2.2) * env;
  }
  // A faint low slide under the air.
  AddNote(s, {.start = 0, .duration = duration, .frequency = 180, .amplitude = 0.04, .attack = 0.05,
              .release = 0.08, .glideTo = 320},
          kPure);
  return Wav(s, 0.5);
}

QByteArray MakeFailSnd() {
  // G, E, then a long drooping C: "oh no...".
  Samples s = Length(0.72);
  AddNote(s, {.start = 0.0, .duration = 0.17, .frequency = 392.00, .decay = 3, .attack = 0.008, .release = 0.04},
          kSoftSquare);
  AddNote(s, {.start = 0.17, .duration = 0.17, .frequency = 329.63, .decay = 3, .attack = 0.008, .release = 0.04},
          kSoftSquare);
  AddNote(s, {.start = 0.34, .duration = 0.38, .frequency = 261.63, .decay = 2.5, .attack = 0.008,
              .release = 0.12, .vibratoRate = 5.5, .vibratoDepth = 0.012, .glideTo = 240},
          kSoftSquare);
  return Wav(s, 0.6);
}

QByteArray MakeCompleteSnd() {
  // G C E G, then a held C major chord.
  Samples s = Length(1.0);
  const double run[] = {392.00, 523.25, 659.26, 783.99};
  for (int i = 0; i < 4; ++i) {
    AddNote(s, {.start = 0.09 * i, .duration = 0.11, .frequency = run[i], .amplitude = 0.8, .decay = 4,
                .attack = 0.008, .release = 0.03},
            kBrass);
  }
  const double chord[] = {1046.50, 659.26, 783.99};
  for (double f : chord) {
    AddNote(s, {.start = 0.38, .duration = 0.62, .frequency = f, .amplitude = f > 1000 ? 0.7 : 0.5, .decay = 2.2,
                .attack = 0.012, .release = 0.25, .vibratoRate = 5.0, .vibratoDepth = 0.004},
            kBrass);
  }
  return Wav(s, 0.62);
}

QByteArray MakeKnockSnd() {
  // A soft wooden knock: damped low modes and a short, dull tap of noise.
  const double duration = 0.08;
  Samples s = Length(duration);
  AddNote(s, {.start = 0, .duration = duration, .frequency = 190, .decay = 55, .attack = 0.001, .release = 0.015},
          {{1, 1.0}});
  AddNote(s, {.start = 0, .duration = duration, .frequency = 440, .amplitude = 0.55, .decay = 90, .attack = 0.001,
              .release = 0.015},
          {{1, 1.0}});
  AddNote(s, {.start = 0, .duration = duration, .frequency = 1130, .amplitude = 0.22, .decay = 160,
              .attack = 0.001, .release = 0.015},
          {{1, 1.0}});
  art::Lcg rnd(2106);
  double low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    low += 0.25 * (rnd.Signed() - low);
    s[i] += 0.35 * low * std::exp(-320 * t) * Gate(t, duration, 0.001, 0.015);
  }
  return Wav(s, 0.5);
}
