/*
 * Checks the gauge's arithmetic on plain values: four points make one tile, points are added
 * singly, and the display offset tracks a fall apart from the points. Comparing whole accounts
 * shows which fields an operation must leave alone.
 */
#include "game/PointsAccount.h"

#include <gtest/gtest.h>

#include <ostream>

// Stays outside the unnamed namespace so that GoogleTest can find it by argument-dependent lookup.
static void PrintTo(const PointsAccount& a, std::ostream* os) {
  *os << a.ItsValue << " points, offset " << a.ItsDisplayOffset << ", reserved " << a.ItsReservedBonus;
}

namespace {

TEST(PointsAccount, UseBonusPaysFourPointsAndLiftsWhatRemains) {
  // Paying from {8, 0, 2} leaves 8 - 4 = 4 points, adds 32 to the offset and uses up one reserved
  // tile. When no points remain, the offset drops to 0 instead.
  const struct {
    PointsAccount before;
    bool paid;
    PointsAccount after;
  } cases[] = {
      {{0, 20, 0}, false, {0, 20, 0}},
      {{3, 20, 0}, false, {3, 20, 0}},
      {{4, 52, 0}, true, {0, 0, 0}},   // nothing left to fall
      {{5, 0, 0}, true, {1, 32, 0}},
      {{5, 20, 0}, true, {1, 52, 0}},  // a fall still running adds up
      {{8, 0, 2}, true, {4, 32, 1}},   // the tile paid with was reserved
      {{4, 0, 1}, true, {0, 0, 0}},
      {{36, 0, 0}, true, {32, 32, 0}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::PrintToString(tc.before));
    PointsAccount account = tc.before;
    EXPECT_EQ(account.UseBonus(), tc.paid);
    EXPECT_EQ(account, tc.after);
  }
}

TEST(PointsAccount, ReserveAllBonusMarksOnlyWholeTiles) {
  const struct {
    int value, reserved;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {11, 2}, {36, 9}};
  // 11 points hold two whole tiles, and the 3 left over are not reserved.
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.value);
    PointsAccount account{tc.value, 7, 0};
    account.ReserveAllBonus();
    EXPECT_EQ(account, (PointsAccount{tc.value, 7, tc.reserved}));
    EXPECT_EQ(account.GetBonusRemain(), tc.reserved);
    EXPECT_EQ(account.IsBonusAvail(), tc.value >= 4);
  }
}

TEST(PointsAccount, PointsAddUpOneAtATimeToAFullGauge) {
  PointsAccount account{0, 12, 0};
  for (int i = 1; i <= 36; ++i) {
    account.AddPoint();
    EXPECT_EQ(account.ItsValue, i);
    EXPECT_EQ(account.IsBonusAvail(), i >= 4);
  }
  EXPECT_EQ(account.GetBonusRemain(), 9);
  EXPECT_EQ(account, (PointsAccount{36, 12, 0}));
}

TEST(PointsAccount, ClearPointKeepsARunningFall) {
  PointsAccount account{11, 12, 2};
  account.ClearPoint();
  EXPECT_EQ(account, (PointsAccount{0, 12, 0}));
}

}  // namespace
