#pragma once
// The board control: the 6 x 6 panels with their arrows and holes, the
// selected line, the moves a click makes, the completion and dead-end test,
// the points gauge it pays with and the background picture model it owns.
//
// Event handlers never change the game directly: a start request, a hole or
// a paid shift only sets a sub-phase, and the next tick carries it out.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "components/OffscreenCanvas.h"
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

  // Layers of ItsGameTable
  static constexpr int32_t LayerArrow = 0;
  static constexpr int32_t LayerHole = 1;  // 0 intact, 1 holed

  // Arrows; also the values of ItsCurrentD (0: a row is selected).
  static constexpr int32_t ArrowHorizontal = 0;
  static constexpr int32_t ArrowVertical = 1;

  static constexpr int32_t BoardSize = 6;

  // Indexed [x][y][layer].
  using GameTable = std::array<std::array<std::array<int32_t, 2>, BoardSize>, BoardSize>;

  explicit GameField(Window* window = nullptr);
  ~GameField() override;

  // Raised when the board becomes ready and when it takes a start request;
  // the owner asks IsGameReady.
  Event<> ButtonUpdate;

 protected:
  void Initialize() override;

 public:
  // Takes the press as a click and wants none of its drags or its release.
  bool Event_MouseDown(int x, int y) override;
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
  // A new background choice; taken only while warming up or ready.
  virtual void SetBackPictureName(const std::string& name);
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

 protected:
  int32_t ItsGamePhase = GamePhaseInitial;
  int32_t ItsSubPhase = 0;
  GameTable ItsGameTable{};
  int32_t ItsGameStatus = GameStatusNone;
  // The pivot: at the start of a game an openable panel, then the last hole.
  int32_t ItsCurrentX = 0;
  int32_t ItsCurrentY = 0;
  // ArrowHorizontal: row ItsCurrentY is selected; ArrowVertical: column ItsCurrentX.
  int32_t ItsCurrentD = 0;
  std::shared_ptr<GameBonus> ItsGameBonus;
  std::shared_ptr<RandomOrder> ItsRandomOrder;
  // The background model's buffer, shared with it.
  std::shared_ptr<Picture> ItsBackPicture1;
  std::shared_ptr<BackPicture> ItsBackPicture;
  int32_t ItsTestLevel = 0;
  std::shared_ptr<PictureFader> ItsPictureFader;
};
