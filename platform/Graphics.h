#pragma once
#include <memory>
#include <string>

#include "platform/Color.h"

class Picture;

// A drawing surface: a picture's, or a control's while it paints.
// Everything is clipped to the surface. Coordinates are pixels from the
// top-left corner.
class Graphics {
 public:
  virtual ~Graphics() = default;

  Color ForeColor = RGB(0, 0, 0);
  int PenWidth = 1;
  int PenHeight = 1;
  // true: copies, fills, rectangles and tiles land on exact pixels,
  // nearest-pixel scaling, no antialiasing. false: smooth scaling.
  bool UseOldRenderer = false;
  // Text font and size in pixels; a new picture's surface uses IPAGothic 12.
  // "System" is the controls' font, as on a control.
  std::string TextFont = "IPAGothic";
  int TextSize = 12;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  void FillRect(int x, int y, int width, int height);
  // An outline drawn inside the rectangle with the pen size.
  void DrawRect(int x, int y, int width, int height);
  // The picture at (x, y) in its own size, honouring its mask and
  // transparency. A nil picture draws nothing.
  void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y);
  // The source rectangle of the picture scaled into the destination one.
  void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int width, int height,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight);

  virtual Color Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, Color c) = 0;

  // Draws UTF-8 text with its baseline at y. wrapWidth 0: a single line;
  // otherwise the text wraps at that width, line by line downwards.
  void DrawString(const std::string& text, int x, int y, int wrapWidth = 0);
  int TextAscent() const;
  int TextHeight() const;
  int StringWidth(const std::string& text) const;

  struct Target;  // what the surface draws on (platform internal)

 protected:
  virtual Target& target() = 0;
  virtual const Target& target() const = 0;
};
