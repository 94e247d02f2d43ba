/*
 * Paints one fixed region of a picture at the canvas's origin, afresh at each paint event.
 */
#include "app/TargetSystemDisplay.h"

#include "components/Resources.h"
#include "platform/Graphics.h"

namespace {
// Where the badge lies in TargetSystemPict.
constexpr int kBadgeLeft = 0;
// With the sizes below, the region spans columns 0 to 15 and rows 32 to 39.
constexpr int kBadgeTop = 32;
constexpr int kBadgeWidth = 16;
constexpr int kBadgeHeight = 8;
}  // namespace

TargetSystemDisplay::TargetSystemDisplay(Window* window) : Canvas(window) {}

void TargetSystemDisplay::Event_Paint(Graphics& g) {
  g.DrawPicture(TargetSystemPict(), 0, 0, kBadgeWidth, kBadgeHeight, kBadgeLeft, kBadgeTop,
                kBadgeWidth, kBadgeHeight);
}

std::string TargetSystemDisplay::VersionInfo() { return "2011-12-22,1"; }
