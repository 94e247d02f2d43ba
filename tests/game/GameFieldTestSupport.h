#pragma once
// Probes and board notation shared by the board control's tests.
//
// A board is written in the text form of Board::Rows: six rows, top to
// bottom, one letter a panel: H or V an intact panel with its arrow, h or v
// a holed one.
#include <array>
#include <memory>
#include <string>

#include "game/BackPicture.h"
#include "game/Board.h"
#include "game/GameBonus.h"
#include "game/GameField.h"

using Rows = Board::Rows;

class BonusProbe : public GameBonus {
 public:
  void SetPoints(int points, int reserved = 0) {
    ItsValue = points;
    ItsReservedBonus = reserved;
  }
  int Points() const { return ItsValue; }
  int Reserved() const { return ItsReservedBonus; }
};

class FieldProbe : public GameField {
 public:
  using GameField::GameAlt;
  using GameField::GameMake;
  using GameField::GameReset;
  using GameField::GameTest;
  using GameField::Initialize;
  using GameField::MouseClick;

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
};

// The centre pixel of a cell on one axis; -1 and 6 are the frame strips.
inline int Px(int cell) { return cell == -1 ? 10 : cell == 6 ? 390 : 50 + 60 * cell; }

inline Rows Filled(const std::string& row) { return {row, row, row, row, row, row}; }
