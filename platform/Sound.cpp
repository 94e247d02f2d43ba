#include "platform/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/internal/FileSystemInternal.h"
#include "platform/FolderItem.h"

namespace {
bool recording = false;
std::vector<SoundOutput::Started> record;

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A RIFF/WAVE file with 8- or 16-bit PCM samples and a data chunk: what
// the sound effect player can start without decoding.
bool IsPlayableWave(std::FILE* in) {
  auto read = [in](unsigned char* to, size_t n) { return std::fread(to, 1, n, in) == n; };
  auto skip = [in](long n) { return std::fseek(in, n, SEEK_CUR) == 0; };
  unsigned char header[12];
  if (!read(header, sizeof header)) return false;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;

  bool formatOk = false;
  // A handful of chunks precede the data in any real file; the bound keeps a
  // damaged file from making us walk it chunk by chunk.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char chunk[8];
    if (!read(chunk, sizeof chunk)) return false;
    const uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return false;
      unsigned char fmt[16];
      if (!read(fmt, sizeof fmt)) return false;
      const uint16_t tag = Le16(fmt);
      const uint16_t channels = Le16(fmt + 2);
      const uint32_t rate = Le32(fmt + 4);
      const uint16_t bits = Le16(fmt + 14);
      // 0xFFFE (extensible) carries PCM too; its sub-format is not checked.
      formatOk = (tag == 1 || tag == 0xFFFE) && channels >= 1 && channels <= 8 && rate > 0 &&
                 (bits == 8 || bits == 16);
      if (!formatOk) return false;
      if (!skip(static_cast<long>(size - 16 + (size & 1)))) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return formatOk;
    } else {
      if (!skip(static_cast<long>(size) + (size & 1))) return false;
    }
  }
  return false;
}

bool IsPlayableWave(const std::string& path) {
  const int fd = fsinternal::OpenRegular(path, O_RDONLY);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return false;
  }
  const bool playable = IsPlayableWave(file);
  std::fclose(file);
  return playable;
}

bool HaveAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

// Players still alive when the run ends (sounds held in caches until the
// process ends) are released while the event loop winds down, when Qt
// Multimedia can still take them apart; any left at exit are abandoned, as
// deleting them then crashes inside Qt.
std::set<QSoundEffect*>& LiveEffects() {
  static auto* effects = new std::set<QSoundEffect*>;
  return *effects;
}
bool audioClosed = false;

void ReleaseAudio() {
  audioClosed = true;
  for (QSoundEffect* effect : LiveEffects()) delete effect;
  LiveEffects().clear();
}

void AbandonAudio() { audioClosed = true; }

void WatchForTheEnd() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, ReleaseAudio);
  std::atexit(AbandonAudio);
}
}  // namespace

struct Sound::Impl {
  // Made at the first real Play, so opening sounds never touches the
  // audio system.
  QSoundEffect* effect = nullptr;
  ~Impl() {
    if (effect != nullptr && !audioClosed) {
      LiveEffects().erase(effect);
      delete effect;
    }
  }
};

std::shared_ptr<Sound> Sound::Open(const std::shared_ptr<FolderItem>& file) {
  if (!file || !file->Exists() || file->Directory()) return nullptr;
  const std::string path = file->NativePath();
  if (!IsPlayableWave(path)) return nullptr;
  return std::make_shared<Sound>(path, file->Name());
}

Sound::Sound(std::string path, std::string name)
    : path_(std::move(path)), name_(std::move(name)), impl_(std::make_unique<Impl>()) {}

Sound::~Sound() = default;

void Sound::Play() {
  const int volume = Volume < 0 ? 0 : Volume > 100 ? 100 : Volume;
  if (recording) {
    record.push_back({name_, volume});
    return;
  }
  if (QCoreApplication::instance() == nullptr || audioClosed) return;
  if (impl_->effect == nullptr) {
    if (!HaveAudioOutput()) return;
    impl_->effect = new QSoundEffect();
    impl_->effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path_)));
    LiveEffects().insert(impl_->effect);
    WatchForTheEnd();
  }
  impl_->effect->setVolume(volume / 100.0f);
  // Loading is asynchronous; a play requested before it ends starts then.
  impl_->effect->play();
}

void Sound::Stop() {
  if (impl_->effect != nullptr && !audioClosed) impl_->effect->stop();
}

namespace SoundOutput {
void StartRecording() {
  record.clear();
  recording = true;
}
void StopRecording() { recording = false; }
const std::vector<Started>& Recorded() { return record; }
}  // namespace SoundOutput
