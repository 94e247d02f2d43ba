/*
 * Keeps the board's background in ItsBasePicture and decides which picture goes there.
 * SetPictureName and SetPictureFile only fill the candidate list and mark a change; GameStart
 * picks a candidate and renders it through SetPicture. GameClear lets the next start move on to
 * another candidate. TestPicture and StampPicture read and write the same row of black and white
 * squares, and SetPicture undoes the tile order that MixTiles makes. Both stamp methods share
 * ItsSignPicture as a scratch surface, so each one clears it first.
 */
#include "game/BackPicture.h"

#include "components/Resources.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Utilities.h"

namespace {

// The 400-pixel row holds 50 squares. The sign fills squares 0 to 31, squares 32 and 33 stay
// white, and the 16 mode bits fill squares 34 to 49.
constexpr int SquareSize = 8;
constexpr int SignSquares = 32;
constexpr int ModeFirstSquare = 34;
constexpr int ModeBits = 16;
constexpr int TileSize = 16;
constexpr int TilesPerRow = BackPicture::BackSize / TileSize;  // 25
constexpr int TileCount = TilesPerRow * TilesPerRow;           // 625
constexpr int FileArreyGrowth = 16;

// The position a tile takes in a tile-mixed image.
int MixedPosition(int n) { return static_cast<int>((static_cast<int64_t>(n) * TileMixMultiplier) % TileCount); }

// A fresh pick in 0..999. Clamped so that a misbehaving random source can
// never index outside the candidates.
int32_t Pick() {
  int32_t r = static_cast<int32_t>(Rnd() * 1000.0);
  if (r < 0) r = 0;
  if (r > 999) r = 999;
  return r;
}

}  // namespace

BackPicture::BackPicture() {
  // The sign bits and the scratch picture must be ready before SetPicture below, because it calls
  // TestPicture, which uses both.
  MakeSignArrey(BackPictureSignature);
  ItsSignPicture = Picture::Create(BackSize, SquareSize, 32);
  ItsSignPicture->Graphics()->UseOldRenderer = true;
  ItsBasePicture = Picture::Create(BackSize, BackSize, 32);
  SetPicture(nullptr);
  ItsFileArrey.resize(FileArreyGrowth);
  ItsPictureName = "";
  ItsPictureFile = nullptr;
  ItsFileCount = 0;
  ItsFileCurrent = -1;
  ItsPictureStatus = PictureStatusInUse;
}

void BackPicture::SetPicture(const std::shared_ptr<Picture>& picture) {
  // A null picture stands for the standard background.
  std::shared_ptr<Picture> source = picture ? picture : BackPict();
  if (!source || !ItsBasePicture) return;
  const int32_t kind = TestPicture(source);
  auto g = ItsBasePicture->Graphics();
  // A source with transparent parts must not show the previous picture.
  g->ForeColor = RGB(255, 255, 255);
  g->FillRect(0, 0, BackSize, BackSize);

  if (kind < 0) {
    // An odd mode marks a tile-mixed image; an even one is stored plain.
    DrawSourceSquare(*g, source, kind);
  } else if (kind % 2 == 1) {
    // Tile n on screen comes from stored tile q, the same mapping MixTiles writes with, so no
    // inverse is needed. Tile 26 lands at column 1, row 1, pixel (16, 16). Each tile has its own q
    // only while the multiplier is not divisible by 5, since 625 is 5 to the fourth power.
    for (int n = 0; n < TileCount; ++n) {
      const int q = MixedPosition(n);
      g->DrawPicture(source, TileSize * (n % TilesPerRow), TileSize * (n / TilesPerRow), TileSize,
                     TileSize, TileSize * (q % TilesPerRow), ImageTop + TileSize * (q / TilesPerRow),
                     TileSize, TileSize);
    }
  } else {
    g->DrawPicture(source, 0, 0, BackSize, BackSize, 0, ImageTop, BackSize, BackSize);
  }
}

void BackPicture::DrawSourceSquare(Graphics& g, const std::shared_ptr<Picture>& source, int32_t kind) {
  if (!source) return;
  if (kind == PictureKindOrdinary) {
    const int w = source->Width();
    const int h = source->Height();
    // Cuts the centred square of the shorter side and scales it: 600 x 400 gives sx 100 and side
    // 400, while 300 x 500 gives sy 100 and side 300.
    int sx = 0, sy = 0, side = w;
    if (h > w) {
      sy = (h - w) / 2;
    } else if (w > h) {
      sx = (w - h) / 2;
      side = h;
    }
    g.DrawPicture(source, 0, 0, BackSize, BackSize, sx, sy, side, side);
  } else if (kind == PictureKindExact) {
    g.DrawPicture(source, 0, 0);
  }
}

