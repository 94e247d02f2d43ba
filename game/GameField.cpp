#include "game/GameField.h"

#include <array>

#include "components/Appl.h"
#include "components/PictureFader.h"
#include "components/RandomOrder.h"
#include "components/Resources.h"
#include "game/BackPicture.h"
#include "game/GameBonus.h"
#include "game/GameSounds.h"
#include "game/Judgement.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Utilities.h"

namespace {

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

// Board geometry: cells 60 pixels wide from pixel 20, and the 20-pixel
// frame strips around them, which clicks see as the cells -1 and 6; the
// selection's frame lies 3 pixels inside the selected line's cells.
constexpr int32_t CellSize = 60;
constexpr int32_t BoardLeft = 20;
constexpr int32_t StripSize = 20;
constexpr int32_t StripLength = 360;
constexpr int32_t FarStrip = 380;
constexpr int32_t SelectionInset = 3;
constexpr int32_t SelectionPen = 2;
// Source columns of PanelPict by the panel's state; rows by its arrow.
constexpr int32_t SpriteIntact = 0;
constexpr int32_t SpriteInLine = 60;
constexpr int32_t SpriteOpenable = 120;
constexpr int32_t SpriteHoled = 180;
// How far the frame slides out per tick of a completion's result.
constexpr int32_t FrameSlide = 2;

// The four strips, plain or active (a shift can be paid), pushed out by
// `out` pixels; the active half of each sheet lies below or right of the
// plain one.
void PaintTopStrip(Graphics& g, bool active, int32_t out) {
  g.DrawPicture(FrameTpPict(), BoardLeft, -out, StripLength, StripSize, 0, active ? StripSize : 0,
                StripLength, StripSize);
}
void PaintBottomStrip(Graphics& g, bool active, int32_t out) {
  g.DrawPicture(FrameBtPict(), BoardLeft, FarStrip + out, StripLength, StripSize, 0, active ? StripSize : 0,
                StripLength, StripSize);
}
void PaintLeftStrip(Graphics& g, bool active, int32_t out) {
  g.DrawPicture(FrameLtPict(), -out, BoardLeft, StripSize, StripLength, active ? StripSize : 0, 0, StripSize,
                StripLength);
}
void PaintRightStrip(Graphics& g, bool active, int32_t out) {
  g.DrawPicture(FrameRtPict(), FarStrip + out, BoardLeft, StripSize, StripLength, active ? StripSize : 0, 0,
                StripSize, StripLength);
}
void PaintPlainFrame(Graphics& g, int32_t out) {
  PaintTopStrip(g, false, out);
  PaintBottomStrip(g, false, out);
  PaintLeftStrip(g, false, out);
  PaintRightStrip(g, false, out);
}
void PaintCorners(Graphics& g, int32_t out) {
  const auto corner = FrameCnPict();
  g.DrawPicture(corner, -out, -out);
  g.DrawPicture(corner, FarStrip + out, -out);
  g.DrawPicture(corner, -out, FarStrip + out);
  g.DrawPicture(corner, FarStrip + out, FarStrip + out);
}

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
  ItsRandomOrder = std::make_shared<RandomOrder>(Board::PanelCount);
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
  // A picture named on the command line or dropped on the window, parked
  // until the board could take it.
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

void GameField::PaintOffscreen() {
  if (!IsOffscreenAveil || !OffscreenGraphics) return;
  Graphics& g = *OffscreenGraphics;
  g.DrawPicture(MeshPict(), 0, 0);
  // Drawing the fader also advances its fade.
  if (ItsPictureFader) ItsPictureFader->DrawPicture(g, 0, 0);

  if (ItsGamePhase == GamePhasePlaying || ItsGamePhase == GamePhaseEnding) {
    PaintPanels(true);
    const int32_t length = StripLength - 2 * SelectionInset;
    const int32_t breadth = CellSize - 2 * SelectionInset;
    g.ForeColor = RGB(255, 0, 0);
    g.PenWidth = SelectionPen;
    g.PenHeight = SelectionPen;
    if (ItsBoard.ItsCurrentD == ArrowHorizontal) {
      g.DrawRect(BoardLeft + SelectionInset, BoardLeft + CellSize * ItsBoard.ItsCurrentY + SelectionInset,
                 length, breadth);
    } else {
      g.DrawRect(BoardLeft + CellSize * ItsBoard.ItsCurrentX + SelectionInset, BoardLeft + SelectionInset,
                 breadth, length);
    }
    // The strips that shift lines across the selection show whether a
    // shift can be paid.
    const bool active = ItsGameBonus && ItsGameBonus->IsBonusAvail();
    if (ItsBoard.ItsCurrentD == ArrowHorizontal) {
      PaintTopStrip(g, active, 0);
      PaintBottomStrip(g, active, 0);
      PaintLeftStrip(g, false, 0);
      PaintRightStrip(g, false, 0);
    } else {
      PaintLeftStrip(g, active, 0);
      PaintRightStrip(g, active, 0);
      PaintTopStrip(g, false, 0);
      PaintBottomStrip(g, false, 0);
    }
    PaintCorners(g, 0);
  } else if (ItsGameStatus != GameStatusComplete) {
    PaintPanels(false);
    PaintPlainFrame(g, 0);
    PaintCorners(g, 0);
  } else if (ItsGamePhase == GamePhaseResult) {
    // A completed board: the panels are gone and the frame slides away.
    const int32_t out = FrameSlide * ItsSubPhase;
    PaintPlainFrame(g, out);
    PaintCorners(g, out);
  }
  // Otherwise the completed picture stays alone until the next reset.
}

void GameField::PaintPanels(bool play) {
  Graphics& g = *OffscreenGraphics;
  const auto panels = PanelPict();
  for (int32_t y = 0; y < BoardSize; ++y) {
    for (int32_t x = 0; x < BoardSize; ++x) {
      int32_t column = SpriteIntact;
      if (ItsBoard.IsHoled(x, y)) {
        column = SpriteHoled;
      } else if (play && ItsBoard.InSelectedLine(x, y)) {
        // Shown openable exactly where a click would open it.
        column = ItsBoard.IsOpenable(x, y) ? SpriteOpenable : SpriteInLine;
      }
      g.DrawPicture(panels, BoardLeft + CellSize * x, BoardLeft + CellSize * y, CellSize, CellSize, column,
                    CellSize * ItsBoard.Arrow(x, y), CellSize, CellSize);
    }
  }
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
  switch (Judge(ItsBoard, ItsGameBonus ? &ItsGameBonus->RefAccount() : nullptr, ItsTestLevel)) {
    case Verdict::Playing:
      return false;
    case Verdict::Complete:
      ItsGameStatus = GameStatusComplete;
      return true;
    case Verdict::DeadEnd:
      // The gauge shows the tiles left as forfeited.
      if (ItsGameBonus) ItsGameBonus->ReserveAllBonus();
      ItsGameStatus = GameStatusFailed;
      return true;
  }
  return false;
}

void GameField::SetGameBonus(std::shared_ptr<GameBonus> bonus) { ItsGameBonus = std::move(bonus); }

bool GameField::SetBackPictureName(const std::string& name) {
  return TakeBackChoice() && ItsBackPicture->SetPictureName(name);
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
