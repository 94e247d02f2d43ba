/*
 * Keeps a control's image in a picture and copies it to the screen on each paint, stretched when
 * the sizes differ. Opening runs the subclass setup, then raises Created, whose handler can call
 * CreateOffscreen; that allocates the picture, runs the creation hook, draws the content and
 * requests a repaint. The availability flag, changed only by creating and disposing, decides
 * whether a paint has a picture to copy. The stored size is the picture's, so a resized control
 * shows a scaled image until CreateOffscreen runs again.
 */
#include "components/OffscreenCanvas.h"

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace {

// The product wraps like the 32-bit arithmetic it stands for, instead of
// overflowing.
int32_t Scale(int32_t pos, int32_t offscreenSize, int32_t controlSize) {
  if (controlSize == 0) return 0;
  // Multiplying first keeps precision: position 5, picture size 100 and control size 200 give 500
  // / 200 = 2. The division truncates toward zero, so position -1 gives 0 there.
  auto product = static_cast<int32_t>(static_cast<int64_t>(pos) * offscreenSize);
  return static_cast<int32_t>(static_cast<int64_t>(product) / controlSize);
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(Window* window) : Canvas(window) {}

OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::Event_Open() {
  Initialize();
  Created.Raise();
}

void OffscreenCanvas::Event_Paint(Graphics& g) { PaintCanvas(g); }

void OffscreenCanvas::CreateOffscreen(int32_t depth, bool oldRenderer) {
  ItsDepth = (depth == 1 || depth == 8 || depth == 16 || depth == 24) ? depth : 32;
  if (ItsFixedWidth > 0 && ItsFixedHeight > 0) {
    ItsWidth = ItsFixedWidth;
    ItsHeight = ItsFixedHeight;
  } else {
    ItsWidth = Width();
    ItsHeight = Height();
  }
  OffscreenPicture = Picture::Create(ItsWidth, ItsHeight, ItsDepth);
  // A failed creation also drops the previous graphics, so paints fall back to the white fill;
  // OffscreenDisposed is not called here.
  if (!OffscreenPicture) {
    OffscreenGraphics = nullptr;
    IsOffscreenAveil = false;
    ItsWidth = 0;
    ItsHeight = 0;
    ItsDepth = 0;
    return;
  }
  OffscreenGraphics = OffscreenPicture->Graphics();
  OffscreenGraphics->UseOldRenderer = oldRenderer;
  IsOffscreenAveil = true;
  // The hook runs with the graphics and the flag already set, so a subclass can prepare them
  // before PaintOffscreen draws.
  OffscreenCreated();
  PaintOffscreen();
  RefreshPicture(false);
}

void OffscreenCanvas::PaintOffscreen() {}

void OffscreenCanvas::RefreshPicture(bool updateNow) {
  Refresh(false);
  if (updateNow && ParentWindow() != nullptr) ParentWindow()->UpdateNow();
}

void OffscreenCanvas::DisposeOffscreen() {
  ItsDepth = 0;
  ItsWidth = 0;
  ItsHeight = 0;
  OffscreenPicture = nullptr;
  OffscreenGraphics = nullptr;
  IsOffscreenAveil = false;
  // The hook comes after the release: a subclass finds no graphics left to draw into.
  OffscreenDisposed();
}

void OffscreenCanvas::Initialize() {}

std::string OffscreenCanvas::VersionInfo() { return "2012-05-03,1"; }

void OffscreenCanvas::OffscreenCreated() {}

void OffscreenCanvas::OffscreenDisposed() {}

bool OffscreenCanvas::RefOffscreenAvail() { return IsOffscreenAveil; }

int32_t OffscreenCanvas::GetMouseLocalX() { return MouseX() - Left(); }

int32_t OffscreenCanvas::GetMouseLocalY() { return MouseY() - Top(); }

int32_t OffscreenCanvas::ScaledPosX(int32_t x) { return Scale(x, ItsWidth, Width()); }

int32_t OffscreenCanvas::ScaledPosY(int32_t y) { return Scale(y, ItsHeight, Height()); }

void OffscreenCanvas::PaintCanvas(Graphics& g) {
  if (IsOffscreenAveil) {
    if (ItsWidth == Width() && ItsHeight == Height()) {
      g.DrawPicture(OffscreenPicture, 0, 0);
    } else {
      g.DrawPicture(OffscreenPicture, 0, 0, Width(), Height(), 0, 0, ItsWidth, ItsHeight);
    }
    return;
  }
  g.ForeColor = RGB(255, 255, 255);
  g.FillRect(0, 0, Width(), Height());
}

bool OffscreenCanvas::IsPointIn(int32_t x, int32_t y) {
  return x >= 0 && x < Width() && y >= 0 && y < Height();
}
