#include "game/PointsAccount.h"

bool PointsAccount::UseBonus() {
  if (!IsBonusAvail()) return false;
  ItsValue -= ShiftPrice;
  // The tile paid with is the lowest, so a reserved one goes first.
  if (ItsReservedBonus > 0) ItsReservedBonus -= 1;
  if (ItsValue > 0) {
    // Several payments in quick succession add up.
    ItsDisplayOffset += PaymentLift;
  } else {
    // An empty gauge has nothing left to fall.
    ItsDisplayOffset = 0;
  }
  return true;
}

void PointsAccount::ClearPoint() {
  ItsValue = 0;
  ItsReservedBonus = 0;
}
