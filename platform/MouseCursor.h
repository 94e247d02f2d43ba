#pragma once
#include <map>
#include <memory>
#include <string>

class Picture;

// A mouse cursor: an image with its hot spot.
class MouseCursor {
 public:
  static std::shared_ptr<MouseCursor> FromPicture(const std::shared_ptr<Picture>& picture,
                                                  int hotX, int hotY);
  int HotX() const { return hotX_; }
  int HotY() const { return hotY_; }
  const std::shared_ptr<Picture>& Image() const { return picture_; }

  MouseCursor(std::shared_ptr<Picture> picture, int hotX, int hotY)
      : picture_(std::move(picture)), hotX_(hotX), hotY_(hotY) {}

 private:
  std::shared_ptr<Picture> picture_;
  int hotX_;
  int hotY_;
};

// The application's resource fork: cursors by number, from the files
// "cursor<number>.png" in the resources folder, whose text keys "HotSpotX"
// and "HotSpotY" give the hot spot.
class ResourceFork {
 public:
  // nullptr when there is no such cursor.
  std::shared_ptr<MouseCursor> GetCursor(int number);

 private:
  std::map<int, std::shared_ptr<MouseCursor>> cursors_;  // loaded ones only
};
