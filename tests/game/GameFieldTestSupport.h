#pragma once
// Probes and board notation shared by the board control's tests.
//
// A board is written in the text form of Board::Rows: six rows, top to
// bottom, one letter a panel: H or V an intact panel with its arrow, h or v
// a holed one.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/SoundPlayer.h"
#include "game/BackPicture.h"
#include "game/Board.h"
#include "game/GameBonus.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "platform/Picture.h"

using Rows = Board::Rows;

// The background model's choice, seen from outside.
class BackProbe : public BackPicture {
 public:
  const std::shared_ptr<FolderItem>& File() const { return ItsPictureFile; }
  int Status() const { return ItsPictureStatus; }
};

// What the game queued on the application's sound player.
class QueueProbe : public SoundPlayer {
 public:
  using Queue = std::vector<std::pair<std::shared_ptr<Sound>, int>>;
  Queue Queued() const {
    Queue queued;
    for (int i = 0; i <= SoundQueueBound; ++i) queued.emplace_back(SoundQueue[i], PriorityQueue[i]);
    return queued;
  }
  // The queue so far, emptied, as the end of a tick would.
  Queue Take() {
    Queue queued = Queued();
    SoundQueueBound = -1;
    return queued;
  }
};

// A gauge whose account a test sets up as it likes.
class BonusProbe : public GameBonus {
 public:
  void SetPoints(int points, int reserved = 0) {
    ItsAccount.ItsValue = points;
    ItsAccount.ItsReservedBonus = reserved;
  }
};

class FieldProbe : public GameField {
 public:
  using GameField::GameAlt;
  using GameField::GameMake;
  using GameField::GameReset;
  using GameField::GameTest;
  using GameField::Initialize;
  using GameField::MouseClick;
  using GameField::PaintOffscreen;

  using GameField::ItsBackPicture;
  using GameField::ItsBackPicture1;
  using GameField::ItsBoard;
  using GameField::ItsGameBonus;
  using GameField::ItsGamePhase;
  using GameField::ItsGameStatus;
  using GameField::ItsPictureFader;
  using GameField::ItsRandomOrder;
  using GameField::ItsSubPhase;
  using GameField::ItsTestLevel;

  void Load(const Rows& rows) { ItsBoard.SetRows(rows); }
  Rows Dump() const { return ItsBoard.ToRows(); }
  void Select(int x, int y, int d) {
    ItsBoard.ItsCurrentX = x;
    ItsBoard.ItsCurrentY = y;
    ItsBoard.ItsCurrentD = d;
  }
  void Playing() {
    ItsGamePhase = GamePhasePlaying;
    ItsSubPhase = 0;
  }
  // A pixel of the offscreen picture.
  Color At(int x, int y) const { return OffscreenPicture->RGBSurface()->Pixel(x, y); }
};

// The centre pixel of a cell on one axis; -1 and 6 are the frame strips.
inline int Px(int cell) { return cell == -1 ? 10 : cell == 6 ? 390 : 50 + 60 * cell; }

inline const Rows kCheckerboard = {"HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH"};

inline Rows Filled(const std::string& row) { return {row, row, row, row, row, row}; }
// The rows with the panel at (x, y) replaced.
inline Rows With(Rows rows, int x, int y, char c) {
  rows[y][x] = c;
  return rows;
}
