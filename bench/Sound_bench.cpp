// What starting a sound costs the tick: the game's three sounds of a busy
// tick started through the platform, for real. With an audio server (a
// PulseAudio or PipeWire one, e.g. through PULSE_SERVER) this is the cost of
// handing the plays over; without one, of finding that there is no output.
// The iterations are few: each one leaves three sounds playing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchMain.h"
#include "platform/FolderItem.h"
#include "platform/Sound.h"

namespace {

std::shared_ptr<Sound> Resource(const char* name) {
  return Sound::Open(FolderItem::FromPath(std::string(PIYOPUKU_RESOURCES_DIR) + "/" + name + ".wav"));
}

void BM_SoundPlayOneTick(benchmark::State& state) {
  auto panel = Resource("PanelSnd");
  auto move = Resource("MoveSnd");
  auto knock = Resource("KnockSnd");
  if (!panel || !move || !knock) {
    state.SkipWithError("the game's sounds cannot be opened");
    return;
  }
  // The first play reads the sound and starts the audio system, once a run.
  panel->Play();
  move->Play();
  knock->Play();
  for (auto _ : state) {
    panel->Play();
    move->Play();
    knock->Play();
  }
}
BENCHMARK(BM_SoundPlayOneTick)->Iterations(100);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
