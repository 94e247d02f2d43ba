// The drawing of one tick: the board's offscreen frame and the gauge's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// A picture of coloured blocks with some pure white between them, so that
// transparency has something to skip.
std::shared_ptr<Picture> Blocks(int width, int height, int depth, int seed) {
  auto p = Picture::Create(width, height, depth);
  auto g = p->Graphics();
  g->UseOldRenderer = true;
  for (int y = 0; y < height; y += 10)
    for (int x = 0; x < width; x += 10) {
      const int n = (x / 10 * 7 + y / 10 * 13 + seed) % 11;
      g->ForeColor = n == 0 ? RGB(255, 255, 255) : RGB(n * 23, 255 - n * 19, (n * 41) % 256);
      g->FillRect(x, y, 10, 10);
    }
  return p;
}

struct Board {
  std::shared_ptr<Picture> offscreen = Picture::Create(400, 400, 32);
  std::shared_ptr<Graphics> g = offscreen->Graphics();
  std::shared_ptr<Picture> mesh = Blocks(400, 400, 32, 1);
  std::shared_ptr<Picture> background = Blocks(400, 400, 32, 2);
  std::shared_ptr<Graphics> backgroundMask;
  std::shared_ptr<Picture> panels = Blocks(240, 120, 32, 3);
  std::shared_ptr<Picture> top = Blocks(360, 40, 32, 4), bottom = Blocks(360, 40, 32, 5);
  std::shared_ptr<Picture> left = Blocks(40, 360, 32, 6), right = Blocks(40, 360, 32, 7);
  std::shared_ptr<Picture> corner = Blocks(20, 20, 32, 8);

  Board() {
    g->UseOldRenderer = true;
    backgroundMask = background->Mask(true)->Graphics();
    backgroundMask->UseOldRenderer = true;
    panels->Transparent = 1;
  }

  // As the board paints while playing, with the background fading, so its
  // mask is rewritten every frame.
  void Frame(double fade) {
    g->DrawPicture(mesh, 0, 0);
    backgroundMask->ForeColor = HSV(0, 0, 1.0 - fade);
    backgroundMask->FillRect(0, 0, 400, 400);
    g->DrawPicture(background, 0, 0);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        g->DrawPicture(panels, 20 + 60 * x, 20 + 60 * y, 60, 60, 60 * ((x + y) % 4), 60 * (x % 2), 60, 60);
    g->ForeColor = RGB(255, 0, 0);
    g->PenWidth = g->PenHeight = 2;
    g->DrawRect(23, 143, 354, 54);
    g->DrawPicture(top, 20, 0, 360, 20, 0, 20, 360, 20);
    g->DrawPicture(bottom, 20, 380, 360, 20, 0, 20, 360, 20);
    g->DrawPicture(left, 0, 20, 20, 360, 0, 0, 20, 360);
    g->DrawPicture(right, 380, 20, 20, 360, 0, 0, 20, 360);
    for (auto [x, y] : {std::pair{0, 0}, {380, 0}, {0, 380}, {380, 380}}) g->DrawPicture(corner, x, y);
  }
};

void BM_BoardFrame(benchmark::State& state) {
  Board board;
  double fade = 0.4;
  for (auto _ : state) {
    board.Frame(fade);
    fade = fade >= 1.0 ? 0.4 : fade + 0.05;
    benchmark::DoNotOptimize(board.offscreen->Graphics()->Pixel(200, 200));
  }
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// The 8-bit gauge: a fill and nine tiles.
void BM_GaugeFrame(benchmark::State& state) {
  auto gauge = Picture::Create(32, 288, 8);
  auto g = gauge->Graphics();
  g->UseOldRenderer = true;
  auto tiles = Blocks(32, 160, 32, 9);
  for (auto _ : state) {
    g->ForeColor = RGB(0x66, 0x33, 0x33);
    g->FillRect(0, 0, 32, 288);
    for (int i = 1; i <= 9; ++i) g->DrawPicture(tiles, 0, 288 - 32 * i, 32, 32, 0, i <= 2 ? 128 : 96, 32, 32);
    benchmark::DoNotOptimize(g->Pixel(0, 0));
  }
}
BENCHMARK(BM_GaugeFrame)->Unit(benchmark::kMicrosecond);

// The finished board copied once more, as the control's paint does.
void BM_BoardCopy(benchmark::State& state) {
  Board board;
  board.Frame(1.0);
  auto screen = Picture::Create(400, 400, 32);
  auto g = screen->Graphics();
  for (auto _ : state) {
    g->DrawPicture(board.offscreen, 0, 0);
    benchmark::DoNotOptimize(g->Pixel(1, 1));
  }
}
BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
