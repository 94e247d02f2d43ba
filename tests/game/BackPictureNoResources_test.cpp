// Without BackPict and OopsPict (an empty resources folder): nothing crashes and a failed source leaves the buffer as it was.
#include "tests/game/BackPictureTestSupport.h"

namespace {

constexpr Color kRed = RGB(200, 0, 0);

class BackPictureNoResources : public AppFolderTestOf<false> {
 protected:
  BackPictureProbe model;
};

TEST_F(BackPictureNoResources, StandardPictureMissingLeavesTheBuffer) {
  // As made: a white picture, with nothing drawn into it.
  EXPECT_EQ(CountNot(model.GetPicture(), RGB(255, 255, 255)), 0);
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  model.GameStart();
  EXPECT_EQ(CountNot(model.GetPicture(), kRed), 0);
  model.SetPictureName("");
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, -1);
  EXPECT_EQ(CountNot(model.GetPicture(), kRed), 0);
  model.SetPicture(nullptr);
  EXPECT_EQ(CountNot(model.GetPicture(), kRed), 0);
}

TEST_F(BackPictureNoResources, UnreadableFileWithoutOopsPictLeavesTheBuffer) {
  PictFile("red.png", kRed);
  app_.WriteFile("picts/bad.png", "no picture");
  model.SetPictureName("red.png");
  model.GameStart();
  model.SetPictureName("bad.png");
  model.GameStart();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(CountNot(model.GetPicture(), kRed), 0);
}

}  // namespace