std::shared_ptr<Picture> BackPicture::GetPicture() const { return ItsBasePicture; }

std::shared_ptr<FolderItem> BackPicture::PictsFolder() {
  auto application = GetFolderItem("");
  if (!application) return nullptr;
  auto picts = application->Child("picts");
  if (!picts || !picts->Exists() || !picts->Directory()) return nullptr;
  return picts;
}

void BackPicture::AddFile(const std::shared_ptr<FolderItem>& file) {
  // ItsFileCount, not the array size, is the length of the list, so setting it to 0 empties the
  // list. With 16 slots full, the array grows to 33.
  if (ItsFileCount > static_cast<int32_t>(ItsFileArrey.size()) - 1) {
    ItsFileArrey.resize(static_cast<size_t>(ItsFileCount) + FileArreyGrowth + 1);
  }
  ItsFileArrey[ItsFileCount] = file;
  ++ItsFileCount;
}

bool BackPicture::SetPictureName(const std::string& name) {
  if (name.empty()) {
    ItsPictureName = "";
    ItsPictureFile = nullptr;
    ItsFileCount = 0;
    ItsPictureStatus = PictureStatusChanged;
    return true;
  }
  // Each refusal from here on returns before any member changes, so the earlier choice stays in
  // force.
  auto picts = PictsFolder();
  if (!picts) return false;
  // Child refuses separators, "." and "..": a stored name stays inside "picts".
  auto item = picts->Child(name);
  if (!item || !item->Exists()) return false;

  if (item->Directory()) {
    const int count = item->Count();
    if (count == 0) return false;
    ItsPictureName = name;
    ItsPictureFile = nullptr;
    ItsFileCount = 0;
    // Items are numbered from 1. If none passes IsGroupFile, the list stays empty and GameStart
    // shows the standard picture.
    for (int i = 1; i <= count; ++i) {
      auto file = item->Item(i);
      if (file && IsGroupFile(*file)) AddFile(file);
    }
    ItsPictureStatus = PictureStatusChanged;
    return true;
  }

  ItsPictureName = name;
  ItsPictureFile = nullptr;
  ItsFileCount = 0;
  AddFile(item);
  ItsPictureStatus = PictureStatusChanged;
  return true;
}

void BackPicture::SetPictureFile(const std::shared_ptr<FolderItem>& file) {
  ItsPictureFile = file;
  ItsPictureName = "";
  ItsFileCount = 0;
  AddFile(file);
  ItsPictureStatus = PictureStatusChanged;
}

void BackPicture::GameClear() {
  // A pending change is left alone, so GameStart still treats it as a new choice.
  if (ItsPictureStatus == PictureStatusInUse) ItsPictureStatus = PictureStatusCleared;
}

void BackPicture::RenderCurrentFile() {
  // Needs ItsFileCurrent to be a valid index; GameStart sets it just before each call.
  const auto& file = ItsFileArrey[ItsFileCurrent];
  std::shared_ptr<Picture> picture = file ? Picture::Open(file) : nullptr;
  if (picture) {
    SetPicture(picture);
  } else if (auto oops = OopsPict()) {
    SetPicture(oops);
  }
  // Neither: the buffer keeps what it shows.
}

void BackPicture::GameStart() {
  if (ItsPictureStatus == PictureStatusChanged) {
    if (ItsFileCount > 0) {
      ItsFileCurrent = Pick() % ItsFileCount;
      RenderCurrentFile();
    } else {
      ItsFileCurrent = -1;
      SetPicture(nullptr);
    }
  } else if (ItsPictureStatus == PictureStatusCleared) {
    if (ItsFileCount > 1) {
      // Steps 1 to count - 1 places on, so the same index never comes twice running. With 5 files,
      // current 2 and a pick of 7, the step is 1 + 7 % 4 = 4, and 6 % 5 gives 1. The test for more
      // than one file also prevents a division by zero.
      ItsFileCurrent = (ItsFileCurrent + 1 + Pick() % (ItsFileCount - 1)) % ItsFileCount;
      RenderCurrentFile();
    }
  }
  // Another start without GameClear or a new choice keeps the same picture.
  ItsPictureStatus = PictureStatusInUse;
}

void BackPicture::MakeSignArrey(const std::string& text) {
  for (int c = 0; c < 4; ++c) {
    int b = c < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[c]) : 0;
    // Fills from the lowest bit backwards, so the highest bit comes first: the letter A, 65, sets
    // entries 1 and 7 of its eight. Missing characters count as 0.
    for (int k = 7; k >= 0; --k) {
      ItsSignArrey[8 * c + k] = b % 2;
      b /= 2;
    }
  }
}

