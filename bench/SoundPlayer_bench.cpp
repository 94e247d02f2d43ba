// The sound queue of one tick: a handful of pushes, then PlayQueue, with the
// started sounds recorded instead of played.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "components/SoundPlayer.h"
#include "platform/FolderItem.h"
#include "platform/Sound.h"

namespace {

// Writes a minimal WAV file and opens it: 44 header bytes, then 16 silent samples, 16-bit mono at
// 8000 Hz, so 2 ms of sound.
std::shared_ptr<Sound> MakeSound(const std::filesystem::path& folder, const std::string& name) {
  // Appends the low byte first whatever the host's byte order: 8000 in 4 bytes becomes 40 1F 00
  // 00.
  auto le = [](std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string bytes = "RIFF";
  // The RIFF size leaves out the 8 bytes up to its own end: 36 more header bytes plus 32 of data.
  le(bytes, 36 + 32, 4);
  bytes += "WAVEfmt ";
  le(bytes, 16, 4);
  le(bytes, 1, 2);
  le(bytes, 1, 2);
  le(bytes, 8000, 4);
  le(bytes, 16000, 4);
  le(bytes, 2, 2);
  le(bytes, 16, 2);
  bytes += "data";
  le(bytes, 32, 4);
  bytes.append(32, '\0');
  const auto path = folder / (name + ".wav");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // opened.
  std::ofstream(path, std::ios::binary) << bytes;
  return Sound::Open(FolderItem::FromPath(path.string()));
}

void BM_SoundPlayerTick(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "piyopuku-bench-sounds";
  std::filesystem::create_directories(folder);
  auto panel = MakeSound(folder, "PanelSnd");
  auto start = MakeSound(folder, "StartSnd");
  auto knock = MakeSound(folder, "KnockSnd");
  std::filesystem::remove_all(folder);

  SoundPlayer player;
  // Must precede the first PlayQueue, or the loop would start real sounds.
  SoundOutput::StartRecording();
  int ticks = 0;
  for (auto _ : state) {
    player.PushQueue(knock, 2);
    player.PushQueue(panel, 8);
    player.PushQueue(start, 5);
    player.PushQueue(panel, 8);
    player.PushQueue(knock, 2);
    player.PlayQueue();
    if (++ticks == 1024) {
      ticks = 0;
      SoundOutput::StartRecording();  // keeps the record small
    }
  }
  SoundOutput::StopRecording();
}
BENCHMARK(BM_SoundPlayerTick);

}  // namespace

BENCHMARK_MAIN();
