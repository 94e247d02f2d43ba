#pragma once
// The conversion dialog's preview: the 400 x 400 working picture as it will
// be stored, optionally under the panel overlay, so the player can see what
// shows through the panels' holes.
#include <memory>

#include "platform/Canvas.h"

class Graphics;
class Picture;
class Window;

class PicturePreview : public Canvas {
 public:
  explicit PicturePreview(Window* window = nullptr) : Canvas(window) {}

  void Event_Paint(Graphics& g) override;
  // Shows picture itself, not a copy: what is drawn into it later shows at
  // the next paint. nullptr shows nothing.
  virtual void SetPicture(const std::shared_ptr<Picture>& picture);
  // true lays the panel overlay over the picture.
  virtual void SetPanelMode(bool mode);

 protected:
  std::shared_ptr<Picture> ItsPreviewPicture;
  bool ItsPanelMode = false;
};
