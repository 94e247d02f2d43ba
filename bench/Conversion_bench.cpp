// Converting a photo into a background picture end to end, as "変換" does:
// the dialog opens the 6000 x 4000 JPEG and makes its working square, then
// stamps, writes the comment, mixes the tiles and saves a PNG. Beside it, in
// the same run, the bare decode of the same file: the conversion's time is
// reported in such decodes (xDecode), its peak resident memory in 32-bit
// surfaces of the decoded photo (xSurface).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/PhotoFile.h"
#include "dialogs/PictureDialog.h"
#include "game/GameField.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"

namespace {

// The board the dialog classifies and stamps with, opened as its window would.
class Board : public GameField {
 public:
  Board() { Event_Open(); }
};

// Milliseconds of one bare decode, the median of three, timed right after
// the benchmark that asks, so both see the same machine load.
double BareDecodeMilliseconds() {
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    auto picture = Picture::Open(ThePhoto().file);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(picture.get());
    times.push_back(spent.count());
  }
  std::sort(times.begin(), times.end());
  return times[1];
}

void BM_DecodePhoto(benchmark::State& state) {
  double peak = 0;
  if (!OpenPhotoMeasuringPeak(state, peak)) return;
  state.counters["PeakMiB"] = peak;
  state.counters["xSurface"] = peak / kSurfaceMiB;
}
BENCHMARK(BM_DecodePhoto)->Unit(benchmark::kMillisecond);

void BM_ConvertPhoto(benchmark::State& state) {
  if (!ThePhoto().file) {
    state.SkipWithError("the photo could not be made");
    return;
  }
  Board board;
  const std::string output = ThePhoto().folder + "/背景画像.png";
  double peak = 0;
  double spentMs = 0;
  for (auto _ : state) {
    ScopedFileDialogAnswers answers;
    answers.Answer(ThePhoto().file->NativePath());
    answers.Answer(output);
    bool converted = false;
    const auto start = std::chrono::steady_clock::now();
    const long long growth = PeakGrowth([&] {
      auto dialog = PictureDialog(board);
      converted = dialog->OkButton().Enabled();
      dialog->ConvertPicture();
      dialog->Close();
    });
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    spentMs += spent.count();
    if (growth < 0) {
      state.SkipWithError("peak resident memory cannot be measured here");
      return;
    }
    if (!converted || !FolderItem::FromPath(output)->Exists()) {
      state.SkipWithError("the photo was not converted");
      return;
    }
    peak = std::max(peak, growth / kMiB);
  }
  if (state.iterations() == 0) return;
  state.counters["PeakMiB"] = peak;
  state.counters["xSurface"] = peak / kSurfaceMiB;
  state.counters["xDecode"] = spentMs / static_cast<double>(state.iterations()) / BareDecodeMilliseconds();
}
BENCHMARK(BM_ConvertPhoto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
