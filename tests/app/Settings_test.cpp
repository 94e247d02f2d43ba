// The settings from one run of the program to the next: read when it
// starts, written when it quits, and the background chosen at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/BackPicture.h"
#include "tests/app/AppTestSupport.h"

namespace {

using SettingsAcrossRuns = GameShell;

// The background model's choice.
struct BackPeek : BackPicture {
  static const std::string& Name(BackPicture& model) { return model.*(&BackPeek::ItsPictureName); }
};
struct ModelPeek : GameField {
  static BackPicture& Of(GameField& field) { return *(field.*(&ModelPeek::ItsBackPicture)); }
};
std::string ChosenBackground() { return BackPeek::Name(ModelPeek::Of(*MainWindow()->TheGameField())); }

TEST_F(SettingsAcrossRuns, TheFirstRunWritesTheDefaultsWhenItQuits) {
  RunOnce();
  EXPECT_EQ(SettingsFileBytes(), "00" "1100000000");
}

TEST_F(SettingsAcrossRuns, ClosingTheMainWindowEndsTheRunWithTheOthersAndKeepsTheSettings) {
  std::shared_ptr<Window> other;
  RunOnce([&] { other = NewWindow<Window>(); }, false, Ending::CloseButton);
  EXPECT_FALSE(other->IsOpen());
  EXPECT_EQ(SettingsFileBytes(), "00" "1100000000");
}

TEST_F(SettingsAcrossRuns, AVolumeAndTheLookAheadChosenInOneRunHoldInTheNext) {
  RunOnce(
      [] {
        auto main = MainWindow();
        EXPECT_TRUE(ChooseFromMenu(*main, "■■■■■■"));  // step 3
        EXPECT_TRUE(ChooseFromMenu(*main, "先読み判定"));
      },
      true);
  EXPECT_EQ(SettingsFileBytes(), "00" "D000000000");
  RunOnce([] {
    EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), 3);
    EXPECT_EQ(MainWindow()->TheGameField()->RefTestLevel(), 0);
  });
  EXPECT_EQ(SettingsFileBytes(), "00" "D000000000");
}

TEST_F(SettingsAcrossRuns, AStoredZeroStartsMuted) {
  StoreSettings("0");
  RunOnce([] { EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), 9); });
  EXPECT_EQ(SettingsFileBytes(), "00" "0100000000");
}

TEST_F(SettingsAcrossRuns, AnIntrusiveGroupWinsOverTheStoredNameAndIsStored) {
  WriteSolidPng(folder, "app/picts/mine.png", 50, 50, RGB(0, 0, 200));
  WriteSolidPng(folder, "app/picts/intrusive/one.png", 50, 50, RGB(0, 200, 0));
  StoreSettings("1100000000mine.png");
  RunOnce([] { EXPECT_EQ(ChosenBackground(), "intrusive"); });
  EXPECT_EQ(SettingsFileBytes(), "00" "1100000000intrusive");
  // And again at the next start, whatever is stored by then.
  StoreSettings("1100000000mine.png");
  RunOnce([] { EXPECT_EQ(ChosenBackground(), "intrusive"); });
}

// What "picts/intrusive" holds, by paths relative to it; none: no folder.
struct Intrusive {
  const char* name;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  bool wins;
  std::vector<std::string> brokenLinks = {};
};

class IntrusiveGroup : public SettingsAcrossRuns, public testing::WithParamInterface<Intrusive> {};

// A group the board would refuse, or take without a file, must not cost the
// player the background stored from an earlier run.
TEST_P(IntrusiveGroup, WinsOnlyWithAFileTheBoardTakes) {
  const Intrusive& c = GetParam();
  WriteSolidPng(folder, "app/picts/mine.png", 50, 50, RGB(0, 0, 200));
  for (const std::string& f : c.folders) folder.MakeFolder("app/picts/intrusive/" + f);
  for (const std::string& f : c.files) folder.WriteFile("app/picts/intrusive/" + f, "");
  for (const std::string& f : c.brokenLinks) {
    ASSERT_EQ(symlink("gone", folder.PathOf("app/picts/intrusive/" + f).c_str()), 0);
  }
  StoreSettings("1100000000mine.png");
  StartUp();
  EXPECT_EQ(ChosenBackground(), c.wins ? "intrusive" : "mine.png");
  EXPECT_EQ(App()->ItsPrefs->GetData(), c.wins ? "1100000000intrusive" : "1100000000mine.png");
}

INSTANTIATE_TEST_SUITE_P(
    Picts, IntrusiveGroup,
    testing::Values(Intrusive{"NoGroup", {}, {}, false}, Intrusive{"EmptyGroup", {}, {""}, false},
                    Intrusive{"OnlyHiddenFilesAndFolders", {".hidden.png", "inner/a.png"}, {"inner"}, false},
                    Intrusive{"OnlyABrokenLink", {}, {""}, false, {"a.png"}},
                    // Any visible file counts: one that is no picture shows as the
                    // replacement picture, as in any group.
                    Intrusive{"OneFile", {"a.png"}, {""}, true},
                    Intrusive{"AFileBesideAFolder", {"inner/a.png", "b.txt"}, {"inner"}, true}),
    [](const testing::TestParamInfo<Intrusive>& info) { return std::string(info.param.name); });

TEST_F(SettingsAcrossRuns, AnIntrusiveFileIsNoGroup) {
  WriteSolidPng(folder, "app/picts/intrusive", 50, 50, RGB(0, 200, 0));
  StoreSettings("1100000000");
  StartUp();
  EXPECT_EQ(ChosenBackground(), "");
  EXPECT_EQ(App()->ItsPrefs->GetData(), "1100000000");
}

}  // namespace
