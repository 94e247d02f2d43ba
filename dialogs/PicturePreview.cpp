#include "dialogs/PicturePreview.h"

#include "components/Resources.h"
#include "platform/Graphics.h"

void PicturePreview::Event_Paint(Graphics& g) {
  g.DrawPicture(ItsPreviewPicture, 0, 0);
  // The overlay's own mask decides where the picture shows through.
  if (ItsPanelMode) g.DrawPicture(DummyPanelPict(), 0, 0);
}

void PicturePreview::SetPicture(const std::shared_ptr<Picture>& picture) {
  ItsPreviewPicture = picture;
  Refresh(false);
}

void PicturePreview::SetPanelMode(bool mode) {
  ItsPanelMode = mode;
  Refresh(false);
}
