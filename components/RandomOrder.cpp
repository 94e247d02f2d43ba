#include "components/RandomOrder.h"

#include <cmath>
#include <utility>

#include "platform/Utilities.h"

void RandomOrder::Constructor(int32_t n) {
  // A negative size would make an impossible array; it is an empty order.
  if (n < 0) n = 0;
  ItsSize = n;
  ItsArreyBound = n - 1;
  ItsOredeArrey.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) ItsOredeArrey[static_cast<size_t>(i)] = i;
  Shuffle();
}

int32_t RandomOrder::GetOrder(int32_t index) {
  if (index < 0 || index > ItsArreyBound) return -1;
  return ItsOredeArrey[static_cast<size_t>(index)];
}

void RandomOrder::Shuffle() {
  const double size = static_cast<double>(ItsSize);
  for (int32_t i = 0; i <= ItsArreyBound; ++i) {
    const double r = Rnd();
    // Scaled by 100 first, so the partner depends on two decimals of r * n.
    const int32_t k = static_cast<int32_t>(std::floor((r * size) * 100.0));
    const int32_t j = k % ItsSize;
    std::swap(ItsOredeArrey[static_cast<size_t>(i)], ItsOredeArrey[static_cast<size_t>(j)]);
  }
}

std::string RandomOrder::VersionInfo() { return "2011-11-21,1"; }
