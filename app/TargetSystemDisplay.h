#pragma once
#include <string>

#include "platform/Canvas.h"

class Graphics;
class Window;

// The About window's badge of the system the program runs on: one 16 x 8
// region cut from TargetSystemPict, whatever else that picture holds.
class TargetSystemDisplay : public Canvas {
 public:
  explicit TargetSystemDisplay(Window* window = nullptr);

  // Draws the badge unscaled at the control's top-left corner; nothing when
  // the picture cannot be had.
  void Event_Paint(Graphics& g) override;
  virtual std::string VersionInfo();
};
