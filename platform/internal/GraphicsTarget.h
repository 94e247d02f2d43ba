#pragma once
// Internal to platform/: what a Graphics draws on, and how to make one.
#include <QFont>
#include <memory>
#include <string>

#include "platform/Graphics.h"

class QPainter;
class Picture;

struct Graphics::Target {
  virtual ~Target() = default;
  // A picture's surface: the picture, or nullptr once it is gone (or for a
  // painter surface).
  virtual std::shared_ptr<Picture> picture() const { return nullptr; }
  // A painter surface: the painter it draws through.
  virtual QPainter* painter() const { return nullptr; }

  // The font last made for TextFont and TextSize.
  mutable QFont font;
  mutable std::string fontName;
  mutable int fontSize = 0;
};

// A surface drawing through an open painter onto a width x height area, as a
// control paints itself in its paint event. The painter must stay open for as
// long as the Graphics is used. Pixel reads work when the painter paints on a
// QImage; otherwise they give black.
std::unique_ptr<Graphics> MakePainterGraphics(QPainter& painter, int width, int height);

// A picture's surface (what Picture::Graphics hands out). It holds the
// picture weakly: once the picture is gone it draws nothing.
std::shared_ptr<Graphics> MakePictureGraphics(const std::shared_ptr<Picture>& picture);
