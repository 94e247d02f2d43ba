#include "game/GameField.h"

#include <array>

#include "components/Appl.h"
#include "components/PictureFader.h"
#include "components/RandomOrder.h"
#include "components/Resources.h"
#include "game/BackPicture.h"
#include "game/GameBonus.h"
#include "game/GameSounds.h"
#include "platform/FolderItem.h"
#include "platform/MouseCursor.h"
#include "platform/Utilities.h"

namespace {

// Cells are 60 pixels wide from pixel 20; the 20-pixel frame strips around
// them are the cells -1 and 6.
constexpr int32_t CellSize = 60;

// The opacity the background shows at during a game, and the rate at which
// it fades in whole once the game is complete.
constexpr double BackgroundFade = 0.4;
constexpr double CompletionFadeRate = 0.05;
// Ticks counted in the warm-up, the pause before the result and the result.
constexpr int32_t WarmUpLast = 3;
constexpr int32_t PauseLast = 2;
constexpr int32_t ResultLast = 10;
// A dead end's result starts late, so it shows for fewer ticks.
constexpr int32_t DeadEndResultFirst = 5;

// Shown over every window, the board included, while set.
void SetApplicationCursor(std::shared_ptr<MouseCursor> cursor) {
  if (Appl* app = App()) app->SetMouseCursor(std::move(cursor));
}

// One axis of a click: the cell and the offset inside it, in the wrapping
// signed 32-bit arithmetic of a truncating div and mod.
void MapAxis(int32_t p, int32_t& cell, int32_t& offset) {
  const auto shifted = static_cast<int32_t>(static_cast<uint32_t>(p) + 580u);
  cell = shifted / CellSize - 10;
  offset = shifted % CellSize;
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

void GameField::GameStep() {
  switch (ItsGamePhase) {
    case GamePhaseInitial: StepWarmUp(); break;
    case GamePhaseReady: StepReady(); break;
    case GamePhaseStarting: StepStarting(); break;
    case GamePhasePlaying: StepPlaying(); break;
    case GamePhaseEnding: StepEnding(); break;
    case GamePhaseResult: StepResult(); break;
    default: break;
  }
  PaintOffscreen();
  RefreshPicture(false);
}

void GameField::StepWarmUp() {
  if (ItsSubPhase < WarmUpLast) {
    ItsSubPhase += 1;
    return;
  }
  ItsGamePhase = GamePhaseReady;
  ItsSubPhase = 0;
  ButtonUpdate.Raise();
}

void GameField::StepReady() {
  if (ItsSubPhase == 1) {
    // Still ready with a start pending: the owner sees IsGameReady false.
    ButtonUpdate.Raise();
    ItsGamePhase = GamePhaseStarting;
    ItsSubPhase = 0;
    return;
  }
  // A picture opened from the Finder, parked until the board could take it.
  Appl* app = App();
  if (app == nullptr || !app->ItsRequestedFile) return;
  const auto file = app->ItsRequestedFile;
  SetBackPictureFile(file);
  app->ItsRequestedFile = nullptr;
}

void GameField::StepStarting() {
  switch (ItsSubPhase) {
    case 0:
      SetApplicationCursor(StartCursor());
      GameReset();
      break;
    case 1:
      // The model renders this game's picture first: the fader copies it.
      if (ItsBackPicture) ItsBackPicture->GameStart();
      ItsPictureFader = std::make_shared<PictureFader>(ItsBackPicture1, BackgroundFade,
                                                       PictureFader::MaskModeNone, nullptr);
      break;
    case 6:
      GameMake();
      SetMouseCursor(PointCursor());
      SetApplicationCursor(nullptr);
      QueueSound(StartSnd(), SoundPriority::Result);
      // The first tick of play runs the test, which finds the start panel
      // openable.
      ItsGamePhase = GamePhasePlaying;
      ItsSubPhase = 2;
      return;
    default:
      GameAlt();
      break;
  }
  ItsSubPhase += 1;
}

void GameField::StepPlaying() {
  if (ItsSubPhase == 1) {
    if (ItsGameBonus) ItsGameBonus->AddPoint();
    ItsSubPhase = 2;
  } else if (ItsSubPhase == 2) {
    if (GameTest()) ItsGamePhase = GamePhaseEnding;
    ItsSubPhase = 0;
  }
}

void GameField::StepEnding() {
  if (ItsSubPhase < PauseLast) {
    ItsSubPhase += 1;
    return;
  }
  if (ItsGameStatus == GameStatusComplete) {
    QueueSound(CompleteSnd(), SoundPriority::Result);
    if (ItsPictureFader) ItsPictureFader->SetFadeRate(CompletionFadeRate);
    // A group offers another picture at the next start.
    if (ItsBackPicture) ItsBackPicture->GameClear();
    SetApplicationCursor(HappyCursor());
    ItsSubPhase = 0;
  } else {
    QueueSound(FailSnd(), SoundPriority::Result);
    SetApplicationCursor(SadCursor());
    ItsSubPhase = DeadEndResultFirst;
  }
  SetMouseCursor(nullptr);
  ItsGamePhase = GamePhaseResult;
}

void GameField::StepResult() {
  if (ItsSubPhase < ResultLast) {
    ItsSubPhase += 1;
    return;
  }
  SetApplicationCursor(nullptr);
  ItsGamePhase = GamePhaseReady;
  ItsSubPhase = 0;
  ButtonUpdate.Raise();
}

void GameField::GameStart() {
  if (ItsGamePhase == GamePhaseReady && ItsSubPhase == 0) ItsSubPhase = 1;
}

bool GameField::IsGameReady() { return ItsGamePhase == GamePhaseReady && ItsSubPhase == 0; }

void GameField::GameMake() {
  ItsRandomOrder->Shuffle();
  std::array<int32_t, Board::PanelCount> order;
  for (int32_t i = 0; i < Board::PanelCount; ++i) order[i] = ItsRandomOrder->GetOrder(i);
  // The column's draw comes before the row's.
  const double drawX = Rnd();
  const double drawY = Rnd();
  ItsBoard.Deal(order, drawX, drawY);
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
    if (!ItsBoard.OpenHole(cx, cy)) return;
    QueueSound(PanelSnd(), SoundPriority::Move);
    ItsSubPhase = 1;
    return;
  }

  if (!ItsGameBonus || !ItsGameBonus->IsBonusAvail()) return;
  int32_t line, step;
  if (!ItsBoard.ShiftForStrip(cx, cy, line, step)) return;
  // The four points are paid before the panels move.
  if (!ItsGameBonus->UseBonus()) return;
  ItsBoard.Shift(line, step);
  QueueSound(MoveSnd(), SoundPriority::Move);
  ItsSubPhase = 2;
}

bool GameField::GameTest() {
  if (ItsBoard.IntactCount() == 0) {
    ItsGameStatus = GameStatusComplete;
    return true;
  }
  const int32_t need = ItsBoard.ShiftNeed();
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
  ItsBoard.Reset();
  ItsGameStatus = GameStatusNone;
  if (ItsGameBonus) ItsGameBonus->ClearPoint();
}

void GameField::GameAlt() { ItsBoard.Flip(); }

bool GameField::TestBackPictureName(const std::string& name) {
  return ItsBackPicture && ItsBackPicture->TestPictureName(name);
}
