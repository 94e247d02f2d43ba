/*
 * Weighs single positions with Judge, which needs only a board, an optional account and a level,
 * and no running game. A board with every panel holed is complete whatever the points, and an
 * openable panel in the selected line keeps play going even without an account. Otherwise the
 * verdict depends on whether the account can pay for shifts, at four points each, that bring an
 * openable panel into the line.
 */
#include "game/Judgement.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/Board.h"
#include "game/PointsAccount.h"
#include "tests/game/GameFieldTestSupport.h"

namespace {

// The base for most positions: with every panel holed, only the panels put in through With can
// affect the shifts needed.
Rows Holed() { return Filled("hhhhhh"); }

TEST(Judgement, TheShiftsNeededAreWeighedAgainstThePoints) {
  constexpr Verdict kPlaying = Verdict::Playing, kDeadEnd = Verdict::DeadEnd, kComplete = Verdict::Complete;
  constexpr int kNoAccount = -1;
  // Row 0 selected; intact H in rows 3 (distance 3) and 5 (distance 1).
  const Rows need1 = With(With(With(Holed(), 2, 3, 'H'), 4, 5, 'H'), 1, 0, 'V');
  // Row 1 selected; the only intact H in row 5: min(4, 2).
  const Rows need2 = With(With(Holed(), 0, 5, 'H'), 3, 1, 'V');
  // Row 0 selected; the only intact H in row 3.
  const Rows need3 = With(Holed(), 5, 3, 'H');
  // Column 2 selected; every intact panel carries H, the holed ones V.
  const Rows need99 = {"vvvvvv", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH"};
  // Column 0 selected; the only intact V in column 5 (distance 1), or 3 (3).
  const Rows column1 = With(Holed(), 5, 2, 'V');
  // The intact H lies in the selected column but cannot be opened there, so it must not lower the
  // need from 3 to 0.
  const Rows column3 = With(With(Holed(), 3, 2, 'V'), 0, 3, 'H');
  // Holed H panels in the selected row count for nothing.
  const Rows holedInLine = With(Filled("VVVVVV"), 3, 2, 'H');
  // Points come in pairs around the price: 3 and 4 for one shift, 7 and 8 for two, 11 and 12 for
  // three. Levels 0 and -1 do not weigh the distance, so 4 points play on at need 3 and 8 at need
  // 99, while 3 points pay for no shift.
  const struct {
    const char* what;
    Rows board;
    int x, y, d;
    int level;
    int points;
    Verdict verdict;
  } cases[] = {
      {"openable panel in the row", With(need1, 5, 0, 'H'), 0, 0, 0, 1, 0, kPlaying},
      {"openable panel in the column", With(Holed(), 0, 4, 'V'), 0, 1, 1, 1, 0, kPlaying},
      {"need 1, 3 points, look-ahead", need1, 0, 0, 0, 1, 3, kDeadEnd},
      {"need 1, 4 points, look-ahead", need1, 0, 0, 0, 1, 4, kPlaying},
      {"need 2, 7 points, look-ahead", need2, 0, 1, 0, 1, 7, kDeadEnd},
      {"need 2, 8 points, look-ahead", need2, 0, 1, 0, 1, 8, kPlaying},
      {"need 3, 11 points, look-ahead", need3, 0, 0, 0, 1, 11, kDeadEnd},
      {"need 3, 12 points, look-ahead", need3, 0, 0, 0, 1, 12, kPlaying},
      {"need 3, 11 points, level 2", need3, 0, 0, 0, 2, 11, kDeadEnd},
      {"need 3, 4 points, no look-ahead", need3, 0, 0, 0, 0, 4, kPlaying},
      {"need 3, 3 points, no look-ahead", need3, 0, 0, 0, 0, 3, kDeadEnd},
      {"need 3, 11 points, level -1", need3, 0, 0, 0, -1, 11, kPlaying},
      {"need 99, 36 points, look-ahead", need99, 2, 0, 1, 1, 36, kDeadEnd},
      {"need 99, 8 points, no look-ahead", need99, 2, 0, 1, 0, 8, kPlaying},
      {"need 99, 3 points, no look-ahead", need99, 2, 0, 1, 0, 3, kDeadEnd},
      {"column need 1, 4 points", column1, 0, 2, 1, 1, 4, kPlaying},
      {"column need 1, 3 points", column1, 0, 2, 1, 1, 3, kDeadEnd},
      {"column need 3, 11 points", column3, 0, 2, 1, 1, 11, kDeadEnd},
      {"column need 3, 12 points", column3, 0, 2, 1, 1, 12, kPlaying},
      {"holed panels in the row, need 2, 7 points", With(holedInLine, 0, 0, 'h'), 0, 0, 0, 1, 7, kDeadEnd},
      {"no account, need 1", need1, 0, 0, 0, 1, kNoAccount, kDeadEnd},
      {"no account, need 0", With(need1, 5, 0, 'H'), 0, 0, 0, 1, kNoAccount, kPlaying},
      {"every panel holed, 11 points", Holed(), 3, 3, 0, 1, 11, kComplete},
      {"every panel holed, no account", Holed(), 3, 3, 1, 0, kNoAccount, kComplete},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Board board;
    board.SetRows(tc.board);
    board.ItsCurrentX = tc.x;
    board.ItsCurrentY = tc.y;
    board.ItsCurrentD = tc.d;
    // Judge takes a pointer, and null means no account, which differs from an account with 0
    // points. The optional keeps the account alive during the call.
    const std::optional<PointsAccount> account =
        tc.points == kNoAccount ? std::nullopt : std::optional(PointsAccount{tc.points, 0, 0});
    EXPECT_EQ(Judge(board, account ? &*account : nullptr, tc.level), tc.verdict);
  }
}

}  // namespace
