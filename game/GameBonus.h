#pragma once
// The points gauge beside the board, and the points account it shows.
//
// Every holed panel earns one point; four points (one whole tile) pay for
// one shift of a row or column; at a dead end the whole tiles left are
// marked reserved so the gauge can show them as forfeited. The tiles stack
// from the bottom, a partial tile on top; when a shift is paid the lowest
// tile goes and the rest fall into place tick by tick.
#include <cstdint>

#include "components/OffscreenCanvas.h"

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

 protected:
  // Points held.
  int32_t ItsValue = 0;
  // Pixels the stack of tiles is still drawn above its resting place.
  int32_t ItsDisplayOffset = 0;
  // How many of the lowest whole tiles are shown as reserved.
  int32_t ItsReservedBonus = 0;
};
