// The committed resources, loaded through the catalogue.
#include <gtest/gtest.h>

#include "components/Appl.h"
#include "components/Resources.h"
#include "platform/FolderItem.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"

namespace {

// Resources points at the committed folder and the catalogue starts empty, so the accessors have
// to load from the files. The three loops use EXPECT, so one run names all the resources that
// fail, not just the first.
TEST(ResourcesBundle, EverySoundPictureAndCursorLoads) {
  ScopedFreshResources fresh;
  ScopedSpecialFolder resources(ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR);

  const std::pair<std::shared_ptr<Sound> (*)(), const char*> sounds[] = {
      {SoundVolSnd, "SoundVolSnd"}, {SilenceSnd, "SilenceSnd"}, {StartSnd, "StartSnd"},
      {PanelSnd, "PanelSnd"},       {MoveSnd, "MoveSnd"},       {FailSnd, "FailSnd"},
      {CompleteSnd, "CompleteSnd"}, {KnockSnd, "KnockSnd"},
  };
  for (const auto& [accessor, name] : sounds) {
    auto sound = accessor();
    // EXPECT lets the test go on after a null, so the file name is compared only when a sound came
    // back. The comparison catches an accessor that loads another sound's file.
    EXPECT_NE(sound, nullptr) << name;
    if (sound) {
      EXPECT_EQ(sound->Name(), std::string(name) + ".wav");
    }
  }

  const std::pair<std::shared_ptr<Picture> (*)(), const char*> pictures[] = {
      {IconPict, "IconPict"},           {TalvimarkPict, "TalvimarkPict"}, {TargetSystemPict, "TargetSystemPict"},
      {BackPict, "BackPict"},           {OopsPict, "OopsPict"},           {PanelPict, "PanelPict"},
      {FrameTpPict, "FrameTpPict"},     {FrameBtPict, "FrameBtPict"},     {FrameLtPict, "FrameLtPict"},
      {FrameRtPict, "FrameRtPict"},     {FrameCnPict, "FrameCnPict"},     {BonusPict, "BonusPict"},
      {StartBtnPictN, "StartBtnPictN"}, {StartBtnPictR, "StartBtnPictR"}, {StartBtnPictD, "StartBtnPictD"},
      {StartBtnPictM, "StartBtnPictM"}, {DummyPanelPict, "DummyPanelPict"}, {DummyPanelMask, "DummyPanelMask"},
      {MeshPict, "MeshPict"},
  };
  for (const auto& [accessor, name] : pictures) {
    EXPECT_NE(accessor(), nullptr) << name;
  }
  // ASSERT stops here on null, since the next line dereferences the picture. Both pictures are
  // treated as they load, and these lines check that treatment on the real files.
  ASSERT_NE(PanelPict(), nullptr);
  EXPECT_EQ(PanelPict()->Transparent, 1);
  ASSERT_NE(DummyPanelPict(), nullptr);
  EXPECT_TRUE(DummyPanelPict()->HasMask());

  Appl app;
  // Cursors load through the registered application object; with none registered their accessors
  // return null. app is declared first, so it outlives its registration.
  ScopedApplication registered(&app);
  const std::pair<std::shared_ptr<MouseCursor> (*)(), int> cursors[] = {
      {ButtonCursor, 168}, {PointCursor, 169}, {HappyCursor, 170}, {SadCursor, 171}, {StartCursor, 172},
  };
  for (const auto& [accessor, number] : cursors) {
    EXPECT_NE(accessor(), nullptr) << number;
  }
}

}  // namespace
