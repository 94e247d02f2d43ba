// The game's sounds played for real, through a PulseAudio server of the
// test's own with a null sink, whose monitor is recorded and cut into the
// bursts that were heard.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRate = 22050;  // the game's sounds' rate, and the recording's

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitUntil(milliseconds limit, const std::function<bool()>& done) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// A PulseAudio server in a private runtime folder with one null sink, the
// default, and the recording of its monitor.
class PulseServer {
 public:
  explicit PulseServer(const TestFolder& folder) : dir_(folder.Path()) {
    chmod(dir_.c_str(), 0700);
    // The runtime folder and home of this server alone, so nothing is read
    // from or left in the user's; the socket is named for the clients.
    env_ = {"XDG_RUNTIME_DIR=" + dir_, "HOME=" + dir_, "PULSE_SERVER=unix:" + dir_ + "/native",
            "PULSE_CLIENTCONFIG=/dev/null"};
    // Root is warned about but served; --system would be a different server.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                                 "--realtime=no", "--high-priority=no", "--disallow-module-loading=no",
                                 "-L", "module-null-sink sink_name=nullsink norewinds=1",
                                 "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + dir_ + "/native"},
        env_, dir_ + "/server.log");
    if (!server_->Started()) {
      why_ = "pulseaudio cannot be started";
      return;
    }
    const bool up =
        WaitUntil(milliseconds(10000), [&] { return !server_->Running() || Run({"pactl", "info"}) == 0; });
    if (!up || !server_->Running()) {
      why_ = "pulseaudio did not come up: " + ReadAll(dir_ + "/server.log");
      return;
    }
    if (Run({"pactl", "set-default-sink", "nullsink"}) != 0) why_ = "the null sink cannot be made the default";
  }
  ~PulseServer() {
    recorder_.reset();
    server_.reset();
  }

  // Empty when the server serves; else why not.
  const std::string& Unavailable() const { return why_; }
  const std::vector<std::string>& Environment() const { return env_; }

  int Run(const std::vector<std::string>& args) {
    ChildProcess child(args, env_);
    return child.Wait(milliseconds(5000));
  }

  // Starts recording the sink's monitor, mono at the sounds' rate; false
  // when parec cannot.
  bool StartRecording() {
    recorder_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"parec", "-d", "nullsink.monitor", "--raw", "--format=s16le",
                                 "--rate=" + std::to_string(kRate), "--channels=1", "--latency-msec=20"},
        env_, RecordingPath(), dir_ + "/parec.log");
    struct stat st {};
    return recorder_->Started() && WaitUntil(milliseconds(5000), [&] {
             return stat(RecordingPath().c_str(), &st) == 0 && st.st_size > 4 * kRate / 10;
           });
  }
  std::vector<int16_t> StopRecording() {
    recorder_.reset();
    const std::string bytes = ReadAll(RecordingPath());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

 private:
  std::string RecordingPath() const { return dir_ + "/monitor.raw"; }
  std::string dir_;
  std::vector<std::string> env_;
  std::string why_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> recorder_;
};

// A resource sound's samples (the game's are 16-bit mono).
std::vector<int16_t> WavSamples(const std::string& name) {
  const std::string bytes = ReadAll(std::string(PIYOPUKU_RESOURCES_DIR) + "/" + name + ".wav");
  const size_t data = bytes.find("data");
  if (data == std::string::npos) return {};
  std::vector<int16_t> samples((bytes.size() - data - 8) / 2);
  std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
  return samples;
}

// A sample counts as heard above this level.
constexpr int kHeard = 300;
// Quiet for this long ends a burst.
constexpr double kQuietMs = 40;

struct Burst {
  double startMs;
  double lengthMs;
  double energy;  // sum of squared samples, in units of 1e9
};

std::vector<Burst> Bursts(const std::vector<int16_t>& s) {
  std::vector<Burst> bursts;
  bool on = false;
  size_t first = 0, last = 0;
  double energy = 0;
  auto close = [&] {
    bursts.push_back({first * 1000.0 / kRate, (last + 1 - first) * 1000.0 / kRate, energy / 1e9});
    on = false;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > kHeard) {
      if (!on) {
        on = true;
        first = i;
        energy = 0;
      }
      last = i;
    } else if (on && (i - last) * 1000.0 / kRate > kQuietMs) {
      close();
    }
    if (on) energy += double(s[i]) * s[i];
  }
  if (on) close();
  return bursts;
}

// One play of the plan: at ms, the sound at a volume.
struct Play {
  int ms;
  const char* sound;
  int volume = 100;
};

// What a burst made of some plays should be, from the sounds' own samples
// and the moments the plays were started.
struct Expected {
  double startMs = 1e18, endMs = -1e18, energy = 0;
  int heard = 0;  // plays of sounds that can be heard
  std::string what;
};

Expected Expect(const std::vector<Play>& plan, const std::vector<double>& startedMs, size_t from, size_t to) {
  Expected e;
  for (size_t i = from; i < to; ++i) {
    const std::vector<int16_t> s = WavSamples(plan[i].sound);
    const double gain = plan[i].volume / 100.0;
    long first = -1, last = -1;
    for (size_t k = 0; k < s.size(); ++k) {
      if (std::abs(s[k]) * gain > kHeard) {
        if (first < 0) first = long(k);
        last = long(k);
      }
      e.energy += double(s[k]) * s[k] * gain * gain / 1e9;
    }
    if (first >= 0) {
      ++e.heard;
      e.startMs = std::min(e.startMs, startedMs[i] + first * 1000.0 / kRate);
      e.endMs = std::max(e.endMs, startedMs[i] + (last + 1) * 1000.0 / kRate);
    }
    e.what += std::string(e.what.empty() ? "" : " + ") + plan[i].sound + "@" + std::to_string(plan[i].volume);
  }
  return e;
}

