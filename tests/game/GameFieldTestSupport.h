#pragma once
// Probes and board notation shared by the board's tests.
//
// A board is written as six rows, top to bottom, one letter a panel:
// H or V an intact panel with its arrow, h or v a holed one.
#include <array>
#include <memory>
#include <string>

#include "game/BackPicture.h"
#include "game/GameBonus.h"
#include "game/GameField.h"

using Board = std::array<std::string, 6>;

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
  using GameField::ItsCurrentD;
  using GameField::ItsCurrentX;
  using GameField::ItsCurrentY;
  using GameField::ItsGameBonus;
  using GameField::ItsGamePhase;
  using GameField::ItsGameStatus;
  using GameField::ItsGameTable;
  using GameField::ItsPictureFader;
  using GameField::ItsRandomOrder;
  using GameField::ItsSubPhase;
  using GameField::ItsTestLevel;

  void Load(const Board& board) {
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const char c = board[y][x];
        ItsGameTable[x][y][LayerArrow] = (c == 'V' || c == 'v') ? ArrowVertical : ArrowHorizontal;
        ItsGameTable[x][y][LayerHole] = (c == 'h' || c == 'v') ? 1 : 0;
      }
    }
  }
  Board Dump() const {
    Board board;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool vertical = ItsGameTable[x][y][LayerArrow] == ArrowVertical;
        const bool holed = ItsGameTable[x][y][LayerHole] == 1;
        board[y] += holed ? (vertical ? 'v' : 'h') : (vertical ? 'V' : 'H');
      }
    }
    return board;
  }
  void Select(int x, int y, int d) {
    ItsCurrentX = x;
    ItsCurrentY = y;
    ItsCurrentD = d;
  }
  void Playing() {
    ItsGamePhase = GamePhasePlaying;
    ItsSubPhase = 0;
  }
};

// The centre pixel of a cell on one axis; -1 and 6 are the frame strips.
inline int Px(int cell) { return cell == -1 ? 10 : cell == 6 ? 390 : 50 + 60 * cell; }

inline Board Filled(const std::string& row) { return {row, row, row, row, row, row}; }
