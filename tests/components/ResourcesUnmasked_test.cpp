// Separate from the other catalogue cases: DummyPanelPict's first load is
// what this tests, and its cache lives for the run.
#include <gtest/gtest.h>

#include "components/Resources.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

TEST(ResourcesUnmasked, DummyPanelPictStaysUnmaskedWhenItsMaskWasMissingAtLoad) {
  ScopedFreshResources fresh;
  TestFolder folder;
  ScopedSpecialFolder resources(ScopedSpecialFolder::Which::Resources, folder.Path());
  WriteSolidPng(folder, "DummyPanelPict.png", 4, 4, RGB(0, 0, 255));

  auto overlay = DummyPanelPict();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(DummyPanelMask(), nullptr);
  auto mask = overlay->Mask(false);
  ASSERT_NE(mask, nullptr);  // taken (made) as the treatment begins
  EXPECT_EQ(mask->Graphics()->Pixel(0, 0), RGB(0, 0, 0));

  // The mask appearing later changes nothing on the cached overlay.
  WriteSolidPng(folder, "DummyPanelMask.png", 4, 4, RGB(255, 255, 255));
  ASSERT_NE(DummyPanelMask(), nullptr);
  EXPECT_EQ(DummyPanelPict(), overlay);
  EXPECT_EQ(overlay->Mask(false)->Graphics()->Pixel(0, 0), RGB(0, 0, 0));
}

}  // namespace
