#pragma once
// The points gauge beside the board, and the points account it shows
// (PointsAccount: its rules).
//
// One whole tile stands for one shift's price; at a dead end the whole
// tiles left show as reserved. The tiles stack from the bottom, a partial
// tile on top; when a shift is paid the lowest tile goes and the rest fall
// into place tick by tick.
#include <cstdint>

#include "components/OffscreenCanvas.h"
#include "game/PointsAccount.h"

class GameBonus : public OffscreenCanvas {
 public:
  explicit GameBonus(Window* window = nullptr);
  ~GameBonus() override;

 protected:
  // The gauge's background and its tiles, lifted by the running fall.
  void PaintOffscreen() override;
  void Initialize() override;

 public:
  // One tick: the fall moves on (landing with a knock), then the gauge is
  // drawn again.
  virtual void GameStep();
  virtual void AddPoint();
  // A shift can be paid: 4 points or more.
  virtual bool IsBonusAvail();
  // Pays 4 points for one shift; false, changing nothing, when fewer are held.
  virtual bool UseBonus();
  // Empties the account; a fall still running keeps its offset.
  virtual void ClearPoint();
  // Whole tiles held: how many shifts can still be paid.
  virtual int32_t GetBonusRemain();
  // Marks every whole tile as reserved (forfeited at a dead end).
  virtual void ReserveAllBonus();

  // The account as it stands, for the board's test and for reading.
  const PointsAccount& RefAccount() const { return ItsAccount; }

 protected:
  // The points (ItsValue), the fall's offset (ItsDisplayOffset) and the
  // reserved tiles (ItsReservedBonus).
  PointsAccount ItsAccount;
};
