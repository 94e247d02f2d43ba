// The application object: the settings and the volume restored when it
// opens, the volume items, pictures opened from outside, and events that
// come before its Open.
#include <gtest/gtest.h>

#include "app/Menu.h"
#include "platform/FolderItem.h"
#include "platform/Menu.h"
#include "tests/app/AppTestSupport.h"

namespace {

using ApplEvents = GameShell;

// The volume item of step n shows 9 - n squares; step 9 is the mute item.
std::string VolumeText(int step) {
  std::string text;
  for (int i = 0; i < 9 - step; ++i) text += "■";
  return step == 9 ? std::string("消音") : text;
}

struct Stored {
  const char* name;
  std::string settings;  // in the file; none for ""
  std::string atOpen;    // after the application's Open
  std::string afterStartUp;
  int volume;
  int testLevel;
};

class ApplOpen : public ApplEvents, public testing::WithParamInterface<Stored> {};

TEST_P(ApplOpen, RestoresTheVolumeAndLookAheadAndCompletesTheDefaults) {
  const Stored& s = GetParam();
  if (!s.settings.empty()) StoreSettings(s.settings);
  _InitFileTypes();
  _NewAppInstance();
  App()->Event_Open();
  EXPECT_EQ(App()->ItsPrefs->GetData(), s.atOpen);
  EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), s.volume);
  EXPECT_EQ(App()->ItsRequestedFile, nullptr);
  EXPECT_TRUE(App()->AutoQuit);
  EXPECT_TRUE(App()->AutoWaitCursor);
  EXPECT_EQ(App()->ItsSoundPlayer->SacrificeInterval, 10);
  _MakeDefaultView();
  EXPECT_EQ(App()->ItsPrefs->GetData(), s.afterStartUp);
  EXPECT_EQ(MainWindow()->TheGameField()->RefTestLevel(), s.testLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ApplOpen,
    testing::Values(Stored{"FirstRun", "", "1", "1100000000", 0, 1},
                    Stored{"MuteCompletedWithTheDefaults", "0", "0", "0100000000", 9, 1},
                    Stored{"StepLetter", "D1000000", "D1000000", "D100000000", 3, 1},
                    // An odd byte means full volume and stays until a volume is chosen.
                    Stored{"OddVolumeByteKept", "x", "x", "x100000000", 0, 1},
                    Stored{"LookAheadOff", "A0", "A0", "A000000000", 0, 0},
                    Stored{"AnyOtherLookAheadByteIsOff", "A?00000000back.png", "A?00000000back.png",
                           "A?00000000back.png", 0, 0}),
    [](const testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });

TEST_F(ApplEvents, AVolumeItemSetsTheStepPlaysTheSampleAtOnceAndStoresItsLetter) {
  StartUpReady();
  const size_t before = SoundOutput::Recorded().size();
  ASSERT_TRUE(ChooseFromMenu(*window, VolumeText(3)));
  EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), 3);
  // Heard at once, not at the end of a tick, at the new step's volume.
  ASSERT_EQ(SoundOutput::Recorded().size(), before + 1);
  EXPECT_EQ(SoundOutput::Recorded().back().name, "SoundVolSnd.wav");
  EXPECT_EQ(SoundOutput::Recorded().back().volume, 35);
  EXPECT_EQ(App()->ItsPrefs->GetData(), "D100000000");

  // Exactly the current item is checked, and it cannot be chosen again.
  PeekMenu(*window, "ゲーム");
  for (int step = 0; step <= 9; ++step) {
    const ShownMenuItem item = MenuItemShown(*window, VolumeText(step));
    ASSERT_TRUE(item.found) << step;
    EXPECT_EQ(item.checked, step == 3) << step;
    EXPECT_EQ(item.enabled, step != 3) << step;
  }
  EXPECT_FALSE(ChooseFromMenu(*window, VolumeText(3)));

  // Mute: nothing is heard, and "0" is stored.
  ASSERT_TRUE(ChooseFromMenu(*window, VolumeText(9)));
  EXPECT_EQ(App()->ItsSoundPlayer->RefVolume(), 9);
  EXPECT_EQ(SoundOutput::Recorded().size(), before + 1);
  EXPECT_EQ(App()->ItsPrefs->GetData(), "0100000000");
}