int32_t BackPicture::TestPicture(const std::shared_ptr<Picture>& picture) {
  if (!picture) return PictureKindOrdinary;
  if (picture->Width() != BackSize) return PictureKindOrdinary;
  if (picture->Height() == BackSize) return PictureKindExact;
  if (picture->Height() != ConvertedHeight) return PictureKindOrdinary;

  auto g = ItsSignPicture->Graphics();
  // White first: a stamp row with transparent parts reads the same every time.
  g->ForeColor = RGB(255, 255, 255);
  g->FillRect(0, 0, BackSize, SquareSize);
  g->DrawPicture(picture, 0, 0, BackSize, SquareSize, 0, 0, BackSize, SquareSize);

  int32_t result = 0;
  for (int s = 0; s < SignSquares; ++s) {
    // Samples near the middle of each square, away from its edges: square 3 is read at x 28. Greys
    // between 0.1 and 0.9 fit neither bit and spoil the sign.
    const double v = g->Pixel(SquareSize * s + 4, 4).Value();
    if ((ItsSignArrey[s] == 1 && v > 0.1) || (ItsSignArrey[s] == 0 && v < 0.9)) {
      result = PictureKindOrdinary;
    }
  }
  if (result == 0) {
    // Reads the mode with its highest bit first, so a black square 49 alone gives 1. The test at
    // 0.5 accepts any shade here.
    for (int k = 0; k < ModeBits; ++k) {
      result *= 2;
      if (g->Pixel(SquareSize * (ModeFirstSquare + k) + 4, 4).Value() < 0.5) result += 1;
    }
  }
  return result;
}

void BackPicture::StampPicture(const std::shared_ptr<Picture>& picture, int32_t mode) {
  if (!picture) return;
  auto g = ItsSignPicture->Graphics();
  g->ForeColor = RGB(255, 255, 255);
  g->FillRect(0, 0, BackSize, SquareSize);
  g->ForeColor = RGB(0, 0, 0);
  for (int s = 0; s < SignSquares; ++s) {
    if (ItsSignArrey[s] > 0) g->FillRect(SquareSize * s, 0, SquareSize, SquareSize);
  }
  if (mode > 0) {
    for (int k = 0; k < ModeBits; ++k) {
      // Works from the lowest bit at square 49 leftwards, matching how TestPicture reads: mode 5
      // blackens squares 49 and 47.
      if (mode % 2 == 1) g->FillRect(SquareSize * (49 - k), 0, SquareSize, SquareSize);
      mode /= 2;
    }
  }
  picture->Graphics()->DrawPicture(ItsSignPicture, 0, 0);
}

bool BackPicture::TestPictureName(const std::string& name) {
  if (name.empty()) return false;
  auto picts = PictsFolder();
  if (!picts) return false;
  auto item = picts->Child(name);
  return item && item->Exists() && item->Directory();
}

bool BackPicture::IsGroupFile(const FolderItem& item) {
  return item.Exists() && item.Visible() && !item.Directory();
}

int32_t BackPicture::GetGroupFileCount(const FolderItem& group) {
  int32_t files = 0;
  const int count = group.Count();
  for (int i = 1; i <= count; ++i) {
    auto item = group.Item(i);
    if (item && IsGroupFile(*item)) ++files;
  }
  return files;
}

int32_t BackPicture::GetGroupFileCount(const std::string& name) {
  if (name.empty()) return 0;
  auto picts = PictsFolder();
  auto group = picts ? picts->Child(name) : nullptr;
  if (!group || !group->Directory()) return 0;
  return GetGroupFileCount(*group);
}

void BackPicture::MixTiles(const std::shared_ptr<Picture>& source400,
                           const std::shared_ptr<Picture>& destination432) {
  if (!source400 || !destination432) return;
  auto g = destination432->Graphics();
  // Tiles must land on exact pixels whatever the writer's surface is set to.
  const bool oldRenderer = g->UseOldRenderer;
  g->UseOldRenderer = true;
  for (int n = 0; n < TileCount; ++n) {
    const int q = MixedPosition(n);
    g->DrawPicture(source400, TileSize * (q % TilesPerRow), ImageTop + TileSize * (q / TilesPerRow),
                   TileSize, TileSize, TileSize * (n % TilesPerRow), TileSize * (n / TilesPerRow),
                   TileSize, TileSize);
  }
  g->UseOldRenderer = oldRenderer;
}
