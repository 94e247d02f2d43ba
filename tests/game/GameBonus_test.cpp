#include "game/GameBonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/Appl.h"
#include "components/Resources.h"
#include "platform/TestSeams.h"
#include "tests/game/GameFieldTestSupport.h"
#include "tests/game/GameTestResources.h"

namespace {

class Probe : public GameBonus {
 public:
  void Set(int value, int offset, int reserved) { ItsAccount = {value, offset, reserved}; }
  int Offset() const { return RefAccount().ItsDisplayOffset; }
  Color At(int x, int y) const { return OffscreenPicture->RGBSurface()->Pixel(x, y); }
};

// The board's calls reach the gauge's own account.
TEST(GameBonus, TheAccountMethodsActOnTheGaugesAccount) {
  Probe bonus;
  bonus.Set(7, 12, 0);
  bonus.AddPoint();
  EXPECT_TRUE(bonus.IsBonusAvail());
  EXPECT_EQ(bonus.GetBonusRemain(), 2);
  bonus.ReserveAllBonus();
  EXPECT_EQ(bonus.RefAccount(), (PointsAccount{8, 12, 2}));
  EXPECT_TRUE(bonus.UseBonus());
  EXPECT_EQ(bonus.RefAccount(), (PointsAccount{4, 44, 1}));
  bonus.ClearPoint();
  EXPECT_EQ(bonus.RefAccount(), (PointsAccount{0, 44, 0}));
  EXPECT_FALSE(bonus.IsBonusAvail());
  EXPECT_FALSE(bonus.UseBonus());
}

TEST(GameBonus, OpeningTheControlEmptiesTheAccountBeforeCreated) {
  Probe bonus;
  bonus.Set(9, 40, 2);
  PointsAccount seen{-1, -1, -1};
  bonus.Created.Bind([&] { seen = bonus.RefAccount(); });
  bonus.Event_Open();
  EXPECT_EQ(seen, PointsAccount{});
}

// The gauge as the main window has it: 32 x 288, drawn at 8 bits, its
// knocks queued on the application's player.
class GameBonusGauge : public testing::Test {
 protected:
  GameBonusGauge() {
    app.ItsSoundPlayer = player;
    gauge.SetBounds(0, 0, 32, 288);
    gauge.Event_Open();
    gauge.CreateOffscreen(8, true);
    EXPECT_TRUE(KnockSnd());
  }
  // Runs ticks, noting the offset each leaves and which ticks (counted
  // from the test's first) knocked.
  void Fall(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      gauge.GameStep();
      ++tick;
      offsets.push_back(gauge.Offset());
      const auto queued = player->Take();
      if (queued == QueueProbe::Queue{{KnockSnd(), 2}}) {
        knocks.push_back(tick);
      } else {
        EXPECT_TRUE(queued.empty()) << "tick " << tick;
      }
    }
  }
  // One letter per 32-pixel slot from the top, read at the slot's first and
  // last row: '.' background, '1' to '3' a partial tile, 'W' whole, 'R' reserved.
  std::string Slots() const {
    std::string slots;
    for (int top = 0; top < 288; top += 32) {
      const Color c = gauge.At(16, top);
      EXPECT_EQ(gauge.At(16, top + 31), c) << "slot at " << top;
      slots += Letter(c);
    }
    return slots;
  }
  static char Letter(Color c) {
    using namespace sprites;
    if (c == kGauge) return '.';
    const char letters[] = "123WR";
    for (int i = 0; i < 5; ++i)
      if (c == kTile[i]) return letters[i];
    return '?';
  }

  GameTestResources resources;
  Appl app;
  ScopedApplication registered{&app};
  std::shared_ptr<QueueProbe> player = std::make_shared<QueueProbe>();
  Probe gauge;
  int tick = 0;
  std::vector<int> offsets, knocks;
};

TEST_F(GameBonusGauge, APaidTileFallsIntoPlaceOverTwelveTicksAndLandsWithOneKnock) {
  gauge.Set(5, 0, 0);
  ASSERT_TRUE(gauge.UseBonus());
  Fall(14);
  EXPECT_EQ(offsets, (std::vector<int>{28, 24, 20, 16, 12, 8, 6, 4, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(knocks, std::vector<int>{12});
}

TEST_F(GameBonusGauge, PaymentsDuringAFallAddUpToOneLanding) {
  gauge.Set(9, 0, 0);
  ASSERT_TRUE(gauge.UseBonus());
  Fall(3);
  ASSERT_TRUE(gauge.UseBonus());
  EXPECT_EQ(gauge.Offset(), 52);
  Fall(18);
  EXPECT_EQ(offsets,
            (std::vector<int>{28, 24, 20, 48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 6, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(knocks, std::vector<int>{20});
}

TEST_F(GameBonusGauge, AnEmptiedGaugeHasNothingToFallOrKnock) {
  gauge.Set(4, 0, 0);
  ASSERT_TRUE(gauge.UseBonus());
  Fall(13);
  EXPECT_TRUE(knocks.empty());
  EXPECT_EQ(Slots(), ".........");

  // A fall still running when the account is cleared lands all the same.
  gauge.Set(6, 0, 0);
  ASSERT_TRUE(gauge.UseBonus());
  gauge.ClearPoint();
  Fall(12);
  EXPECT_EQ(knocks, std::vector<int>{25});
}

TEST_F(GameBonusGauge, TilesStackFromTheBottomWithThePartialTileOnTop) {
  const struct {
    int value, reserved;
    const char* slots;
  } cases[] = {
      {0, 0, "........."},
      {1, 0, "........1"},
      {3, 0, "........3"},
      {4, 0, "........W"},
      {9, 0, "......1WW"},
      {11, 2, "......3RR"},
      {35, 0, "3WWWWWWWW"},
      {36, 0, "WWWWWWWWW"},
      {36, 9, "RRRRRRRRR"},
      {8, 1, ".......WR"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.value);
    gauge.Set(tc.value, 0, tc.reserved);
    gauge.GameStep();
    EXPECT_EQ(Slots(), tc.slots);
  }
}

TEST_F(GameBonusGauge, AFallingStackIsDrawnAboveItsPlaceAndClippedAtTheTop) {
  using namespace sprites;
  const struct {
    int value, offset;
    const char* what;
    int y;
    char expected;
  } cases[] = {
      // The 1-point tile left by a payment, 32 pixels above its place.
      {1, 32, "above the partial tile", 223, '.'},
      {1, 32, "the partial tile's top", 224, '1'},
      {1, 32, "the partial tile's bottom", 255, '1'},
      {1, 32, "below it, its old place", 256, '.'},
      {1, 32, "the lowest row", 287, '.'},
      // A full gauge lifted by 40: the top tile is gone, the next cut at row 24.
      {36, 40, "the top row", 0, 'W'},
      {36, 40, "the cut tile's last row", 23, 'W'},
      {36, 40, "the next tile", 24, 'W'},
      {36, 40, "the lowest tile's last row", 247, 'W'},
      {36, 40, "nothing wraps round", 248, '.'},
      {36, 40, "the lowest row", 287, '.'},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.value << " points, offset " << tc.offset << ": " << tc.what);
    gauge.Set(tc.value, tc.offset + 4, 0);  // the tick takes 4 off
    gauge.GameStep();
    ASSERT_EQ(gauge.Offset(), tc.offset);
    EXPECT_EQ(Letter(gauge.At(16, tc.y)), tc.expected);
    EXPECT_EQ(Letter(gauge.At(0, tc.y)), tc.expected);
    EXPECT_EQ(Letter(gauge.At(31, tc.y)), tc.expected);
  }
}

}  // namespace