TEST_F(ApplEvents, EventsBeforeTheOpenFindNoStoreOrPlayerAndDoNothing) {
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
  Appl& app = *App();
  // The one bar keeps what earlier tests of the process set on it.
  GameMenuSoundVol(0)->Checked = false;
  app.Event_EnableMenuItems();
  EXPECT_FALSE(GameMenuSoundVol(0)->Checked);
  EXPECT_TRUE(app._GameMenuSoundVol_Action(3));
  app.Event_Close();
  EXPECT_TRUE(Listing(prefsPath).empty());
}

TEST_F(ApplEvents, TheAccessorsFindTheItemsInTheApplicationsBar) {
  _InitFileTypes();
  EXPECT_EQ(FileClose(), nullptr);  // no application object yet
  _NewAppInstance();
  ASSERT_NE(FileClose(), nullptr);
  EXPECT_EQ(FileClose()->Text, "閉じる");
  for (int step = 0; step <= 9; ++step) {
    ASSERT_NE(GameMenuSoundVol(step), nullptr);
    EXPECT_EQ(GameMenuSoundVol(step)->Text, VolumeText(step));
  }
  EXPECT_EQ(GameMenuSoundVol(10), nullptr);
}

// Pictures handed to the running application.
class OpenDocument : public ApplEvents {
 protected:
  std::shared_ptr<FolderItem> Picture(const std::string& name) {
    return FolderItem::FromPath(WriteSolidPng(folder, "documents/" + name, 40, 30, RGB(200, 30, 30)));
  }
  static std::string Notice(const std::string& name) {
    return "一時的に“" + name + "”を背景として使用します。";
  }
};

TEST_F(OpenDocument, WhileReadyItIsParkedWithTheNoticeAndTakenOnTheNextTick) {
  StartUpReady();
  auto file = Picture("夕焼け.png");
  App()->Event_OpenDocument(file);
  EXPECT_EQ(alerts.Messages(), std::vector<std::string>{Notice("夕焼け.png")});
  EXPECT_EQ(App()->ItsRequestedFile, file);
  Tick();
  EXPECT_EQ(App()->ItsRequestedFile, nullptr);
  // For this run only: the settings keep the stored background.
  EXPECT_EQ(App()->ItsPrefs->GetData(), "1100000000");
}

TEST_F(OpenDocument, DuringAGameItIsIgnoredWithoutAWord) {
  StartUpReady();
  board->GameStart();
  for (int ticks = 0; ticks < 9; ++ticks) {
    SCOPED_TRACE(ticks);
    App()->Event_OpenDocument(Picture("a.png"));
    EXPECT_EQ(App()->ItsRequestedFile, nullptr);
    Tick();
  }
  EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhasePlaying);
  App()->Event_OpenDocument(Picture("a.png"));
  EXPECT_EQ(App()->ItsRequestedFile, nullptr);
  EXPECT_TRUE(alerts.Messages().empty());
}

TEST_F(OpenDocument, DuringTheWarmUpALaterOneReplacesTheFirstAndWaitsForTheReadyTick) {
  StartUp();
  auto first = Picture("first.png");
  auto second = Picture("second.png");
  App()->Event_OpenDocument(first);
  Tick();
  App()->Event_OpenDocument(second);
  EXPECT_EQ(alerts.Messages(), (std::vector<std::string>{Notice("first.png"), Notice("second.png")}));
  Ticks(3);
  EXPECT_TRUE(board->IsGameReady());
  EXPECT_EQ(App()->ItsRequestedFile, second);
  Tick();
  EXPECT_EQ(App()->ItsRequestedFile, nullptr);
}

TEST_F(OpenDocument, WhatIsNoPictureFileIsIgnored) {
  StartUpReady();
  const std::vector<std::string> paths = {
      folder.PathOf("documents/missing.png"),
      folder.MakeFolder("documents/folder.png"),
      folder.WriteFile("documents/text.png", "not a picture"),
  };
  for (const std::string& path : paths) {
    App()->Event_OpenDocument(FolderItem::FromPath(path));
    EXPECT_EQ(App()->ItsRequestedFile, nullptr) << path;
  }
  EXPECT_TRUE(alerts.Messages().empty());
}

TEST_F(OpenDocument, OneNamedAtLaunchArrivesAfterTheApplicationsOpen) {
  auto file = Picture("launch.png");
  ScopedLaunchDocuments documents({file->NativePath()});
  RunOnce([&] {
    // Still warming up: the board has not taken it yet.
    ASSERT_NE(App()->ItsRequestedFile, nullptr);
    EXPECT_EQ(App()->ItsRequestedFile->Name(), "launch.png");
  });
  EXPECT_EQ(alerts.Messages(), std::vector<std::string>{Notice("launch.png")});
}

}  // namespace
