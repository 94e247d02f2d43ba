#pragma once
// A plan of clicks for a dealt board, found by a search over the board's
// rules, so that a test can play a real game to the end it wants: holes at
// the openable panels, and shifts paid from the points by the frame strips.
// Each move is judged by the game's own judgement with the look-ahead on.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/Board.h"
#include "game/Judgement.h"
#include "game/PointsAccount.h"

struct BoardMove {
  // A cell 0 to 5 for a hole, or a frame strip at -1 or 6 for a shift.
  int x, y;
  bool IsShift() const { return x < 0 || x > 5 || y < 0 || y > 5; }
};

enum class PlanGoal { Complete, DeadEnd };

class BoardSolver {
 public:
  // The moves from this board and points to the goal; none when there are
  // none within the search's budget.
  std::optional<std::vector<BoardMove>> Plan(const Board& board, int points, PlanGoal goal) {
    goal_ = goal;
    seen_.clear();
    nodes_ = 0;
    std::vector<BoardMove> moves;
    if (Search(board, PointsAccount{points, 0, 0}, moves)) return moves;
    return std::nullopt;
  }

 private:
  static std::string Key(const Board& board, int points) {
    std::string key;
    for (const std::string& row : board.ToRows()) key += row;
    key += static_cast<char>('0' + board.ItsCurrentX);
    key += static_cast<char>('0' + board.ItsCurrentY);
    key += static_cast<char>('0' + board.ItsCurrentD);
    key += std::to_string(points);
    return key;
  }
  // After a move: true when the goal is reached down this road.
  bool After(const Board& next, const PointsAccount& account, std::vector<BoardMove>& moves) {
    switch (Judge(next, &account, 1)) {
      case Verdict::Complete: return goal_ == PlanGoal::Complete;
      case Verdict::DeadEnd: return goal_ == PlanGoal::DeadEnd;
      case Verdict::Playing: return Search(next, account, moves);
    }
    return false;
  }
  bool Search(const Board& board, const PointsAccount& account, std::vector<BoardMove>& moves) {
    if (++nodes_ > 200000 || !seen_.insert(Key(board, account.ItsValue)).second) return false;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        Board next = board;
        if (!next.OpenHole(x, y)) continue;
        PointsAccount earned = account;
        earned.AddPoint();
        moves.push_back({x, y});
        if (After(next, earned, moves)) return true;
        moves.pop_back();
      }
    }
    if (!account.IsBonusAvail()) return false;
    for (int along = 0; along < 6; ++along) {
      for (int across : {-1, 6}) {
        const BoardMove strip = board.ItsCurrentD == Board::ArrowHorizontal ? BoardMove{along, across}
                                                                             : BoardMove{across, along};
        int line = 0, step = 0;
        if (!board.ShiftForStrip(strip.x, strip.y, line, step)) continue;
        Board next = board;
        next.Shift(line, step);
        PointsAccount paid = account;
        paid.UseBonus();
        moves.push_back(strip);
        if (After(next, paid, moves)) return true;
        moves.pop_back();
      }
    }
    return false;
  }

  PlanGoal goal_ = PlanGoal::Complete;
  std::unordered_set<std::string> seen_;
  long nodes_ = 0;
};
