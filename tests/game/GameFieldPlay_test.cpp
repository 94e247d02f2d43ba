// Whole games played through the board's clicks and its ticks: a hole
// earns its point on the next tick and the test runs on the tick after, a
// paid shift is judged on the next tick, and each game runs from its start
// to the board being ready again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "game/GameField.h"
#include "game/Judgement.h"
#include "game/PointsAccount.h"
#include "platform/Utilities.h"
#include "platform/TestSeams.h"
#include "tests/game/GameFieldTestSupport.h"

namespace {

// The test's own model of the board, to follow every move.
struct Model {
  int arrow[6][6];
  int hole[6][6];
  int x, y, d;

  static Model Of(const FieldProbe& f) {
    Model m{};
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        m.arrow[x][y] = f.ItsBoard.Arrow(x, y);
        m.hole[x][y] = f.ItsBoard.IsHoled(x, y) ? 1 : 0;
      }
    }
    m.x = f.ItsBoard.ItsCurrentX;
    m.y = f.ItsBoard.ItsCurrentY;
    m.d = f.ItsBoard.ItsCurrentD;
    return m;
  }
  bool operator==(const Model& o) const {
    return std::equal(&arrow[0][0], &arrow[0][0] + 36, &o.arrow[0][0]) &&
           std::equal(&hole[0][0], &hole[0][0] + 36, &o.hole[0][0]) && x == o.x && y == o.y && d == o.d;
  }

  bool Openable(int cx, int cy) const {
    const bool inLine = d == 0 ? cy == y : cx == x;
    return inLine && hole[cx][cy] == 0 && arrow[cx][cy] == d;
  }
  int Holes() const { return static_cast<int>(std::count(&hole[0][0], &hole[0][0] + 36, 1)); }
  int Count(int a) const { return static_cast<int>(std::count(&arrow[0][0], &arrow[0][0] + 36, a)); }

  // The fewest one-cell shifts that bring an intact panel with the line's
  // arrow into the selected line, by trying every shift count; 99 for none.
  int Need() const {
    int need = 99;
    for (int px = 0; px < 6; ++px) {
      for (int py = 0; py < 6; ++py) {
        if (hole[px][py] != 0 || arrow[px][py] != d) continue;
        const int pos = d == 0 ? py : px;
        const int target = d == 0 ? y : x;
        for (int k = 0; k < 6; ++k) {
          if ((pos + k) % 6 == target || (pos - k + 6) % 6 == target) {
            need = std::min(need, k);
            break;
          }
        }
      }
    }
    return need;
  }

  void Hole(int cx, int cy) {
    hole[cx][cy] = 1;
    x = cx;
    y = cy;
    d = 1 - d;
  }
  // A strip click pushes its line away from the strip.
  void Shift(int cx, int cy) {
    std::array<std::pair<int, int>, 6> line;
    const bool column = d == 0;
    const int index = column ? cx : cy;
    for (int i = 0; i < 6; ++i) {
      line[i] = {column ? arrow[index][i] : arrow[i][index], column ? hole[index][i] : hole[i][index]};
    }
    const bool towardsEnd = column ? cy == -1 : cx == -1;
    if (towardsEnd) {
      std::rotate(line.begin(), line.begin() + 5, line.end());
    } else {
      std::rotate(line.begin(), line.begin() + 1, line.end());
    }
    for (int i = 0; i < 6; ++i) {
      (column ? arrow[index][i] : arrow[i][index]) = line[i].first;
      (column ? hole[index][i] : hole[i][index]) = line[i].second;
    }
  }
};

struct Move {
  int cx, cy;  // a cell, or a strip at -1 or 6
  bool shift;
};

// Where a pixel lands, worked out afresh: cell -1 to 6, or no cell at all.
bool Lands(int p, int& cell) {
  cell = static_cast<int>(std::floor((p - 20) / 60.0));
  const int offset = p - 20 - 60 * cell;
  return offset >= 2 && offset <= 57;
}

std::vector<Move> Moves(const Model& m, bool canPay) {
  std::vector<Move> moves;
  for (int cx = 0; cx < 6; ++cx)
    for (int cy = 0; cy < 6; ++cy)
      if (m.Openable(cx, cy)) moves.push_back({cx, cy, false});
  if (canPay) {
    for (int i = 0; i < 6; ++i) {
      for (int end : {-1, 6}) moves.push_back(m.d == 0 ? Move{i, end, true} : Move{end, i, true});
    }
  }
  return moves;
}

// How good a position is for a player who looks two holes ahead: the holes
// it can open in a row, and then how few shifts it would need.
int Outlook(const Model& m, int depth) {
  int best = 0;
  for (int cx = 0; cx < 6; ++cx) {
    for (int cy = 0; cy < 6; ++cy) {
      if (!m.Openable(cx, cy)) continue;
      Model next = m;
      next.Hole(cx, cy);
      best = std::max(best, 100 + (depth > 0 ? Outlook(next, depth - 1) : 10 - std::min(next.Need(), 10)));
    }
  }
  return best;
}

// A player that holes where the outlook is best and shifts only to bring a
// panel into the line.
Move Greedy(const Model& m, const std::vector<Move>& moves) {
  Move best = moves.front();
  int bestScore = -1000;
  for (const auto& move : moves) {
    Model next = m;
    int score;
    if (move.shift) {
      next.Shift(move.cx, move.cy);
      score = next.Need() == 0 ? Outlook(next, 1) - 150 : -next.Need() - 500;
    } else {
      next.Hole(move.cx, move.cy);
      score = Outlook(next, 1);
    }
    if (next.Holes() == 36) score = 100000;
    if (score > bestScore) {
      bestScore = score;
      best = move;
    }
  }
  return best;
}

