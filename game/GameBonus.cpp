#include "game/GameBonus.h"

#include "components/Resources.h"
#include "game/GameSounds.h"
#include "platform/Color.h"
#include "platform/Graphics.h"

namespace {
// Tiles are square, as wide as the gauge; so are the sprites of BonusPict.
constexpr int32_t TileSize = 32;
// The points one whole tile shows: BonusPict has partial tiles for 1 to 3.
constexpr int32_t PointsPerTile = 4;
// Source tops in BonusPict: the partial tiles from 0, then the whole tile
// and the reserved one.
constexpr int32_t WholeTileTop = 96;
constexpr int32_t ReservedTileTop = 128;

// A payment takes the lowest tile and lets the rest fall by its height; the
// reserved count counts tiles.
static_assert(PointsAccount::ShiftPrice == PointsPerTile, "one whole tile pays for one shift");
static_assert(PointsAccount::PaymentLift == TileSize, "a payment lifts the stack by the tile it took");
}  // namespace

GameBonus::GameBonus(Window* window) : OffscreenCanvas(window) {}

GameBonus::~GameBonus() = default;

void GameBonus::Initialize() { ItsAccount = PointsAccount{}; }

void GameBonus::PaintOffscreen() {
  if (!IsOffscreenAveil || !OffscreenGraphics) return;
  Graphics& g = *OffscreenGraphics;
  g.ForeColor = RGB(0x66, 0x33, 0x33);
  g.FillRect(0, 0, ItsWidth, ItsHeight);
  const auto tiles = BonusPict();
  const int32_t whole = ItsAccount.ItsValue / PointsPerTile;
  const int32_t part = ItsAccount.ItsValue % PointsPerTile;
  const int32_t bottom = ItsHeight - ItsAccount.ItsDisplayOffset;
  // The reserved tiles are always the lowest ones.
  for (int32_t i = 1; i <= whole; ++i) {
    g.DrawPicture(tiles, 0, bottom - TileSize * i, TileSize, TileSize, 0,
                  i <= ItsAccount.ItsReservedBonus ? ReservedTileTop : WholeTileTop, TileSize, TileSize);
  }
  if (part > 0) {
    g.DrawPicture(tiles, 0, bottom - TileSize * (whole + 1), TileSize, TileSize, 0, TileSize * (part - 1),
                  TileSize, TileSize);
  }
}

void GameBonus::GameStep() {
  int32_t& offset = ItsAccount.ItsDisplayOffset;
  if (offset > 0) {
    // Fast at first, slowing down as the stack nears its place.
    if (offset > 8) {
      offset -= 4;
    } else if (offset > 4) {
      offset -= 2;
    } else {
      offset -= 1;
    }
    if (offset <= 0) {
      offset = 0;
      QueueSound(KnockSnd(), SoundPriority::Knock);
    }
  }
  PaintOffscreen();
  RefreshPicture(false);
}

void GameBonus::AddPoint() { ItsAccount.AddPoint(); }

bool GameBonus::IsBonusAvail() { return ItsAccount.IsBonusAvail(); }

bool GameBonus::UseBonus() { return ItsAccount.UseBonus(); }

void GameBonus::ClearPoint() { ItsAccount.ClearPoint(); }

int32_t GameBonus::GetBonusRemain() { return ItsAccount.GetBonusRemain(); }

void GameBonus::ReserveAllBonus() { ItsAccount.ReserveAllBonus(); }
