// Plays sounds on a plan through the platform's Sound, for a test that
// records what the audio server hears.
//
//   sound_player <folder> <plan> <quit ms>
//
// The plan is a comma-separated list of "ms:name:volume": at ms after the
// start, name.wav of the folder plays at volume; entries of one ms play in
// one go, as the sounds of one tick do. Writes the time each entry was
// started and how long its Play took ("started <ms> <us>", in plan order),
// and quits at quit ms, from the event loop.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

namespace {

struct Entry {
  long ms;
  std::shared_ptr<Sound> sound;
  int volume;
};

class PlanTimer : public Timer {
 public:
  PlanTimer(Application& app, std::vector<Entry> plan, long quitMs)
      : app_(app), plan_(std::move(plan)), quitMs_(quitMs), start_(std::chrono::steady_clock::now()) {
    SetPeriod(2);
    SetMode(ModeMultiple);
  }
  void Event_Action() override {
    const long now = Elapsed();
    bool started = false;
    while (next_ < plan_.size() && plan_[next_].ms <= now) {
      Entry& entry = plan_[next_++];
      entry.sound->Volume = entry.volume;
      const auto before = std::chrono::steady_clock::now();
      entry.sound->Play();
      const auto cost = std::chrono::steady_clock::now() - before;
      std::printf("started %ld %lld\n", now,
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(cost).count()));
      started = true;
    }
    if (started) std::fflush(stdout);
    if (next_ == plan_.size() && now >= quitMs_) {
      SetMode(ModeOff);
      app_.Quit();
    }
  }

 private:
  long Elapsed() const {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                    .count());
  }
  Application& app_;
  std::vector<Entry> plan_;
  size_t next_ = 0;
  long quitMs_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string folder = argv[1];
  std::map<std::string, std::shared_ptr<Sound>> sounds;
  std::vector<Entry> plan;
  std::stringstream entries(argv[2]);
  for (std::string item; std::getline(entries, item, ',');) {
    const size_t a = item.find(':');
    const size_t b = item.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) return 2;
    const std::string name = item.substr(a + 1, b - a - 1);
    auto& sound = sounds[name];
    if (!sound) sound = Sound::Open(FolderItem::FromPath(folder + "/" + name + ".wav"));
    if (!sound) return 3;
    plan.push_back({std::atol(item.c_str()), sound, std::atoi(item.c_str() + b + 1)});
  }

  int arguments = 1;  // the rest is the plan, not documents
  PlatformInit(arguments, argv);
  Application app;
  Application::Register(&app);
  PlanTimer timer(app, std::move(plan), std::atol(argv[3]));
  const int code = app.Run();
  Application::Register(nullptr);
  return code;
}