TEST(GameFieldPlay, RandomDealsPlayedToTheEndKeepTheRules) {
  std::mt19937_64 source(20121123);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  ScopedRndSource rnd([&] { return unit(source); });
  std::mt19937 player(168);
  auto chance = [&](int n) { return static_cast<int>(player() % static_cast<unsigned>(n)); };
  auto pixelIn = [&](int cell) {
    if (cell == -1) return chance(18);
    if (cell == 6) return 382 + chance(18);
    return 22 + 60 * cell + chance(56);
  };

  FieldProbe field;
  field.Event_Open();
  auto bonus = std::make_shared<BonusProbe>();
  field.SetGameBonus(bonus);
  for (int tick = 0; tick < 4; ++tick) field.GameStep();
  ASSERT_TRUE(field.IsGameReady());

  int completed = 0, deadEnds = 0, paidShifts = 0, strayClicks = 0;
  for (int game = 0; game < 500; ++game) {
    SCOPED_TRACE(game);
    const int level = game % 2;
    // Half the games take the panel that leaves the most choice next.
    const bool greedy = game % 4 >= 2;
    field.SetTestLevel(level);

    // The start: reset, four flips, the deal, then play with the test due.
    field.GameStart();
    for (int tick = 0; tick < 8; ++tick) field.GameStep();
    ASSERT_EQ(field.ItsGamePhase, GameField::GamePhasePlaying);
    Model model = Model::Of(field);
    ASSERT_EQ(model.Holes(), 0);
    ASSERT_TRUE(model.Openable(model.x, model.y));
    ASSERT_EQ(bonus->RefAccount().ItsValue, 0);

    int shifts = 0;
    for (int step = 0;; ++step) {
      // Each hole earns one point and each shift costs four, so a game
      // cannot last beyond 36 holes and 9 shifts.
      ASSERT_LE(step, 46);
      ASSERT_EQ(field.ItsSubPhase, 2);
      const PointsAccount account = bonus->RefAccount();
      const int points = account.ItsValue;
      // The model's own count of the shifts needed backs the board's, which
      // the judgement weighs against the points.
      const int need = model.Need();
      ASSERT_EQ(field.ItsBoard.ShiftNeed(), need);
      const Verdict verdict = Judge(field.ItsBoard, &account, level);
      const bool complete = model.Holes() == 36;
      ASSERT_EQ(verdict == Verdict::Complete, complete);

      field.GameStep();
      ASSERT_EQ(field.ItsSubPhase, 0);
      const bool ended = field.ItsGamePhase == GameField::GamePhaseEnding;
      ASSERT_EQ(ended, verdict != Verdict::Playing) << "need " << need << ", points " << points;
      if (ended) {
        if (complete) {
          EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusComplete);
          EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 0);
          ++completed;
        } else {
          EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusFailed);
          PointsAccount reserved = account;
          reserved.ReserveAllBonus();
          EXPECT_EQ(bonus->RefAccount(), reserved);
          ++deadEnds;
        }
        // The pause and the result, then ready for the next game.
        const int ticks = complete ? 13 : 8;
        for (int tick = 0; tick < ticks; ++tick) field.GameStep();
        ASSERT_FALSE(field.IsGameReady());
        field.GameStep();
        ASSERT_TRUE(field.IsGameReady());
        break;
      }
      ASSERT_EQ(field.ItsGameStatus, GameField::GameStatusNone);

      auto moves = Moves(model, account.IsBonusAvail());
      ASSERT_FALSE(moves.empty());  // a game that goes on always has a move

      // A click anywhere that is not one of the moves does nothing.
      const int sx = chance(400), sy = chance(400);
      int scx, scy;
      const bool lands = Lands(sx, scx) && Lands(sy, scy);
      const bool isMove = lands && std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
                            return m.cx == scx && m.cy == scy;
                          });
      if (!isMove) {
        field.MouseClick(sx, sy);
        ASSERT_EQ(Model::Of(field), model) << "stray click at " << sx << "," << sy;
        ASSERT_EQ(field.ItsSubPhase, 0);
        ASSERT_EQ(bonus->RefAccount().ItsValue, points);
        ++strayClicks;
      }

      Move move = moves[chance(static_cast<int>(moves.size()))];
      std::vector<Move> panels;
      std::copy_if(moves.begin(), moves.end(), std::back_inserter(panels), [](const Move& m) { return !m.shift; });
      if (greedy) {
        move = Greedy(model, moves);
      } else if (!panels.empty() && chance(4) != 0) {
        move = panels[chance(static_cast<int>(panels.size()))];
      }

      field.MouseClick(pixelIn(move.cx), pixelIn(move.cy));
      if (move.shift) {
        model.Shift(move.cx, move.cy);
        ++shifts;
        ASSERT_EQ(field.ItsSubPhase, 2);
      } else {
        model.Hole(move.cx, move.cy);
        ASSERT_EQ(field.ItsSubPhase, 1);
        ASSERT_EQ(bonus->RefAccount().ItsValue, points);
        // The next tick adds the point and asks for the test.
        field.GameStep();
      }
      ASSERT_EQ(Model::Of(field), model);
      ASSERT_EQ(model.Count(GameField::ArrowHorizontal), 18);
      ASSERT_EQ(model.Count(GameField::ArrowVertical), 18);
      ASSERT_EQ(bonus->RefAccount().ItsValue, model.Holes() - 4 * shifts);
    }
    paidShifts += shifts;
  }

  RecordProperty("completed", completed);
  RecordProperty("deadEnds", deadEnds);
  EXPECT_GT(completed, 0);
  EXPECT_GT(deadEnds, 0);
  EXPECT_GT(paidShifts, 0);
  EXPECT_GT(strayClicks, 0);
}

}  // namespace
