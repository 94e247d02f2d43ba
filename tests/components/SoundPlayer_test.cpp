/*
 * Drives SoundPlayer with a settable clock and a recorder of started sounds, so starts, volumes
 * and times can be compared exactly. PushQueue() sorts sounds into a fixed set of slots by
 * priority; PlayQueue() starts them from the head, may keep or drop those behind it, and plays the
 * keep-alive sound when nothing is queued and the silence has lasted too long. SetVolume() turns a
 * step into the volume, the enabled state and the one-character code that SaveData() returns and
 * RestoreData() reads back.
 */
#include "components/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/Sound.h"
#include "platform/Utilities.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// The using lines redeclare these members as public, so the tests can check the slots themselves
// and not just what is heard.
struct TestPlayer : SoundPlayer {
  using SoundPlayer::LastPlayTime;
  using SoundPlayer::PriorityMode;
  using SoundPlayer::PriorityQueue;
  using SoundPlayer::SoundEnable;
  using SoundPlayer::SoundQueue;
  using SoundPlayer::SoundQueueBound;
  using SoundPlayer::SoundVolume;
  using SoundPlayer::SoundVolumeIndex;
};

class SoundPlayerTest : public ::testing::Test {
 protected:
  ScopedSoundRecording recording_;
  // The lambda reads clock through the fixture on each call, so setting clock in a test moves the
  // player's time. clock is declared before player and is thus already 0 when the player is built.
  ScopedMicrosecondsSource clockSource_{[this] { return clock; }};

  std::shared_ptr<Sound> MakeSound(const std::string& name) {
    const std::string file = name + ".wav";
    folder.WriteFile(file, SilentWav(64));
    auto sound = Sound::Open(FolderItem::FromPath(folder.PathOf(file)));
    EXPECT_NE(sound, nullptr) << file;
    return sound;
  }

  // Names of the sounds started since the last call.
  std::vector<std::string> Started() {
    std::vector<std::string> names;
    for (const auto& started : SoundOutput::Recorded()) names.push_back(started.name);
    // Restarting the recorder empties it, so the next call sees only newer sounds; a test that
    // needs a volume has to read Recorded() before calling this.
    SoundOutput::StartRecording();
    return names;
  }

  void ExpectQueue(const std::vector<int32_t>& priorities) {
    // SoundQueueBound is the index of the last used slot: five entries give 4 and an empty queue
    // -1. The slots past it must be back to null and 0, which catches a sound still held after it
    // has played.
    ASSERT_EQ(player.SoundQueueBound, static_cast<int32_t>(priorities.size()) - 1);
    for (int slot = 0; slot < SoundPlayer::QueueSize; ++slot) {
      const bool used = slot < static_cast<int>(priorities.size());
      EXPECT_EQ(player.PriorityQueue[slot], used ? priorities[slot] : 0) << "slot " << slot;
      EXPECT_EQ(player.SoundQueue[slot] != nullptr, used) << "slot " << slot;
    }
  }

  TestFolder folder;
  double clock = 0;
  TestPlayer player;
};

TEST_F(SoundPlayerTest, NewPlayerIsAudibleAtFullVolumeWithAnEmptyQueue) {
  EXPECT_TRUE(player.RefEnable());
  EXPECT_EQ(player.SoundVolume, 100);
  EXPECT_EQ(player.RefVolume(), 0);
  EXPECT_EQ(player.SaveData(), "A");
  EXPECT_FALSE(player.PriorityMode);
  EXPECT_EQ(player.SacrificeInterval, 0);
  ExpectQueue({});
  EXPECT_EQ(player.VersionInfo(), "2012-05-19,1");
}

TEST_F(SoundPlayerTest, QueueOrdersByPriorityAndKeepsPushOrderAmongEquals) {
  player.PushQueue(MakeSound("five1"), 5);
  player.PushQueue(MakeSound("eight1"), 8);
  player.PushQueue(MakeSound("five2"), 5);
  player.PushQueue(MakeSound("two"), 2);
  player.PushQueue(MakeSound("eight2"), 8);
  ExpectQueue({8, 8, 5, 5, 2});

  player.PlayQueue();
  EXPECT_EQ(Started(), (std::vector<std::string>{"eight1.wav", "eight2.wav", "five1.wav", "five2.wav", "two.wav"}));
  ExpectQueue({});
}

TEST_F(SoundPlayerTest, MissingSoundsAndPrioritiesBelowOneAreIgnored) {
  auto sound = MakeSound("s");
  player.PushQueue(nullptr, 5);
  player.PushQueue(sound, 0);
  player.PushQueue(sound, -3);
  ExpectQueue({});

  player.PushQueue(sound, 4);
  player.PushQueue(nullptr, 9);
  player.PushQueue(sound, 0);
  ExpectQueue({4});
}

