#include "platform/internal/PixelRows.h"

#include <algorithm>

// The loops are written byte by byte and pixel by pixel without branches, so
// the compiler turns them into vector code; on x86-64 each entry point is
// built twice, for AVX2 and for the baseline, and the loader picks one.
#if defined(__x86_64__) && defined(__GNUC__)
#define PIXELROWS_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PIXELROWS_VECTOR_CLONES
#endif

namespace pixelrows {
namespace {

// Opacities are worked out for this many pixels at a time, on the stack.
constexpr int kChunk = 256;

constexpr uint32_t kWhite = 0xffffffu;

inline bool IsWhite(uint32_t c) { return (c & kWhite) == kWhite; }

// round((s * a + d * (255 - a)) / 255) with 16-bit arithmetic: the sum plus
// 128 is at most 65153, and adding its high byte before the shift divides
// by 255 with rounding.
[[gnu::always_inline]] inline uint8_t Mix(uint16_t s, uint16_t d, uint16_t a) {
  const uint16_t t = static_cast<uint16_t>(s * a + d * (255 - a) + 128);
  return static_cast<uint8_t>(static_cast<uint16_t>(t + (t >> 8)) >> 8);
}

// Each byte of dst mixed with the byte of src under the opacity of the byte
// of alpha at the same place.
[[gnu::always_inline]] inline void MixBytes(uint8_t* __restrict dst, const uint8_t* __restrict src,
                                            const uint8_t* __restrict alpha, int count) {
  for (int k = 0; k < count; ++k) dst[k] = Mix(src[k], dst[k], alpha[k]);
}

// The opacity of a pixel repeated in its four bytes, so the alpha byte mixes
// 0xff with 0xff and stays 0xff.
inline uint32_t Spread(uint32_t a) { return a | (a << 8) | (a << 16) | (a << 24); }

}  // namespace

PIXELROWS_VECTOR_CLONES
void CopyKeyed(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = IsWhite(src[i]) ? dst[i] : src[i];
}

PIXELROWS_VECTOR_CLONES
void BlendConstant(uint32_t* __restrict dst, const uint32_t* __restrict src, int count, uint32_t alpha, bool keyed) {
  if (!keyed) {
    auto* d = reinterpret_cast<uint8_t*>(dst);
    const auto* s = reinterpret_cast<const uint8_t*>(src);
    const uint16_t a = static_cast<uint16_t>(alpha);
    for (int k = 0; k < count * 4; ++k) d[k] = Mix(s[k], d[k], a);
    return;
  }
  uint32_t opacity[kChunk];
  const uint32_t spread = Spread(alpha);
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    const uint32_t* s = src + done;
    for (int i = 0; i < n; ++i) opacity[i] = IsWhite(s[i]) ? 0 : spread;
    MixBytes(reinterpret_cast<uint8_t*>(dst + done), reinterpret_cast<const uint8_t*>(s),
             reinterpret_cast<const uint8_t*>(opacity), n * 4);
  }
}

PIXELROWS_VECTOR_CLONES
void BlendMasked(uint32_t* __restrict dst, const uint32_t* __restrict src, const uint32_t* __restrict mask, int count,
                 bool keyed) {
  uint32_t opacity[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    const uint32_t* s = src + done;
    const uint32_t* m = mask + done;
    for (int i = 0; i < n; ++i) {
      const uint32_t brightest = std::max({(m[i] >> 16) & 0xff, (m[i] >> 8) & 0xff, m[i] & 0xff});
      const uint32_t a = keyed && IsWhite(s[i]) ? 0 : 255 - brightest;
      opacity[i] = Spread(a);
    }
    MixBytes(reinterpret_cast<uint8_t*>(dst + done), reinterpret_cast<const uint8_t*>(s),
             reinterpret_cast<const uint8_t*>(opacity), n * 4);
  }
}

}  // namespace pixelrows
