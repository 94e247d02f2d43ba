/*
 * Weighs the shifts the board needs against the points held.
 */
#include "game/Judgement.h"

#include "game/Board.h"
#include "game/PointsAccount.h"

Verdict Judge(const Board& board, const PointsAccount* account, int32_t testLevel) {
  if (board.IntactCount() == 0) return Verdict::Complete;
  const int32_t need = board.ShiftNeed();
  if (need == 0) return Verdict::Playing;
  if (account == nullptr) return Verdict::DeadEnd;
  // With 7 points and a need of 2, level 0 plays on (7 >= 4); level 1 ends, as 7 / 4 is 1.
  const bool payable = testLevel > 0 ? account->GetBonusRemain() >= need : account->IsBonusAvail();
  return payable ? Verdict::Playing : Verdict::DeadEnd;
}
