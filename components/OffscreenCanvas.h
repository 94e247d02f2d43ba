#pragma once
// A canvas control drawn from an offscreen picture of its own.
//
// A subclass draws its whole content into OffscreenGraphics whenever it
// changes (PaintOffscreen) and asks for a repaint (RefreshPicture); a paint
// is then a single copy of the picture, so the screen can be refreshed every
// tick without redrawing the scene.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Event.h"

class Graphics;
class Picture;
class Window;

class OffscreenCanvas : public Canvas {
 public:
  explicit OffscreenCanvas(Window* window = nullptr);
  ~OffscreenCanvas() override;

  // Raised once when the control opens, after Initialize; the owner makes
  // the offscreen picture in its handler.
  Event<> Created;

  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  // depth 1, 8, 16 or 24; anything else gives 32.
  virtual void CreateOffscreen(int32_t depth, bool oldRenderer);

 protected:
  // Draws the whole content into OffscreenGraphics. Empty here.
  virtual void PaintOffscreen();
  virtual void RefreshPicture(bool updateNow);

 public:
  virtual void DisposeOffscreen();

 protected:
  // Sets up the subclass's state before the owner's Created handler runs.
  virtual void Initialize();

 public:
  virtual std::string VersionInfo();

 protected:
  virtual void OffscreenCreated();
  virtual void OffscreenDisposed();

 public:
  virtual bool RefOffscreenAvail();
  // The pointer in the control's own coordinates.
  virtual int32_t GetMouseLocalX();
  virtual int32_t GetMouseLocalY();
  // A control-local coordinate as a coordinate of the offscreen picture.
  virtual int32_t ScaledPosX(int32_t x);
  virtual int32_t ScaledPosY(int32_t y);

 protected:
  virtual void PaintCanvas(Graphics& g);

 public:
  virtual bool IsPointIn(int32_t x, int32_t y);

 protected:
  std::shared_ptr<Picture> OffscreenPicture;
  std::shared_ptr<class Graphics> OffscreenGraphics;
  int32_t ItsWidth = 0;
  int32_t ItsHeight = 0;
  int32_t ItsDepth = 0;
  bool IsOffscreenAveil = false;
  // Used instead of the control's size when both are above 0.
  int32_t ItsFixedWidth = 0;
  int32_t ItsFixedHeight = 0;
};
