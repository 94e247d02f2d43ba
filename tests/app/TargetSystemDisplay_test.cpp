// The picture cache lives for the whole process, and ctest runs each case in
// a process of its own, so every case chooses its own resources folder.
#include "app/TargetSystemDisplay.h"

#include <gtest/gtest.h>

#include "components/Resources.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

const Color kUntouched = RGB(1, 2, 3);

// Every pixel of the source tells where it came from.
Color SourceColor(int x, int y) { return RGB(10 * x + 5, 4 * y + 3, 200); }

class TargetSystemDisplayTest : public ::testing::Test {
 protected:
  TestFolder folder;
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, folder.Path()};
  // Larger than the control, so that drawing outside the badge would show.
  std::shared_ptr<Picture> target = Solid(24, 48, kUntouched);

  void WriteSource(int width, int height) {
    auto source = Picture::Create(width, height, 32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) source->Graphics()->SetPixel(x, y, SourceColor(x, y));
    SavePicture(folder, "TargetSystemPict.png", source);
  }
};

TEST_F(TargetSystemDisplayTest, PaintsTheBadgeRegionUnscaledAndNothingElse) {
  // Wider and taller than the usual sheet: only the region at (0, 32) counts.
  WriteSource(40, 60);
  TargetSystemDisplay badge;
  badge.Event_Paint(*target->Graphics());
  for (int y = 0; y < target->Height(); ++y) {
    for (int x = 0; x < target->Width(); ++x) {
      const Color expected = x < 16 && y < 8 ? SourceColor(x, y + 32) : kUntouched;
      ASSERT_EQ(target->Graphics()->Pixel(x, y), expected) << x << ", " << y;
    }
  }
}

TEST_F(TargetSystemDisplayTest, WithoutItsPictureItPaintsNothing) {
  TargetSystemDisplay badge;
  badge.Event_Paint(*target->Graphics());
  for (int y = 0; y < target->Height(); ++y)
    for (int x = 0; x < target->Width(); ++x) ASSERT_EQ(target->Graphics()->Pixel(x, y), kUntouched) << x << ", " << y;
}

}  // namespace
