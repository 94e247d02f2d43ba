#include "game/GameBonus.h"

#include "components/Resources.h"
#include "game/GameSounds.h"
#include "platform/Color.h"
#include "platform/Graphics.h"

namespace {
// The price of one shift and the points of one whole tile.
constexpr int32_t PointsPerTile = 4;
// A tile's height: a payment lifts what remains by one tile, to fall back.
constexpr int32_t TileHeight = 32;
// Source tops in BonusPict: the partial tiles of 1 to 3 points from 0, then
// the whole tile and the reserved one.
constexpr int32_t WholeTileTop = 96;
constexpr int32_t ReservedTileTop = 128;
}  // namespace

GameBonus::GameBonus(Window* window) : OffscreenCanvas(window) {}

GameBonus::~GameBonus() = default;

void GameBonus::Initialize() {
  ItsValue = 0;
  ItsDisplayOffset = 0;
  ItsReservedBonus = 0;
}

void GameBonus::PaintOffscreen() {
  if (!IsOffscreenAveil || !OffscreenGraphics) return;
  Graphics& g = *OffscreenGraphics;
  g.ForeColor = RGB(0x66, 0x33, 0x33);
  g.FillRect(0, 0, ItsWidth, ItsHeight);
  const auto tiles = BonusPict();
  const int32_t whole = ItsValue / PointsPerTile;
  const int32_t part = ItsValue % PointsPerTile;
  const int32_t bottom = ItsHeight - ItsDisplayOffset;
  // The reserved tiles are always the lowest ones.
  for (int32_t i = 1; i <= whole; ++i) {
    g.DrawPicture(tiles, 0, bottom - TileHeight * i, TileHeight, TileHeight, 0,
                  i <= ItsReservedBonus ? ReservedTileTop : WholeTileTop, TileHeight, TileHeight);
  }
  if (part > 0) {
    g.DrawPicture(tiles, 0, bottom - TileHeight * (whole + 1), TileHeight, TileHeight, 0, TileHeight * (part - 1),
                  TileHeight, TileHeight);
  }
}

void GameBonus::GameStep() {
  if (ItsDisplayOffset > 0) {
    // Fast at first, slowing down as the stack nears its place.
    if (ItsDisplayOffset > 8) {
      ItsDisplayOffset -= 4;
    } else if (ItsDisplayOffset > 4) {
      ItsDisplayOffset -= 2;
    } else {
      ItsDisplayOffset -= 1;
    }
    if (ItsDisplayOffset <= 0) {
      ItsDisplayOffset = 0;
      QueueSound(KnockSnd(), SoundPriority::Knock);
    }
  }
  PaintOffscreen();
  RefreshPicture(false);
}

void GameBonus::AddPoint() { ItsValue += 1; }

bool GameBonus::IsBonusAvail() { return ItsValue >= PointsPerTile; }

bool GameBonus::UseBonus() {
  if (ItsValue < PointsPerTile) return false;
  ItsValue -= PointsPerTile;
  // The tile paid with is the lowest, so a reserved one goes first.
  if (ItsReservedBonus > 0) ItsReservedBonus -= 1;
  if (ItsValue > 0) {
    ItsDisplayOffset += TileHeight;
  } else {
    // An empty gauge has nothing left to fall.
    ItsDisplayOffset = 0;
  }
  return true;
}

void GameBonus::ClearPoint() {
  ItsValue = 0;
  ItsReservedBonus = 0;
}

int32_t GameBonus::GetBonusRemain() { return ItsValue / PointsPerTile; }

void GameBonus::ReserveAllBonus() { ItsReservedBonus = ItsValue / PointsPerTile; }
