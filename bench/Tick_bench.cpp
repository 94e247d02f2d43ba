// One whole tick of the game during play, with the background shown through
// its fader: the board's step and drawing, the gauge's, and the copy of both
// offscreen pictures to their controls on the window. Beside it, the floor:
// a bare copy of one 400 x 400 frame of 32 bits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "components/Appl.h"
#include "components/PictureFader.h"
#include "game/GameBonus.h"
#include "game/GameField.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "platform/Timer.h"
#include "platform/Window.h"

namespace {

// Counts the copies of its offscreen picture to the screen, and keeps its
// background's fade moving when asked to.
class CountedField : public GameField {
 public:
  using GameField::GameField;
  int copies = 0;
  void SetFadeRate(double rate) { ItsPictureFader->SetFadeRate(rate); }

 protected:
  void PaintCanvas(Graphics& g) override {
    ++copies;
    GameField::PaintCanvas(g);
  }
};

// The main window's two canvases, a game in play with points to pay with.
struct Game {
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  Appl app;
  ScopedApplication registered{&app};
  Window window;
  CountedField field{&window};
  std::shared_ptr<GameBonus> bonus = std::make_shared<GameBonus>(&window);

  Game() {
    window.SetSize(480, 420);
    field.SetBounds(10, 10, 400, 400);
    bonus->SetBounds(424, 110, 32, 288);
    field.Created.Bind([this] { field.CreateOffscreen(32, true); });
    bonus->Created.Bind([this] { bonus->CreateOffscreen(8, true); });
    window.Show();
    field.SetGameBonus(bonus);
    for (int tick = 0; tick < 4; ++tick) field.GameStep();
    field.GameStart();
    for (int tick = 0; tick < 9; ++tick) field.GameStep();
    for (int point = 0; point < 9; ++point) bonus->AddPoint();
  }
  void Tick() {
    field.GameStep();
    bonus->GameStep();
    window.UpdateNow();
  }
  // Between 0.4 and 0.95 and back, eleven steps each way: the background
  // keeps fading without ever settling at an end.
  void KeepFading() {
    if (fadeTicks % 11 == 0) field.SetFadeRate((fadeTicks / 11) % 2 == 0 ? 0.05 : -0.05);
    ++fadeTicks;
  }
  int fadeTicks = 0;
};

// Made before the event loop runs, so that its window is on screen when the
// benchmarks run from the loop.
Game* game = nullptr;

// fading 0: the background held at 0.4, as all through play; 1: its fade
// running, as after a completion.
void BM_PlayTick(benchmark::State& state) {
  const bool fading = state.range(0) != 0;
  game->field.copies = 0;
  for (auto _ : state) {
    if (fading) game->KeepFading();
    game->Tick();
  }
  game->field.SetFadeRate(0.0);
  state.counters["copies_per_tick"] =
      benchmark::Counter(static_cast<double>(game->field.copies) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayTick)->ArgName("fading")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The parts of the tick, to see where its time goes.
void BM_BoardStep(benchmark::State& state) {
  for (auto _ : state) game->field.GameStep();
}
BENCHMARK(BM_BoardStep)->Unit(benchmark::kMicrosecond);

void BM_GaugeStep(benchmark::State& state) {
  for (auto _ : state) game->bonus->GameStep();
}
BENCHMARK(BM_GaugeStep)->Unit(benchmark::kMicrosecond);

void BM_WindowUpdate(benchmark::State& state) {
  for (auto _ : state) {
    game->field.Refresh(false);
    game->bonus->Refresh(false);
    game->window.UpdateNow();
  }
}
BENCHMARK(BM_WindowUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
  auto frame = Picture::Create(400, 400, 32);
  auto screen = Picture::Create(400, 400, 32);
  auto g = screen->Graphics();
  for (auto _ : state) {
    g->DrawPicture(frame, 0, 0);
    benchmark::DoNotOptimize(g->Pixel(1, 1));
  }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the benchmarks from the event loop, once the window has been shown,
// then ends the loop.
class Runner : public Timer {
 public:
  explicit Runner(Application& app) : app_(app) {
    SetPeriod(200);
    SetMode(ModeSingle);
  }
  void Event_Action() override {
    benchmark::RunSpecifiedBenchmarks();
    app_.Quit();
  }

 private:
  Application& app_;
};

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    Game theGame;
    game = &theGame;
    Runner runner(theGame.app);
    theGame.app.Run();
    game = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
