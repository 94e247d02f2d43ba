#pragma once
// A resources folder for the game's tests: silent sounds, plain cursors, and
// sprite sheets in which every cut has a colour of its own, so that a pixel
// of the drawn board tells which sprite, and which part of it, lies there.
//
// The catalogue caches what it finds for the rest of a run, so a test makes
// this folder, which empties the catalogue while it lives, before anything
// asks for a resource: declare it as the first member of the fixture.
#include <memory>
#include <string>

#include "components/Resources.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace sprites {

const Color kWhite = RGB(255, 255, 255);
const Color kMesh = RGB(0, 0, 100);
const Color kBack = RGB(250, 250, 0);
// PanelPict: four state columns (intact, in line, openable, holed) by two
// arrows (horizontal, vertical).
inline Color Panel(int column, int arrow) { return RGB(40 + 50 * column, arrow == 0 ? 100 : 200, 30); }
// The white corner of every panel sprite is transparent.
constexpr int kPanelWhite = 6;
const Color kTopPlain = RGB(10, 60, 10), kTopActive = RGB(10, 160, 10);
const Color kBottomPlain = RGB(20, 70, 20), kBottomActive = RGB(20, 170, 20);
const Color kLeftPlain = RGB(30, 80, 30), kLeftActive = RGB(30, 180, 30);
const Color kRightPlain = RGB(40, 90, 40), kRightActive = RGB(40, 190, 40);
const Color kCorner = RGB(200, 0, 200);
// BonusPict, by source top 0, 32, 64, 96, 128: colours of the 8-bit palette,
// since the gauge draws at that depth.
const Color kTile[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
const Color kGauge = RGB(0x66, 0x33, 0x33);

}  // namespace sprites

class GameTestResources {
 public:
  GameTestResources() : scope_(ScopedSpecialFolder::Which::Resources, Prepared()) {}
  const TestFolder& Folder() const { return folder_; }

 private:
  static void Fill(const std::shared_ptr<Picture>& p, int x, int y, int w, int h, Color c) {
    auto g = p->Graphics();
    g->ForeColor = c;
    g->FillRect(x, y, w, h);
  }
  // A sheet of two halves, split across (the top and bottom strips) or
  // along (the side strips).
  void Strip(const char* name, bool across, Color plain, Color active) {
    auto p = across ? Picture::Create(360, 40, 32) : Picture::Create(40, 360, 32);
    Fill(p, 0, 0, p->Width(), p->Height(), plain);
    if (across) {
      Fill(p, 0, 20, 360, 20, active);
    } else {
      Fill(p, 20, 0, 20, 360, active);
    }
    SavePicture(folder_, name, p);
  }
  const std::string& Prepared() {
    using namespace sprites;
    for (const char* sound : {"SoundVolSnd", "SilenceSnd", "StartSnd", "PanelSnd", "MoveSnd", "FailSnd",
                              "CompleteSnd", "KnockSnd"}) {
      folder_.WriteFile(std::string(sound) + ".wav", SilentWav(80));
    }
    for (int number = 168; number <= 172; ++number) {
      WriteSolidPng(folder_, "cursor" + std::to_string(number) + ".png", 16, 16, RGB(number, 0, 0));
    }
    WriteSolidPng(folder_, "MeshPict.png", 400, 400, kMesh);
    WriteSolidPng(folder_, "BackPict.png", 400, 400, kBack);
    auto panels = Picture::Create(240, 120, 32);
    for (int column = 0; column < 4; ++column) {
      for (int arrow = 0; arrow < 2; ++arrow) {
        Fill(panels, 60 * column, 60 * arrow, 60, 60, Panel(column, arrow));
        Fill(panels, 60 * column, 60 * arrow, kPanelWhite, kPanelWhite, kWhite);
      }
    }
    SavePicture(folder_, "PanelPict.png", panels);
    Strip("FrameTpPict.png", true, kTopPlain, kTopActive);
    Strip("FrameBtPict.png", true, kBottomPlain, kBottomActive);
    Strip("FrameLtPict.png", false, kLeftPlain, kLeftActive);
    Strip("FrameRtPict.png", false, kRightPlain, kRightActive);
    WriteSolidPng(folder_, "FrameCnPict.png", 20, 20, kCorner);
    auto tiles = Picture::Create(32, 160, 32);
    for (int i = 0; i < 5; ++i) Fill(tiles, 0, 32 * i, 32, 32, kTile[i]);
    SavePicture(folder_, "BonusPict.png", tiles);
    return folder_.Path();
  }

  ScopedFreshResources fresh_;
  TestFolder folder_;
  ScopedSpecialFolder scope_;
};
