#include "game/GameBonus.h"

namespace {
// The price of one shift and the points of one whole tile.
constexpr int32_t PointsPerTile = 4;
// A tile's height: a payment lifts what remains by one tile, to fall back.
constexpr int32_t TileHeight = 32;
}  // namespace

GameBonus::GameBonus(Window* window) : OffscreenCanvas(window) {}

GameBonus::~GameBonus() = default;

void GameBonus::Initialize() {
  ItsValue = 0;
  ItsDisplayOffset = 0;
  ItsReservedBonus = 0;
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
