#pragma once
// Internal to platform/: the loops that lay a run of one picture's pixels
// over a run of another's. Pixels are 0xffRRGGBB; an opacity a of 0 to 255
// gives round((src * a + dst * (255 - a)) / 255) in each channel, exactly.
// The runs never overlap.
#include <cstdint>

namespace pixelrows {

// Every pixel copied except pure white, which is left out.
void CopyKeyed(uint32_t* dst, const uint32_t* src, int count);
// Every pixel at the opacity alpha; keyed: pure white left out.
void BlendConstant(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha, bool keyed);
// Each pixel at the opacity its mask pixel leaves (255 minus the mask
// pixel's largest channel); keyed: pure white left out.
void BlendMasked(uint32_t* dst, const uint32_t* src, const uint32_t* mask, int count, bool keyed);

}  // namespace pixelrows
