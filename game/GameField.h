#pragma once
// The board control: it holds the board and its rules (Board), maps clicks
// to cells, runs the game one step per tick, pays for shifts from the points
// gauge, ends the game as the judgement (Judgement) says, plays the sounds
// and sets the cursors of each stage, draws the board, and owns the
// background picture model.
//
// A click makes its hole or paid shift at once and marks the sub-phase; the
// following ticks add the point and run the test, and clicks that come
// before the test has run are ignored. A start request only marks the
// sub-phase, and the next tick takes it up.
#include <cstdint>
#include <memory>
#include <string>

#include "components/OffscreenCanvas.h"
#include "game/Board.h"
#include "platform/Event.h"

class BackPicture;
class FolderItem;
class GameBonus;
class Picture;
class PictureFader;
class RandomOrder;

class GameField : public OffscreenCanvas {
 public:
  // ItsGamePhase
  static constexpr int32_t GamePhaseInitial = 0;   // warming up; no start possible
  static constexpr int32_t GamePhaseReady = 1;     // waiting for a start
  static constexpr int32_t GamePhaseStarting = 2;  // the start animation
  static constexpr int32_t GamePhasePlaying = 3;
  static constexpr int32_t GamePhaseEnding = 4;    // the pause before the result
  static constexpr int32_t GamePhaseResult = 5;

  // ItsGameStatus
  static constexpr int32_t GameStatusNone = 0;
  static constexpr int32_t GameStatusFailed = 1;
  static constexpr int32_t GameStatusComplete = 2;

  static constexpr int32_t LayerArrow = Board::LayerArrow;
  static constexpr int32_t LayerHole = Board::LayerHole;
  static constexpr int32_t ArrowHorizontal = Board::ArrowHorizontal;
  static constexpr int32_t ArrowVertical = Board::ArrowVertical;
  static constexpr int32_t BoardSize = Board::BoardSize;
  using GameTable = Board::GameTable;

  explicit GameField(Window* window = nullptr);
  ~GameField() override;

  // Raised when the board becomes ready and when it takes a start request;
  // the owner asks IsGameReady.
  Event<> ButtonUpdate;

 protected:
  // The whole board: mesh, background, panels, selection and frame.
  void PaintOffscreen() override;
  void Initialize() override;

 public:
  // Takes the press as a click and wants none of its drags or its release.
  bool Event_MouseDown(int x, int y) override;
  // One tick: one step of the game, then the board is drawn again.
  virtual void GameStep();
  // Requests a start; taken only while the board is ready.
  virtual void GameStart();
  // Ready and no start pending.
  virtual bool IsGameReady();

 protected:
  virtual void GameMake();
  virtual void MouseClick(int32_t x, int32_t y);
  // True when the game has just ended; ItsGameStatus then says how.
  virtual bool GameTest();

 public:
  virtual void SetGameBonus(std::shared_ptr<GameBonus> bonus);
  // A new background choice; taken only while warming up or ready. false
  // when it was not taken, the background model's refusals included.
  virtual bool SetBackPictureName(const std::string& name);
  virtual void SetBackPictureFile(const std::shared_ptr<FolderItem>& file);
  virtual bool IsGameInitial();
  virtual int32_t TestBackPicture(const std::shared_ptr<Picture>& picture);
  virtual void StampBackPicture(const std::shared_ptr<Picture>& picture, int32_t mode);
  // Above 0: the dead-end test looks ahead at the shifts it can pay.
  virtual void SetTestLevel(int32_t level);
  virtual int32_t RefTestLevel();

 protected:
  virtual void GameReset();
  virtual void GameAlt();

 public:
  virtual bool TestBackPictureName(const std::string& name);

 private:
  // Whether a background choice is taken now: while warming up, or while
  // ready after clearing the board.
  bool TakeBackChoice();
  // What one tick does in each phase.
  void StepWarmUp();
  void StepReady();
  void StepStarting();
  void StepPlaying();
  void StepEnding();
  void StepResult();
  // The 36 panels; in play, with the selected line and its openable panels.
  void PaintPanels(bool play);

 protected:
  int32_t ItsGamePhase = GamePhaseInitial;
  int32_t ItsSubPhase = 0;
  // The panels (ItsGameTable), the pivot (ItsCurrentX, ItsCurrentY) and the
  // direction of the selection (ItsCurrentD).
  Board ItsBoard;
  int32_t ItsGameStatus = GameStatusNone;
  std::shared_ptr<GameBonus> ItsGameBonus;
  std::shared_ptr<RandomOrder> ItsRandomOrder;
  // The background model's buffer, shared with it.
  std::shared_ptr<Picture> ItsBackPicture1;
  std::shared_ptr<BackPicture> ItsBackPicture;
  int32_t ItsTestLevel = 0;
  std::shared_ptr<PictureFader> ItsPictureFader;
};
