// Every accessor caches for the whole run: each case starts with the
// catalogue emptied, as a run does.
#include "components/Resources.h"

#include <optional>
#include <gtest/gtest.h>

#include <string>

#include "components/Appl.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ScopedFreshResources fresh_;
  TestFolder folder;
  std::optional<ScopedSpecialFolder> resources_{std::in_place, ScopedSpecialFolder::Which::Resources, folder.Path()};
  void UseResources(const std::string& path) { resources_.emplace(ScopedSpecialFolder::Which::Resources, path); }
};

TEST_F(ResourcesTest, ASoundIsLookedForOnlyOnce) {
  folder.WriteFile("PanelSnd.wav", SilentWav(16));
  auto panel = PanelSnd();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "PanelSnd.wav");
  EXPECT_EQ(PanelSnd(), panel);

  // Missing at the first use: nil for the rest of the run.
  EXPECT_EQ(FailSnd(), nullptr);
  folder.WriteFile("FailSnd.wav", SilentWav(16));
  EXPECT_EQ(FailSnd(), nullptr);

  // The attempt counts even when there is no resources folder at all.
  UseResources(folder.PathOf("nowhere"));
  EXPECT_EQ(KnockSnd(), nullptr);
  UseResources(folder.Path());
  folder.WriteFile("KnockSnd.wav", SilentWav(16));
  EXPECT_EQ(KnockSnd(), nullptr);
}

TEST_F(ResourcesTest, APictureIsLookedForUntilLoadedAndTreatedOnlyThen) {
  EXPECT_EQ(PanelPict(), nullptr);
  EXPECT_EQ(PanelPict(), nullptr);
  WriteSolidPng(folder, "PanelPict.png", 6, 4, RGB(255, 255, 255));
  auto panel = PanelPict();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Width(), 6);
  EXPECT_EQ(panel->Transparent, 1);

  // The same object for everyone, and never treated again.
  panel->Transparent = 0;
  EXPECT_EQ(PanelPict(), panel);
  EXPECT_EQ(panel->Transparent, 0);
}

TEST_F(ResourcesTest, OnlyTheStartButtonFacesAreMadeWhiteTransparent) {
  struct Case {
    std::shared_ptr<Picture> (*accessor)();
    const char* name;
    int transparent;
  };
  const Case cases[] = {
      {StartBtnPictN, "StartBtnPictN", 1}, {StartBtnPictR, "StartBtnPictR", 1},
      {StartBtnPictD, "StartBtnPictD", 1}, {StartBtnPictM, "StartBtnPictM", 0},
      {BackPict, "BackPict", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSolidPng(folder, std::string(c.name) + ".png", 32, 32, RGB(0, 0, 0));
    auto picture = c.accessor();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Transparent, c.transparent);
    EXPECT_EQ(c.accessor(), picture);
  }
}

TEST_F(ResourcesTest, DummyPanelPictIsMaskedFromTheCachedDummyPanelMask) {
  // 2 x 2: white (transparent) left column, black (opaque) right column.
  auto source = Picture::Create(2, 2, 32);
  source->Graphics()->ForeColor = RGB(0, 0, 0);
  source->Graphics()->FillRect(1, 0, 1, 2);
  ASSERT_TRUE(source->Save(FolderItem::FromPath(folder.PathOf("DummyPanelMask.png")), Picture::SaveFormat::PNG));
  ASSERT_NE(DummyPanelMask(), nullptr);
  // From now on the cached mask is used, whatever happens to the file.
  ASSERT_TRUE(FolderItem::FromPath(folder.PathOf("DummyPanelMask.png"))->Delete());

  WriteSolidPng(folder, "DummyPanelPict.png", 4, 2, RGB(255, 0, 0));
  auto overlay = DummyPanelPict();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->HasMask());
  auto mask = overlay->Mask(false);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(mask->Graphics()->Pixel(0, y), RGB(255, 255, 255));
    EXPECT_EQ(mask->Graphics()->Pixel(1, y), RGB(0, 0, 0));
    // Beyond the mask picture's own size, the mask stays as created.
    EXPECT_EQ(mask->Graphics()->Pixel(3, y), RGB(0, 0, 0));
  }
  EXPECT_EQ(DummyPanelPict(), overlay);

  // Drawn, the white of the mask lets the background through.
  auto target = Picture::Create(4, 2, 32);
  target->Graphics()->DrawPicture(overlay, 0, 0);
  EXPECT_EQ(target->Graphics()->Pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(target->Graphics()->Pixel(1, 0), RGB(255, 0, 0));
}

TEST_F(ResourcesTest, CursorsComeFromTheApplicationsResourceFork) {
  std::shared_ptr<MouseCursor> (*const cursors[])() = {ButtonCursor, PointCursor, HappyCursor, SadCursor,
                                                       StartCursor};
  // Each cursor file is as wide as its number's last digit plus 10, so the
  // cursors can be told apart.
  for (int number = 168; number <= 172; ++number) {
    WriteSolidPng(folder, "cursor" + std::to_string(number) + ".png", 10 + number % 10, 16, RGB(0, 0, 0));
  }
  ASSERT_EQ(App(), nullptr);
  for (auto cursor : cursors) EXPECT_EQ(cursor(), nullptr);

  Appl app;
  std::optional<ScopedApplication> registered(std::in_place, &app);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(168 + i);
    auto cursor = cursors[i]();
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->Image(), nullptr);
    EXPECT_EQ(cursor->Image()->Width(), 10 + (168 + i) % 10);
    EXPECT_EQ(cursors[i](), cursor);
  }
  registered.reset();
  // Cached: the cursors outlive the application object's registration.
  EXPECT_NE(ButtonCursor(), nullptr);
}

}  // namespace