TEST_F(SoundPlayerTest, SixteenAreKeptAndTheSeventeenthIsDroppedWhateverItsPriority) {
  auto low = MakeSound("low");
  for (int i = 0; i < 16; ++i) player.PushQueue(low, 3);
  // Even priority 9 does not displace a waiting 3 once the 16 slots are full.
  player.PushQueue(MakeSound("urgent"), 9);
  ExpectQueue(std::vector<int32_t>(16, 3));

  player.PlayQueue();
  EXPECT_EQ(Started(), std::vector<std::string>(16, "low.wav"));
  ExpectQueue({});
}

TEST_F(SoundPlayerTest, PriorityModeKeepsMiddlePrioritiesForLaterCalls) {
  player.SetPriorityMode(true);
  player.PushQueue(MakeSound("eight"), 8);
  player.PushQueue(MakeSound("five1"), 5);
  player.PushQueue(MakeSound("five2"), 5);
  player.PushQueue(MakeSound("two"), 2);

  // The head plays, 2 is dropped and both fives stay. The next call plays the new head and keeps
  // the other five, so equal middle priorities are heard one per call.
  player.PlayQueue();
  EXPECT_EQ(Started(), std::vector<std::string>{"eight.wav"});
  ExpectQueue({5, 5});
  player.PlayQueue();
  EXPECT_EQ(Started(), std::vector<std::string>{"five1.wav"});
  ExpectQueue({5});
  player.PlayQueue();
  EXPECT_EQ(Started(), std::vector<std::string>{"five2.wav"});
  ExpectQueue({});
}

TEST_F(SoundPlayerTest, PriorityModeBoundsAndTheHeadAlwaysPlays) {
  player.SetPriorityMode(true);
  // Priority 3 would be dropped behind another sound, but at the head it plays.
  player.PushQueue(MakeSound("three"), 3);
  player.PlayQueue();
  EXPECT_EQ(Started(), std::vector<std::string>{"three.wav"});
  ExpectQueue({});

  // Behind the head: above 6 plays, 4 to 6 stays, below 4 is dropped.
  for (int priority : {9, 7, 6, 4, 3, 1}) player.PushQueue(MakeSound("p" + std::to_string(priority)), priority);
  player.PlayQueue();
  EXPECT_EQ(Started(), (std::vector<std::string>{"p9.wav", "p7.wav"}));
  ExpectQueue({6, 4});
  player.PlayQueue();
  player.PlayQueue();
  EXPECT_EQ(Started(), (std::vector<std::string>{"p6.wav", "p4.wav"}));
  ExpectQueue({});
}

TEST_F(SoundPlayerTest, VolumeStepsGiveVolumesAndCodes) {
  struct Case {
    int32_t step;
    bool enable;
    int32_t volume;
    int32_t index;
    const char* code;
  };
  // Steps 0 to 8 are audible and go from 100 down to 6. Step 9 is mute, and the steps tried
  // outside the range, down to the smallest 32-bit value, act as 9.
  const Case cases[] = {
      {0, true, 100, 0, "A"}, {1, true, 70, 1, "B"},  {2, true, 50, 2, "C"},  {3, true, 35, 3, "D"},
      {4, true, 25, 4, "E"},  {5, true, 17, 5, "F"},  {6, true, 12, 6, "G"},  {7, true, 8, 7, "H"},
      {8, true, 6, 8, "I"},   {9, false, 0, 9, "0"},  {-1, false, 0, 9, "0"}, {10, false, 0, 9, "0"},
      {std::numeric_limits<int32_t>::min(), false, 0, 9, "0"},
  };
  auto sound = MakeSound("s");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    player.SetVolume(c.step);
    EXPECT_EQ(player.RefEnable(), c.enable);
    EXPECT_EQ(player.SoundVolume, c.volume);
    EXPECT_EQ(player.RefVolume(), c.index);
    EXPECT_EQ(player.SaveData(), c.code);

    SoundOutput::StartRecording();
    player.Play(sound);
    if (c.enable) {
      ASSERT_EQ(SoundOutput::Recorded().size(), 1u);
      EXPECT_EQ(SoundOutput::Recorded()[0].volume, c.volume);
    } else {
      EXPECT_TRUE(SoundOutput::Recorded().empty());
    }
  }
}

TEST_F(SoundPlayerTest, SetEnableSwitchesBetweenFullVolumeAndDisabled) {
  // Step 4 is forgotten: switching the sound on again gives step 0 at full volume. Disabled
  // through SetEnable() the step reads 99, yet it is saved as "0", so RestoreData() brings it back
  // as 9.
  player.SetVolume(4);
  player.SetEnable(false);
  EXPECT_FALSE(player.RefEnable());
  EXPECT_EQ(player.SoundVolume, 0);
  EXPECT_EQ(player.RefVolume(), 99);
  EXPECT_EQ(player.SaveData(), "0");

  player.RestoreData(player.SaveData());
  EXPECT_EQ(player.RefVolume(), 9);

  player.SetEnable(true);
  EXPECT_TRUE(player.RefEnable());
  EXPECT_EQ(player.SoundVolume, 100);
  EXPECT_EQ(player.RefVolume(), 0);
}

