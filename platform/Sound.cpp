#include "platform/Sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/internal/FileSystemInternal.h"
#include "platform/FolderItem.h"

namespace {
bool recording = false;
std::vector<SoundOutput::Started> record;

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct WaveFormat {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint32_t dataSize = 0;  // as the data chunk claims; the file may hold less
};

// A RIFF/WAVE file with 8- or 16-bit PCM samples and a data chunk: what
// the sink plays without decoding. Leaves the file at the first sample.
bool ReadWaveHeader(std::FILE* in, WaveFormat* format) {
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
      format->channels = Le16(fmt + 2);
      format->rate = Le32(fmt + 4);
      format->bits = Le16(fmt + 14);
      // 0xFFFE (extensible) carries PCM too; its sub-format is not checked.
      formatOk = (tag == 1 || tag == 0xFFFE) && format->channels >= 1 && format->channels <= 8 &&
                 format->rate > 0 && (format->bits == 8 || format->bits == 16);
      if (!formatOk) return false;
      if (!skip(static_cast<long>(size - 16 + (size & 1)))) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      format->dataSize = size;
      return formatOk;
    } else {
      if (!skip(static_cast<long>(size) + (size & 1))) return false;
    }
  }
  return false;
}

std::FILE* OpenWave(const std::string& path) {
  const int fd = fsinternal::OpenRegular(path, O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

bool IsPlayableWave(const std::string& path) {
  std::FILE* file = OpenWave(path);
  if (file == nullptr) return false;
  WaveFormat format;
  const bool playable = ReadWaveHeader(file, &format);
  std::fclose(file);
  return playable;
}

// The file's samples, in whole frames. The file is read again: it may have
// changed, shrunk or gone since it was opened as a sound.
bool ReadWave(const std::string& path, QAudioFormat* format, QByteArray* samples) {
  std::FILE* file = OpenWave(path);
  if (file == nullptr) return false;
  WaveFormat wave;
  bool ok = ReadWaveHeader(file, &wave);
  if (ok) {
    struct stat st {};
    const long at = std::ftell(file);
    uint64_t size = wave.dataSize;
    if (fstat(fileno(file), &st) == 0 && at >= 0) {
      size = std::min<uint64_t>(size, st.st_size > at ? uint64_t(st.st_size - at) : 0);
    }
    samples->resize(qsizetype(size));
    samples->resize(qsizetype(std::fread(samples->data(), 1, size_t(size), file)));
    const int frameBytes = wave.channels * wave.bits / 8;
    samples->truncate(samples->size() / frameBytes * frameBytes);
    format->setSampleRate(int(std::min<uint32_t>(wave.rate, 1u << 30)));
    format->setChannelCount(wave.channels);
    format->setSampleFormat(wave.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    ok = !samples->isEmpty();
  }
  std::fclose(file);
  return ok;
}

// Sounds play on a thread of their own: a sink waits on the audio server
// as it starts and as it stops, and stopping one runs events in the
// meantime, neither of which the caller's tick may see.
//
// One play: a sink of its own over the sound's samples. Stopping a sink
// drops what the server has not played yet, so it is kept until the server
// reports the whole sound played.
struct Voice {
  uint64_t owner;  // the sound that started it
  QBuffer* samples;
  QAudioSink* sink;
  qint64 lengthUs;
  QElapsedTimer started;
  QElapsedTimer playedOut;  // since the server reported it all played
};

// The samples of one play, which never say they are at their end: a sink
// that sees its source at the end once the server has run dry asks the
// server to drain, and the answer reaches the sink even after it has been
// deleted. Without it the sink simply goes idle.
class PlayBuffer final : public QBuffer {
 public:
  bool atEnd() const override { return false; }
};

// Beyond its length, how long a play may take to be reported played out
// before it is given up (a stalled or vanished server).
constexpr qint64 kGiveUpMs = 3000;
// How long a play is kept once reported played out: the report is the
// server's estimate.
constexpr qint64 kTailMs = 100;
constexpr int kReapPeriodMs = 50;
// How long the end of the run waits for the sound thread.
constexpr int kEndWaitMs = 2000;
// How long the end of the run leaves the audio server to answer for the
// plays released last: Qt takes its connection to the server apart at exit
// without holding it still, and an answer arriving then aborts the process.
constexpr int kSettleMs = 250;

// Made at the first play that reaches the audio system and never deleted:
// a thread still running when its object is deleted ends the process.
QThread* audioThread = nullptr;
QObject* audioContext = nullptr;  // lives on audioThread
// Read on the sound thread too: plays asked for after the end are skipped.
std::atomic<bool> audioClosed = false;

// On the sound thread only; left to the end of the process, like the
// thread.
std::vector<Voice>& voices = *new std::vector<Voice>;
QTimer* reaper = nullptr;
// When a play was last released; none yet while it is the clock's epoch.
using SteadyClock = std::chrono::steady_clock;
std::atomic<SteadyClock::time_point> lastRelease{};

void Release(Voice& voice) {
  voice.sink->stop();
  delete voice.sink;
  delete voice.samples;
  lastRelease = SteadyClock::now();
}

// Takes the voices out before releasing them, since a release may run
// events that start new ones.
template <class Pred>
void ReleaseWhere(Pred done) {
  std::vector<Voice> ending;
  auto keep = std::stable_partition(voices.begin(), voices.end(), [&](const Voice& v) { return !done(v); });
  ending.assign(keep, voices.end());
  voices.erase(keep, voices.end());
  for (Voice& voice : ending) Release(voice);
  if (voices.empty() && reaper != nullptr) reaper->stop();
}

void NotePlayedOut(Voice& voice) {
  // Idle: all handed over to the server, which reports what it has played.
  if (!voice.playedOut.isValid() && voice.sink->state() == QAudio::IdleState &&
      voice.sink->processedUSecs() >= voice.lengthUs) {
    voice.playedOut.start();
  }
}

bool Finished(const Voice& voice) {
  return voice.sink->state() == QAudio::StoppedState ||  // refused by the server, or lost
         (voice.playedOut.isValid() && voice.playedOut.elapsed() >= kTailMs) ||
         voice.started.elapsed() > voice.lengthUs / 1000 + kGiveUpMs;
}

void Reap() {
  for (Voice& voice : voices) NotePlayedOut(voice);
  ReleaseWhere(Finished);
}

void StartVoice(uint64_t owner, const QAudioDevice& device, const QAudioFormat& format,
                const QByteArray& samples, qint64 lengthUs, int volume) {
  if (audioClosed) return;
  Voice voice{owner, new PlayBuffer(), nullptr, lengthUs, {}, {}};
  voice.samples->setData(samples);
  voice.samples->open(QIODevice::ReadOnly);
  voice.sink = new QAudioSink(device, format);
  voice.sink->setVolume(volume / 100.0);
  voice.started.start();
  voice.sink->start(voice.samples);
  voices.push_back(voice);
  if (reaper == nullptr) {
    reaper = new QTimer();
    reaper->setInterval(kReapPeriodMs);
    QObject::connect(reaper, &QTimer::timeout, Reap);
  }
  if (!reaper->isActive()) reaper->start();
}

// Ends the sound thread's loop, bounded: a thread stuck on the server is
// left to the end of the process.
void EndAudioThread(bool releasePlays) {
  audioClosed = true;
  if (audioThread == nullptr) return;
  QMetaObject::invokeMethod(
      audioContext,
      [releasePlays] {
        // Plays still sounding when the run ends are released while Qt
        // Multimedia can still take them apart; at exit they are abandoned,
        // as deleting them then crashes inside Qt.
        if (releasePlays) {
          ReleaseWhere([](const Voice&) { return true; });
          delete reaper;
          reaper = nullptr;
        }
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  audioThread->wait(QDeadlineTimer(kEndWaitMs));
  if (const auto released = lastRelease.load(); releasePlays && released != SteadyClock::time_point{}) {
    std::this_thread::sleep_until(released + std::chrono::milliseconds(kSettleMs));
  }
}

void ReleaseAudio() { EndAudioThread(true); }

void AbandonAudio() {
  if (!audioClosed) EndAudioThread(false);
}

void StartAudioThread() {
  if (audioThread != nullptr) return;
  audioThread = new QThread();
  audioThread->setObjectName("sound");
  audioContext = new QObject();
  audioContext->moveToThread(audioThread);
  audioThread->start();
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, ReleaseAudio);
  std::atexit(AbandonAudio);
}

uint64_t nextSoundId = 1;
}  // namespace

struct Sound::Impl {
  uint64_t id = nextSoundId++;
  // Read at the first real Play, so opening sounds never touches the audio
  // system; a file that cannot be read then stays silent for the run.
  bool read = false;
  QAudioFormat format;
  QByteArray samples;  // shared with every play, never copied
  qint64 lengthUs = 0;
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
  if (!impl_->read) {
    impl_->read = true;
    if (ReadWave(path_, &impl_->format, &impl_->samples)) {
      const qint64 frames = impl_->samples.size() / impl_->format.bytesPerFrame();
      impl_->lengthUs = frames * 1000000 / impl_->format.sampleRate();
    } else {
      impl_->samples.clear();
    }
  }
  if (impl_->samples.isEmpty()) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  StartAudioThread();
  QMetaObject::invokeMethod(
      audioContext,
      [owner = impl_->id, device, format = impl_->format, samples = impl_->samples, length = impl_->lengthUs,
       volume] { StartVoice(owner, device, format, samples, length, volume); },
      Qt::QueuedConnection);
}

void Sound::Stop() {
  if (audioThread == nullptr || audioClosed) return;
  QMetaObject::invokeMethod(
      audioContext, [owner = impl_->id] { ReleaseWhere([owner](const Voice& v) { return v.owner == owner; }); },
      Qt::QueuedConnection);
}

namespace SoundOutput {
void StartRecording() {
  record.clear();
  recording = true;
}
void StopRecording() { recording = false; }
const std::vector<Started>& Recorded() { return record; }
}  // namespace SoundOutput
