#pragma once
// The points account as plain data: every holed panel earns one point, a
// shift of a row or column costs four, and at a dead end the whole tiles
// left are marked reserved, forfeited. The gauge control shows it and runs
// the fall that a payment starts; the board pays from it.
#include <cstdint>

struct PointsAccount {
  // The points one shift costs.
  static constexpr int32_t ShiftPrice = 4;
  // Pixels a payment lifts what remains on the gauge, to fall back into
  // place: the height of the tile paid with.
  static constexpr int32_t PaymentLift = 32;

  // Points held; never negative.
  int32_t ItsValue = 0;
  // Pixels the gauge's stack is still drawn above its resting place.
  int32_t ItsDisplayOffset = 0;
  // How many of the lowest whole tiles are reserved.
  int32_t ItsReservedBonus = 0;

  bool operator==(const PointsAccount&) const = default;

  void AddPoint() { ItsValue += 1; }
  // A shift can be paid.
  bool IsBonusAvail() const { return ItsValue >= ShiftPrice; }
  // Pays for one shift; false, changing nothing, when too few points are held.
  bool UseBonus();
  // Empties the account; a fall still running keeps its offset.
  void ClearPoint();
  // How many shifts can still be paid: the whole tiles held.
  int32_t GetBonusRemain() const { return ItsValue / ShiftPrice; }
  // Every whole tile is reserved; the points of a partial one are not.
  void ReserveAllBonus() { ItsReservedBonus = GetBonusRemain(); }
};
