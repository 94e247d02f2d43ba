// The drawing of one tick: the board's offscreen frame, the gauge's and the
// background fader's share of the board, each beside the floor: one bare copy
// of a 400 x 400 32-bit frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "components/PictureFader.h"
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

// Two 400 x 400 frames of 32 bits, copied one onto the other.
struct BareFrames {
  std::vector<uint32_t> from = std::vector<uint32_t>(400 * 400, 0xff336699u);
  std::vector<uint32_t> to = std::vector<uint32_t>(400 * 400);
  void Copy() {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
};

// Microseconds of one bare frame copy, timed right after the benchmark that
// asks, so both see the same machine load.
double BareCopyMicroseconds() {
  BareFrames frames;
  for (int i = 0; i < 200; ++i) frames.Copy();  // warm the caches
  const int copies = 4000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < copies; ++i) frames.Copy();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / copies;
}

// Runs one drawing per iteration and reports its time in bare frame copies
// (the counter xCopy).
template <typename Draw>
void RunAgainstTheCopy(benchmark::State& state, Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) draw();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  if (state.iterations() == 0) return;
  state.counters["xCopy"] = spent.count() / static_cast<double>(state.iterations()) / BareCopyMicroseconds();
}

void BM_BoardFrame(benchmark::State& state) {
  Board board;
  double fade = 0.4;
  RunAgainstTheCopy(state, [&] {
    board.Frame(fade);
    fade = fade >= 1.0 ? 0.4 : fade + 0.05;
    benchmark::DoNotOptimize(board.offscreen->Graphics()->Pixel(200, 200));
  });
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// The board's background through its fader, as each tick draws it: holding
// at 40 % (the mask rewritten to the same grey) or fading (a new grey every
// drawing, turned round before either end so it never settles).
class RunningFader : public PictureFader {
 public:
  using PictureFader::PictureFader;
  void KeepFading() {
    if (ItsFadeValue >= 0.9) SetFadeRate(-0.05);
    if (ItsFadeValue <= 0.3) SetFadeRate(0.05);
  }
};

void BM_FaderDraw(benchmark::State& state) {
  const bool fading = state.range(0) != 0;
  auto offscreen = Picture::Create(400, 400, 32);
  auto g = offscreen->Graphics();
  g->UseOldRenderer = true;
  RunningFader fader(Blocks(400, 400, 32, 2), 0.4, PictureFader::MaskModeNone, nullptr);
  if (fading) fader.SetFadeRate(0.05);
  RunAgainstTheCopy(state, [&] {
    if (fading) fader.KeepFading();
    fader.DrawPicture(*g, 0, 0);
    benchmark::DoNotOptimize(g->Pixel(200, 200));
  });
}
BENCHMARK(BM_FaderDraw)->ArgName("fading")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 8-bit gauge: a fill and nine tiles.
void BM_GaugeFrame(benchmark::State& state) {
  auto gauge = Picture::Create(32, 288, 8);
  auto g = gauge->Graphics();
  g->UseOldRenderer = true;
  auto tiles = Blocks(32, 160, 32, 9);
  RunAgainstTheCopy(state, [&] {
    g->ForeColor = RGB(0x66, 0x33, 0x33);
    g->FillRect(0, 0, 32, 288);
    for (int i = 1; i <= 9; ++i) g->DrawPicture(tiles, 0, 288 - 32 * i, 32, 32, 0, i <= 2 ? 128 : 96, 32, 32);
    benchmark::DoNotOptimize(g->Pixel(0, 0));
  });
}
BENCHMARK(BM_GaugeFrame)->Unit(benchmark::kMicrosecond);

// The floor: one bare copy of a 400 x 400 32-bit frame, nothing of ours in it.
void BM_BoardCopy(benchmark::State& state) {
  BareFrames frames;
  for (auto _ : state) frames.Copy();
}
BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
