#include "game/GameField.h"

#include <algorithm>
#include <cmath>

#include "components/Appl.h"
#include "components/PictureFader.h"
#include "components/RandomOrder.h"
#include "components/Resources.h"
#include "components/SoundPlayer.h"
#include "game/BackPicture.h"
#include "game/GameBonus.h"
#include "platform/Utilities.h"

namespace {

constexpr int32_t MoveSoundPriority = 8;
// Cells are 60 pixels wide from pixel 20; the 20-pixel frame strips around
// them are the cells -1 and 6.
constexpr int32_t CellSize = 60;
// No real distance reaches this: no panel anywhere can be brought in.
constexpr int32_t NoPanelNeed = 99;

void QueueSound(const std::shared_ptr<Sound>& sound) {
  Appl* app = App();
  if (app != nullptr && app->ItsSoundPlayer) app->ItsSoundPlayer->PushQueue(sound, MoveSoundPriority);
}

// One axis of a click: the cell and the offset inside it, in the wrapping
// signed 32-bit arithmetic of a truncating div and mod.
void MapAxis(int32_t p, int32_t& cell, int32_t& offset) {
  const auto shifted = static_cast<int32_t>(static_cast<uint32_t>(p) + 580u);
  cell = shifted / CellSize - 10;
  offset = shifted % CellSize;
}

int32_t CyclicDistance(int32_t a, int32_t b) {
  return std::min((a - b + 6) % 6, (b - a + 6) % 6);
}

}  // namespace

GameField::GameField(Window* window) : OffscreenCanvas(window) {}

GameField::~GameField() = default;

void GameField::Initialize() {
  ItsBackPicture = std::make_shared<BackPicture>();
  ItsBackPicture1 = ItsBackPicture->GetPicture();
  ItsRandomOrder = std::make_shared<RandomOrder>(36);
  GameReset();
  ItsTestLevel = 1;
  ItsGamePhase = GamePhaseInitial;
  ItsSubPhase = 0;
}

bool GameField::Event_MouseDown(int x, int y) {
  MouseClick(x, y);
  return false;
}

void GameField::GameStart() {
  if (ItsGamePhase == GamePhaseReady && ItsSubPhase == 0) ItsSubPhase = 1;
}

bool GameField::IsGameReady() { return ItsGamePhase == GamePhaseReady && ItsSubPhase == 0; }

void GameField::GameMake() {
  ItsRandomOrder->Shuffle();
  for (int32_t y = 0; y < BoardSize; ++y) {
    for (int32_t x = 0; x < BoardSize; ++x) {
      ItsGameTable[x][y][LayerArrow] = ItsRandomOrder->GetOrder(6 * y + x) % 2;
      ItsGameTable[x][y][LayerHole] = 0;
    }
  }
  ItsCurrentX = static_cast<int32_t>(std::floor(Rnd() * 900)) % 6;
  ItsCurrentY = static_cast<int32_t>(std::floor(Rnd() * 900)) % 6;
  ItsCurrentD = ItsGameTable[ItsCurrentX][ItsCurrentY][LayerArrow];
  ItsGameStatus = GameStatusNone;
}

void GameField::MouseClick(int32_t x, int32_t y) {
  if (ItsGamePhase != GamePhasePlaying || ItsSubPhase != 0) return;

  int32_t cx, ox, cy, oy;
  MapAxis(x, cx, ox);
  MapAxis(y, cy, oy);
  // The two pixels at each edge of a cell never count.
  if (!(1 < ox && ox < 58 && 1 < oy && oy < 58)) return;

  auto onBoard = [](int32_t c) { return 0 <= c && c < BoardSize; };

  if (onBoard(cx) && onBoard(cy)) {
    auto& panel = ItsGameTable[cx][cy];
    if (panel[LayerHole] != 0) return;
    if (ItsCurrentD == ArrowHorizontal) {
      if (cy != ItsCurrentY || panel[LayerArrow] != ArrowHorizontal) return;
      ItsCurrentX = cx;
    } else {
      if (cx != ItsCurrentX || panel[LayerArrow] != ArrowVertical) return;
      ItsCurrentY = cy;
    }
    QueueSound(PanelSnd());
    panel[LayerHole] = 1;
    ItsCurrentD = (ItsCurrentD + 1) % 2;
    ItsSubPhase = 1;
    return;
  }

  if (!ItsGameBonus || !ItsGameBonus->IsBonusAvail()) return;

  // Which line moves, and which way: a click pushes the line away from the
  // strip clicked. Only the strips across the selected direction work.
  enum class Shift { None, ColumnDown, ColumnUp, RowRight, RowLeft } shift = Shift::None;
  if (ItsCurrentD == ArrowHorizontal) {
    if (onBoard(cx) && cy == -1) shift = Shift::ColumnDown;
    if (onBoard(cx) && cy == BoardSize) shift = Shift::ColumnUp;
  } else {
    if (onBoard(cy) && cx == -1) shift = Shift::RowRight;
    if (onBoard(cy) && cx == BoardSize) shift = Shift::RowLeft;
  }
  if (shift == Shift::None) return;
  if (!ItsGameBonus->UseBonus()) return;

  auto& t = ItsGameTable;
  switch (shift) {
    case Shift::ColumnDown: {
      const auto saved = t[cx][5];
      for (int32_t row = 5; row >= 1; --row) t[cx][row] = t[cx][row - 1];
      t[cx][0] = saved;
      break;
    }
    case Shift::ColumnUp: {
      const auto saved = t[cx][0];
      for (int32_t row = 0; row <= 4; ++row) t[cx][row] = t[cx][row + 1];
      t[cx][5] = saved;
      break;
    }
    case Shift::RowRight: {
      const auto saved = t[5][cy];
      for (int32_t col = 5; col >= 1; --col) t[col][cy] = t[col - 1][cy];
      t[0][cy] = saved;
      break;
    }
    case Shift::RowLeft: {
      const auto saved = t[0][cy];
      for (int32_t col = 0; col <= 4; ++col) t[col][cy] = t[col + 1][cy];
      t[5][cy] = saved;
      break;
    }
    case Shift::None:
      break;
  }
  QueueSound(MoveSnd());
  ItsSubPhase = 2;
}

