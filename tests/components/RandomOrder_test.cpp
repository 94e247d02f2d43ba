/*
 * Checks a shuffled order of the numbers 0 to n - 1 by replacing the random source with scripted
 * draws. A shuffle takes one draw per element and exchanges element i with the partner computed
 * from that draw. The constructor already shuffles once, so its draws must be supplied before an
 * order is made. Identity draws keep that first shuffle, and the steps not under test, from
 * changing anything.
 */
#include "components/RandomOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>
#include <optional>

#include "platform/Utilities.h"
#include "platform/TestSeams.h"

namespace {

struct TestOrder : RandomOrder {
  using RandomOrder::RandomOrder;
  using RandomOrder::ItsArreyBound;
  using RandomOrder::ItsOredeArrey;
  using RandomOrder::ItsSize;
};

// A draw that makes step i of a shuffle of 36 exchange element i with itself.
double StayDraw(int i) { return (i + 0.5) / 3600.0; }

class RandomOrderTest : public ::testing::Test {
 protected:
  // Draws from a list, counting them; past its end, the identity draws.
  void UseDraws(std::vector<double> list) {
    draws = std::move(list);
    drawn = 0;
    // The fallback uses the draw count modulo 36 as the step number. That fits only orders of 36
    // whose shuffles start at a multiple of 36 draws, hence the reset of the count above.
    rnd_.emplace([this] {
      const double r = drawn < draws.size() ? draws[drawn] : StayDraw(static_cast<int>(drawn % 36));
      ++drawn;
      return r;
    });
  }

  std::vector<int32_t> Order(RandomOrder& order, int32_t n) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < n; ++i) values.push_back(order.GetOrder(i));
    return values;
  }

  std::vector<double> draws;
  size_t drawn = 0;
  // Declared last and so destroyed first, before the list and the counter that its function uses.
  std::optional<ScopedRndSource> rnd_;
};

TEST_F(RandomOrderTest, PartnerIsFloorOfRTimesNTimesHundredModN) {
  struct Case {
    int step;
    double r;
    int32_t partner;
  };
  // For r = 0.123, 0.123 * 3600 = 442.8, floored to 442, and 442 mod 36 = 10.
  const Case cases[] = {
      {0, 0.5, 0}, {0, 0.123, 10}, {0, 0.99999, 35}, {0, 0.7, 0},
      {5, 0.0, 0},   // a draw of 0 exchanges with element 0
      {35, 0.123, 10}, {20, 0.99999, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " r " << c.r);
    // Identity draws for the constructor's shuffle, so that the order starts as 0 to 35.
    UseDraws({});
    TestOrder order(36);
    std::vector<int32_t> expected(36);
    std::iota(expected.begin(), expected.end(), 0);
    ASSERT_EQ(Order(order, 36), expected);

    std::vector<double> list;
    // Only the step under test moves anything, so the result differs from the start by one
    // exchange at most.
    for (int i = 0; i < 36; ++i) list.push_back(i == c.step ? c.r : StayDraw(i));
    UseDraws(list);
    order.Shuffle();
    std::swap(expected[c.step], expected[c.partner]);
    EXPECT_EQ(Order(order, 36), expected);
  }
}

TEST_F(RandomOrderTest, SizesAndDrawsPerShuffle) {
  // Size 0 is allowed: it takes no draw, and the upper bound becomes -1.
  for (int32_t n : {0, 1, 2, 36}) {
    SCOPED_TRACE(n);
    UseDraws({0.0, 0.0, 0.0});
    TestOrder order(n);
    EXPECT_EQ(drawn, static_cast<size_t>(n));  // the constructor shuffles once
    EXPECT_EQ(order.ItsSize, n);
    EXPECT_EQ(order.ItsArreyBound, n - 1);
    EXPECT_EQ(order.ItsOredeArrey.size(), static_cast<size_t>(n));
    drawn = 0;
    order.Shuffle();
    EXPECT_EQ(drawn, static_cast<size_t>(n));
  }
  UseDraws({0.3, 0.9});
  TestOrder one(1);
  one.Shuffle();
  EXPECT_EQ(one.GetOrder(0), 0);
  EXPECT_EQ(one.VersionInfo(), "2011-11-21,1");
}

TEST_F(RandomOrderTest, StaysAPermutationOverManyShuffles) {
  std::mt19937 generator(12345);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  int call = 0;
  // The extremes of [0, 1) now and then, between ordinary draws.
  ScopedRndSource rnd([&] {
    ++call;
    // A draw of 0 and one just below 1 are where a partner could fall outside the array. The fixed
    // seed makes a failure repeatable.
    if (call % 97 == 0) return 0.0;
    if (call % 89 == 0) return 0.9999999999999999;
    return uniform(generator);
  });
  RandomOrder order(36);
  for (int round = 0; round < 500; ++round) {
    order.Shuffle();
    std::vector<int32_t> values = Order(order, 36);
    // Sorted, the values must be exactly 0 to 35; a lost or doubled number would show.
    std::sort(values.begin(), values.end());
    std::vector<int32_t> expected(36);
    std::iota(expected.begin(), expected.end(), 0);
    ASSERT_EQ(values, expected) << "round " << round;
  }
}

TEST_F(RandomOrderTest, ShuffleBuildsOnTheCurrentOrder) {
  // Step 0 exchanges 0 and 1 twice over two shuffles: back to the start
  // only because the second works on the result of the first.
  std::vector<double> list;
  for (int round = 0; round < 3; ++round) {
    // Round 0 feeds the constructor and changes nothing. In rounds 1 and 2, 1.5 / 3600 gives
    // partner 1 for step 0.
    for (int i = 0; i < 36; ++i) list.push_back(i == 0 && round > 0 ? 1.5 / 3600.0 : StayDraw(i));
  }
  UseDraws(list);
  RandomOrder order(36);
  order.Shuffle();
  EXPECT_EQ(order.GetOrder(0), 1);
  EXPECT_EQ(order.GetOrder(1), 0);
  order.Shuffle();
  EXPECT_EQ(order.GetOrder(0), 0);
  EXPECT_EQ(order.GetOrder(1), 1);
}

TEST_F(RandomOrderTest, CreateRunsASubclassShuffleForTheFirstShuffle) {
  struct CountingOrder : RandomOrder {
    int shuffles = 0;
    void Shuffle() override { ++shuffles; }
  };
  UseDraws({});
  auto made = RandomOrder::Create<CountingOrder>(36);
  // A virtual call inside the base constructor would run the base Shuffle, not this override. One
  // counted shuffle and no draws show that only the override ran.
  EXPECT_EQ(made->shuffles, 1);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(made->GetOrder(35), 35);

  EXPECT_NE(RandomOrder::Create(4), nullptr);
  EXPECT_EQ(drawn, 4u);  // its own Shuffle: one draw per element
}

}  // namespace
