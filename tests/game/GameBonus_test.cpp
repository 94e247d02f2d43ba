#include "game/GameBonus.h"

#include <gtest/gtest.h>

namespace {

class Probe : public GameBonus {
 public:
  void Set(int value, int offset, int reserved) {
    ItsValue = value;
    ItsDisplayOffset = offset;
    ItsReservedBonus = reserved;
  }
  int Value() const { return ItsValue; }
  int Offset() const { return ItsDisplayOffset; }
  int Reserved() const { return ItsReservedBonus; }
};

struct Account {
  int value, offset, reserved;
};

TEST(GameBonus, UseBonusPaysFourPointsAndLiftsWhatRemains) {
  const struct {
    Account before;
    bool paid;
    Account after;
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
    SCOPED_TRACE(testing::Message() << tc.before.value << " points, offset " << tc.before.offset
                                    << ", reserved " << tc.before.reserved);
    Probe bonus;
    bonus.Set(tc.before.value, tc.before.offset, tc.before.reserved);
    EXPECT_EQ(bonus.UseBonus(), tc.paid);
    EXPECT_EQ(bonus.Value(), tc.after.value);
    EXPECT_EQ(bonus.Offset(), tc.after.offset);
    EXPECT_EQ(bonus.Reserved(), tc.after.reserved);
  }
}

TEST(GameBonus, ReserveAllBonusMarksOnlyWholeTiles) {
  const struct {
    int value, reserved;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {11, 2}, {36, 9}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.value);
    Probe bonus;
    bonus.Set(tc.value, 7, 0);
    bonus.ReserveAllBonus();
    EXPECT_EQ(bonus.Reserved(), tc.reserved);
    EXPECT_EQ(bonus.Value(), tc.value);
    EXPECT_EQ(bonus.Offset(), 7);
    EXPECT_EQ(bonus.GetBonusRemain(), tc.reserved);
    EXPECT_EQ(bonus.IsBonusAvail(), tc.value >= 4);
  }
}

TEST(GameBonus, PointsAddUpOneAtATimeToAFullGauge) {
  Probe bonus;
  bonus.Set(0, 12, 0);
  for (int i = 1; i <= 36; ++i) {
    bonus.AddPoint();
    EXPECT_EQ(bonus.Value(), i);
    EXPECT_EQ(bonus.IsBonusAvail(), i >= 4);
  }
  EXPECT_EQ(bonus.GetBonusRemain(), 9);
  EXPECT_EQ(bonus.Offset(), 12);
  EXPECT_EQ(bonus.Reserved(), 0);
}

TEST(GameBonus, ClearPointKeepsARunningFall) {
  Probe bonus;
  bonus.Set(11, 12, 2);
  bonus.ClearPoint();
  EXPECT_EQ(bonus.Value(), 0);
  EXPECT_EQ(bonus.Reserved(), 0);
  EXPECT_EQ(bonus.Offset(), 12);
}

TEST(GameBonus, OpeningTheControlEmptiesTheAccountBeforeCreated) {
  Probe bonus;
  bonus.Set(9, 40, 2);
  Account seen{-1, -1, -1};
  bonus.Created.Bind([&] { seen = {bonus.Value(), bonus.Offset(), bonus.Reserved()}; });
  bonus.Event_Open();
  EXPECT_EQ(seen.value, 0);
  EXPECT_EQ(seen.offset, 0);
  EXPECT_EQ(seen.reserved, 0);
}

}  // namespace