bool GameField::GameTest() {
  int32_t count = 0;
  int32_t need = NoPanelNeed;
  for (int32_t y = 0; y < BoardSize; ++y) {
    for (int32_t x = 0; x < BoardSize; ++x) {
      if (ItsGameTable[x][y][LayerHole] != 0) continue;
      count += 1;
      const int32_t arrow = ItsGameTable[x][y][LayerArrow];
      if (ItsCurrentD == 0) {
        if (arrow == ArrowHorizontal) need = std::min(need, CyclicDistance(y, ItsCurrentY));
      } else {
        if (arrow == ArrowVertical) need = std::min(need, CyclicDistance(x, ItsCurrentX));
      }
    }
  }

  if (count == 0) {
    ItsGameStatus = GameStatusComplete;
    return true;
  }
  if (need == 0) return false;

  if (!ItsGameBonus) {
    ItsGameStatus = GameStatusFailed;
    return true;
  }
  const bool deadEnd = ItsTestLevel > 0 ? ItsGameBonus->GetBonusRemain() < need
                                        : !ItsGameBonus->IsBonusAvail();
  if (!deadEnd) return false;
  ItsGameBonus->ReserveAllBonus();
  ItsGameStatus = GameStatusFailed;
  return true;
}

void GameField::SetGameBonus(std::shared_ptr<GameBonus> bonus) { ItsGameBonus = std::move(bonus); }

void GameField::SetBackPictureName(const std::string& name) {
  if (TakeBackChoice()) ItsBackPicture->SetPictureName(name);
}

void GameField::SetBackPictureFile(const std::shared_ptr<FolderItem>& file) {
  if (TakeBackChoice()) ItsBackPicture->SetPictureFile(file);
}

bool GameField::TakeBackChoice() {
  if (!ItsBackPicture) return false;
  if (ItsGamePhase == GamePhaseInitial) return true;
  if (ItsGamePhase != GamePhaseReady) return false;
  // A finished board is cleared along with its points.
  GameReset();
  return true;
}

bool GameField::IsGameInitial() { return ItsGamePhase < GamePhaseReady; }

int32_t GameField::TestBackPicture(const std::shared_ptr<Picture>& picture) {
  if (!ItsBackPicture) return BackPicture::PictureKindOrdinary;
  return ItsBackPicture->TestPicture(picture);
}

void GameField::StampBackPicture(const std::shared_ptr<Picture>& picture, int32_t mode) {
  if (ItsBackPicture) ItsBackPicture->StampPicture(picture, mode);
}

void GameField::SetTestLevel(int32_t level) { ItsTestLevel = level; }

int32_t GameField::RefTestLevel() { return ItsTestLevel; }

void GameField::GameReset() {
  for (int32_t x = 0; x < BoardSize; ++x) {
    for (int32_t y = 0; y < BoardSize; ++y) {
      ItsGameTable[x][y][LayerArrow] = (x + y) % 2;
      ItsGameTable[x][y][LayerHole] = 0;
    }
  }
  ItsGameStatus = GameStatusNone;
  if (ItsGameBonus) ItsGameBonus->ClearPoint();
}

void GameField::GameAlt() {
  for (auto& column : ItsGameTable) {
    for (auto& panel : column) panel[LayerArrow] = (panel[LayerArrow] + 1) % 2;
  }
}

bool GameField::TestBackPictureName(const std::string& name) {
  return ItsBackPicture && ItsBackPicture->TestPictureName(name);
}