std::string Describe(const std::vector<Burst>& bursts) {
  std::ostringstream out;
  for (const Burst& b : bursts) {
    out << "  at " << std::lround(b.startMs) << " ms, " << std::lround(b.lengthMs) << " ms long\n";
  }
  return out.str();
}

TEST(SoundOutputPulse, EveryPlayIsHeardWholeAtItsVolume) {
  TestFolder folder;
  PulseServer server(folder);
  if (!server.Unavailable().empty()) GTEST_SKIP() << server.Unavailable();
  if (!server.StartRecording()) GTEST_SKIP() << "parec cannot record the null sink's monitor";

  // Each group is heard as one burst, 120 ms or more of quiet between two.
  // Sounds of one group that start at the same ms are the sounds of one tick.
  const std::vector<std::vector<Play>> groups = {
      // The first play starts the audio system, as the keep-alive does in the
      // game.
      {{0, "SilenceSnd"}, {300, "PanelSnd"}}, {{520, "PanelSnd"}}, {{740, "PanelSnd"}},  // again and again
      {{960, "MoveSnd"}}, {{1280, "MoveSnd"}},
      {{1600, "KnockSnd"}}, {{1800, "KnockSnd"}},
      {{2000, "SoundVolSnd"}, {2320, "SilenceSnd"}},  // the keep-alive stays unheard
      {{2440, "StartSnd"}},
      {{3120, "FailSnd"}},
      {{3960, "CompleteSnd"}, {4360, "CompleteSnd"}},  // again while it sounds
      {{5480, "PanelSnd"}, {5480, "SoundVolSnd"}, {5480, "MoveSnd"}},  // one tick
      {{5800, "PanelSnd", 50}},                                         // volume steps
      {{6020, "KnockSnd", 35}},
      {{6220, "PanelSnd", 70}, {6270, "PanelSnd", 70}},  // again while it sounds
      {{6490, "CompleteSnd"}},                            // cut short by the quit
  };
  const int quitMs = 6670;
  std::vector<Play> plan;
  std::vector<size_t> groupEnd;
  std::string planText;
  for (const auto& group : groups) {
    for (const Play& play : group) {
      plan.push_back(play);
      planText += (planText.empty() ? "" : ",") + std::to_string(play.ms) + ":" + play.sound + ":" +
                  std::to_string(play.volume);
    }
    groupEnd.push_back(plan.size());
  }

  const std::string output = folder.Path() + "/player.out";
  std::vector<std::string> env = server.Environment();
  env.push_back("QT_QPA_PLATFORM=offscreen");
  ChildProcess player({std::string(PIYOPUKU_TEST_HELPERS_DIR) + "/sound_player", PIYOPUKU_RESOURCES_DIR, planText,
                std::to_string(quitMs)},
               env, output);
  ASSERT_TRUE(player.Started());
  const int status = player.Wait(milliseconds(quitMs + 20000));
  EXPECT_EQ(status, 0) << "the player did not end well, quitting while a sound played:\n" << ReadAll(output);
  std::this_thread::sleep_for(milliseconds(300));
  const std::vector<int16_t> recorded = server.StopRecording();

  // The player writes when it started each play, and what that cost.
  std::vector<double> startedMs;
  std::istringstream lines(ReadAll(output));
  for (std::string line; std::getline(lines, line);) {
    double ms = 0;
    if (std::sscanf(line.c_str(), "started %lf", &ms) == 1) startedMs.push_back(ms);
  }
  ASSERT_EQ(startedMs.size(), plan.size()) << ReadAll(output);

  const std::vector<Burst> bursts = Bursts(recorded);
  ASSERT_EQ(bursts.size(), groups.size()) << "heard:\n" << Describe(bursts);
  std::vector<Expected> expected;
  std::vector<double> delays;
  for (size_t g = 0; g < groups.size(); ++g) {
    expected.push_back(Expect(plan, startedMs, g == 0 ? 0 : groupEnd[g - 1], groupEnd[g]));
    delays.push_back(bursts[g].startMs - expected[g].startMs);
  }
  std::vector<double> sorted = delays;
  std::sort(sorted.begin(), sorted.end());
  const double usualDelay = sorted[sorted.size() / 2];
  // The last group is cut by the quit; only its start is checked.
  for (size_t g = 0; g < groups.size(); ++g) {
    const Expected& e = expected[g];
    const Burst& b = bursts[g];
    SCOPED_TRACE(e.what + " started at " + std::to_string(std::lround(e.startMs)) + " ms");
    // Each play is heard when asked for, give or take the latency of the
    // server, which varies a little from one stream to the next.
    EXPECT_NEAR(delays[g], usualDelay, 100);
    if (g + 1 == groups.size()) continue;
    // Plays that overlap carry the latencies of several streams.
    EXPECT_NEAR(b.lengthMs, e.endMs - e.startMs, e.heard > 1 ? 100 : 25);
    // Sounds that overlap add up roughly in energy; a cut or a missing play
    // shows as much less, a wrong volume as the square of it.
    EXPECT_NEAR(b.energy / e.energy, 1.0, 0.15) << b.energy << " for " << e.energy;
  }
}

}  // namespace
