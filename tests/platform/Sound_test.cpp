/*
 * Builds small RIFF/WAVE files byte by byte in a temporary folder and checks which ones open as a
 * sound, what a play does once the file has changed, and what a recording notes of each start.
 * Opening a sound and reading its samples are separate steps, so a test can swap the file between
 * Open and the first Play. Recordings are reached through static calls, so a test that starts one
 * also ends it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/FolderItem.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"
#include "tests/platform/NoHang.h"
#include "tests/support/TestFolder.h"

namespace {

// Lowest byte first, as RIFF stores its numbers: 22050 is 0x5622 and comes out as 22 56 00 00.
std::string Le32(uint32_t v) {
  return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}
std::string Le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id + Le32(uint32_t(body.size())) + body;
  // The size field does not count the pad byte: "INFOabc" is stored with size 7 but takes 8 bytes.
  if (body.size() % 2) c += '\0';
  return c;
}

std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes for one sample of all channels: mono 16-bit gives 2, and a byte rate of 22050 * 2 =
  // 44100.
  const uint16_t align = uint16_t(channels * bits / 8);
  return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) +
                           Le16(align) + Le16(bits));
}

// The size covers the form and the chunks but not the 8 bytes before them.
std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  return "RIFF" + Le32(uint32_t(4 + chunks.size())) + form + chunks;
}

// A short tone of silence: enough samples for a player to start.
std::string Wave(uint16_t bits, const std::string& before = "") {
  return Riff(before + Fmt(1, 1, 22050, bits) + Chunk("data", std::string(2000, '\0')));
}

struct OpenCase {
  const char* what;
  std::string bytes;
  bool opens;
};

TEST(Sound, OpenAcceptsOnlyReadablePcmWaveFiles) {
  // The cut at 20 bytes leaves the id and size of the format chunk but none of its body. The last
  // case claims 0xFFFFFFF0 bytes from offset 20: a sum in 32 bits would wrap round to 4 and look
  // like a place inside the file.
  const std::vector<OpenCase> cases = {
      {"8-bit PCM", Wave(8), true},
      {"16-bit PCM", Wave(16), true},
      {"a chunk before the format", Wave(16, Chunk("LIST", "INFOabc")), true},
      {"zero bytes", "", false},
      {"text", "this is not a sound at all", false},
      {"RIFF of another form", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", "ab"), "AVI "), false},
      {"24-bit PCM", Riff(Fmt(1, 1, 22050, 24) + Chunk("data", "abc")), false},
      {"float samples", Riff(Fmt(3, 1, 22050, 32) + Chunk("data", "abcd")), false},
      {"no data chunk", Riff(Fmt(1, 1, 22050, 16)), false},
      {"data before the format", Riff(Chunk("data", "ab") + Fmt(1, 1, 22050, 16)), false},
      {"cut off in the header", Wave(16).substr(0, 20), false},
      {"a chunk size past the end", Riff(Chunk("junk", "x").substr(0, 4) + Le32(0xFFFFFFF0u)),
       false},
  };
  TestFolder folder;
  int n = 0;
  for (const OpenCase& c : cases) {
    const std::string name = "s" + std::to_string(n++) + ".wav";
    folder.WriteFile(name, c.bytes);
    auto sound = Sound::Open(folder.Item()->Child(name));
    EXPECT_EQ(sound != nullptr, c.opens) << c.what;
    if (sound) {
      EXPECT_EQ(sound->Name(), name);
    }
  }
}

TEST(Sound, OpenRefusesWhatIsNoFile) {
  TestFolder folder;
  folder.MakeFolder("dir.wav");
  EXPECT_EQ(Sound::Open(nullptr), nullptr);
  EXPECT_EQ(Sound::Open(folder.Item()->Child("missing.wav")), nullptr);
  EXPECT_EQ(Sound::Open(folder.Item()->Child("dir.wav")), nullptr);
  const std::string fifo = folder.PathOf("fifo.wav");
  // Opening a FIFO for reading normally waits for a writer, and there is none here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WithoutBlockingOnFifo(fifo, [&] { return Sound::Open(FolderItem::FromPath(fifo)); }), nullptr);
}

// The samples are read at the first play, from whatever the file has
// become since it was opened: what is left of it plays, if anything, and
// nothing waits on a FIFO.
TEST(Sound, FirstPlayTakesWhatTheFileHasBecome) {
  // The header takes 12 + 24 + 8 = 44 bytes, so the second change leaves no samples. The third
  // leaves 957 bytes, which is 478 whole 16-bit samples and one odd byte.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
      {"gone", [](const std::string& path) { unlink(path.c_str()); }},
      {"cut to its header", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 44), 0); }},
      {"cut in its samples", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 1001), 0); }},
  };
  TestFolder folder;
  int n = 0;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const std::string path = folder.WriteFile("s" + std::to_string(n++) + ".wav", Wave(16));
    auto sound = Sound::Open(FolderItem::FromPath(path));
    ASSERT_TRUE(sound);
    change(path);
    sound->Play();
    sound->Play();
  }

  const std::string fifo = folder.WriteFile("fifo.wav", Wave(16));
  auto sound = Sound::Open(FolderItem::FromPath(fifo));
  ASSERT_TRUE(sound);
  ASSERT_EQ(unlink(fifo.c_str()), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Not playable either way: only whether it waits is seen.
  EXPECT_TRUE(WithoutBlockingOnFifo(fifo, [&] {
    sound->Play();
    return true;
  }));
}

TEST(Sound, RecordingKeepsTheStartsInOrderWithTheirVolumes) {
  TestFolder folder;
  folder.WriteFile("a.wav", Wave(16));
  folder.WriteFile("b.wav", Wave(8));
  auto a = Sound::Open(folder.Item()->Child("a.wav"));
  auto b = Sound::Open(folder.Item()->Child("b.wav"));
  ASSERT_TRUE(a && b);

  ScopedSoundRecording recording;
  a->Volume = 35;
  a->Play();
  b->Volume = 0;
  b->Play();
  // The first entry must still say 35 after this: a recording keeps the volume of each start.
  a->Volume = 100;
  a->Play();
  const auto& r = SoundOutput::Recorded();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].name, "a.wav");
  EXPECT_EQ(r[0].volume, 35);
  EXPECT_EQ(r[1].name, "b.wav");
  EXPECT_EQ(r[1].volume, 0);
  EXPECT_EQ(r[2].volume, 100);

  SoundOutput::StopRecording();
  a->Play();
  a->Stop();
  EXPECT_EQ(SoundOutput::Recorded().size(), 3u);
  // A new recording starts empty.
  SoundOutput::StartRecording();
  EXPECT_TRUE(SoundOutput::Recorded().empty());
  SoundOutput::StopRecording();
}

TEST(Sound, PlayingForRealReturnsAtOnceWithOrWithoutADevice) {
  TestFolder folder;
  folder.WriteFile("a.wav", Wave(16));
  folder.WriteFile("b.wav", Wave(8));
  auto a = Sound::Open(folder.Item()->Child("a.wav"));
  auto b = Sound::Open(folder.Item()->Child("b.wav"));
  ASSERT_TRUE(a && b);
  a->Volume = 50;
  a->Play();
  b->Play();
  a->Play();  // again while it may still be playing
  // At 22050 samples a second a lasts about 45 ms and b about 91 ms, so 100 ms of event loop
  // leaves time for both before the stops.
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  a->Stop();
  b->Stop();
}

}  // namespace