TEST_F(SoundPlayerTest, RestoreDataMatchesWholeCodesOnlyThroughSetVolume) {
  // The override records the steps that RestoreData() passes on, which works because SetVolume()
  // is virtual. Exactly one call per restore is expected.
  struct SpyPlayer : SoundPlayer {
    std::vector<int32_t> steps;
    void SetVolume(int32_t step) override {
      steps.push_back(step);
      SoundPlayer::SetVolume(step);
    }
  };
  // A code that is not a whole match, such as "AB", a small "a" or an empty string, falls back to
  // step 0, full volume.
  const std::pair<const char*, int32_t> cases[] = {
      {"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}, {"G", 6}, {"H", 7}, {"I", 8},
      {"0", 9}, {"", 0},  {"J", 0}, {"AB", 0}, {"I ", 0}, {"a", 0}, {"00", 0}, {"1", 0},
  };
  for (const auto& [code, step] : cases) {
    SCOPED_TRACE(std::string("\"") + code + "\"");
    SpyPlayer spy;
    spy.SetVolume(5);  // so a restore that changes nothing shows
    spy.steps.clear();
    spy.RestoreData(code);
    EXPECT_EQ(spy.steps, std::vector<int32_t>{step});
    EXPECT_EQ(spy.RefVolume(), step);
  }
}

TEST_F(SoundPlayerTest, MutedPlayIsSilentAndLeavesTheTimeOfTheLastSound) {
  auto sound = MakeSound("s");
  clock = 1000;
  player.Play(sound);
  EXPECT_EQ(player.LastPlayTime, 1000);
  player.Play(nullptr);
  clock = 2000;
  player.Play(nullptr);
  EXPECT_EQ(player.LastPlayTime, 1000);
  EXPECT_EQ(Started(), std::vector<std::string>{"s.wav"});

  // Muting stops the sound and its time stamp, but not the queue: PlayQueue() still empties it, so
  // nothing old is left to be heard once the volume returns.
  player.SetVolume(9);
  clock = 5000;
  player.Play(sound);
  EXPECT_EQ(player.LastPlayTime, 1000);
  player.PushQueue(sound, 8);
  player.PushQueue(sound, 2);
  player.PlayQueue();
  ExpectQueue({});
  EXPECT_EQ(player.LastPlayTime, 1000);
  EXPECT_TRUE(Started().empty());
}

TEST_F(SoundPlayerTest, KeepAlivePlaysOnlyAfterStrictlyMoreThanItsIntervalOfSilence) {
  auto silence = MakeSound("silence");
  auto other = MakeSound("other");
  player.SetVolume(2);
  // An interval of 10 means 1,000,000 microseconds here, measured from the last started sound and
  // at first from 0. At 2,000,001 exactly 1,000,000 have passed since 1,000,001 and nothing plays;
  // one microsecond later it does. The queued sound at 2,500,000 moves the next start to
  // 3,500,001.
  player.SetSacrifice(silence, 10);
  EXPECT_EQ(player.SacrificeInterval, 10);

  // {clock, queued sound or none, what starts}
  struct Step {
    double clock;
    bool queueOther;
    std::vector<std::string> started;
  };
  const Step steps[] = {
      {1'000'000, false, {}},
      {1'000'001, false, {"silence.wav"}},
      {2'000'001, false, {}},
      {2'000'002, false, {"silence.wav"}},
      {2'500'000, true, {"other.wav"}},   // a queued sound also counts as sound
      {3'000'003, false, {}},
      {3'500'000, false, {}},
      {3'500'001, false, {"silence.wav"}},
      {9'000'000, true, {"other.wav"}},   // overdue, but the queue comes first
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.clock);
    clock = step.clock;
    if (step.queueOther) player.PushQueue(other, 5);
    player.PlayQueue();
    EXPECT_EQ(Started(), step.started);
  }
  // Played at the current volume, like any sound.
  clock = 20'000'000;
  player.PlayQueue();
  ASSERT_EQ(SoundOutput::Recorded().size(), 1u);
  EXPECT_EQ(SoundOutput::Recorded()[0].volume, 50);
  Started();

  // Muted, the keep-alive is silent too; none switches it off.
  player.SetVolume(9);
  clock = 40'000'000;
  player.PlayQueue();
  player.SetVolume(0);
  // The volume is back at 100 by now, so the silence at 60,000,000 is due to the null sound and
  // not to muting.
  player.SetSacrifice(nullptr, 10);
  clock = 60'000'000;
  player.PlayQueue();
  EXPECT_TRUE(Started().empty());
}

}  // namespace
