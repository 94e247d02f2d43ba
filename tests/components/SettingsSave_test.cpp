// A save of the settings never leaves a partial or missing file: not when a
// step fails, not when the process is killed, and not when the temporary
// folder cannot be used, where the shadow is made beside the file instead.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <optional>

#include "components/ApplPreferences.h"
#include "platform/FolderItem.h"
#include "platform/TextStream.h"
#include "platform/TestSeams.h"
#include "tests/helpers/settings_saver.h"
#include "tests/support/TemporaryFolderCases.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

// posix_spawn takes the environment as an argument; passing environ gives the settings_saver child
// the same one as the test.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kName = "ぴよぷくの設定";
const std::string kCreator = "Mupo";

// Where the shadows go: the temporary folder, or beside the file when that
// folder is blocked in one of the ways met in the field.
std::vector<TemporaryFolderCase> ShadowPlaces() {
  std::vector<TemporaryFolderCase> places = {{"TemporaryFolder", nullptr}};
  for (const TemporaryFolderCase& c : UnusableTemporaryFolders()) places.push_back(c);
  return places;
}

// Each test runs once per entry of ShadowPlaces(). The file is read both through ApplPreferences
// and as raw bytes, so a wrong header shows even when a restore looks right.
class SettingsSave : public testing::TestWithParam<TemporaryFolderCase> {
 public:
  void SetUp() override {
    const std::string why = Fresh();
    if (!why.empty()) GTEST_SKIP() << why;
  }

  // A new Preferences folder, arranged for the case; empty, or why it cannot
  // be arranged here.
  std::string Fresh() {
    // The old redirection ends before the folder it points to is replaced, and the new one starts
    // once the new folder exists. The folder is also declared before the redirection, so on
    // destruction the redirection again goes first.
    preferences_.reset();
    box_ = std::make_unique<TestFolder>();
    preferences_.emplace(ScopedSpecialFolder::Which::Preferences, box_->Path());
    return GetParam().arrange ? GetParam().arrange(box_->Path()) : std::string();
  }
  const TestFolder& folder() const { return *box_; }
  std::string FilePath() const { return folder().PathOf(kName); }
  std::shared_ptr<FolderItem> File() const { return folder().Item()->Child(kName); }
  // The temporary folder the shadows go to, found the way the store finds it.
  std::string TemporaryPath() const {
    auto temporary = File()->TemporaryFolder();
    return temporary ? temporary->NativePath() : std::string();
  }

  static std::string Restored() {
    // A new object each time, so the answer comes from the file and not from data still held by
    // the one that saved it.
    ApplPreferences prefs(kName, kCreator);
    prefs.Restore();
    return prefs.GetData();
  }
  static void SaveNew(const std::string& data) {
    ApplPreferences prefs(kName, kCreator);
    prefs.Restore();
    prefs.SetData(data);
    prefs.Save();
  }

 private:
  std::unique_ptr<TestFolder> box_;
  std::optional<ScopedSpecialFolder> preferences_;
  ScopedStreamFaults faults_;
};

// ---- Failed steps ---------------------------------------------------------

struct Fault {
  std::string what;
  // contentBytes is the size of the whole file to be written, the two header bytes included; only
  // the fault that stops one byte short uses it.
  std::function<void(size_t contentBytes)> inject;
};

std::vector<Fault> Faults() {
  std::vector<Fault> faults = {{"CreateFails", [](size_t) { StreamFaults::FailCreate(true); }},
                               {"CloseFails", [](size_t) { StreamFaults::FailNextClose(true); }}};
  // Before the header, inside it, right after it, early, and one byte short.
  for (long long n : {0LL, 1LL, 2LL, 3LL, 4096LL, -1LL}) {
    const std::string what = "WriteFailsAfter" + (n >= 0 ? std::to_string(n) : std::string("AllButOne"));
    // The -1 is resolved when the fault is injected, as the size differs between tests: 20008
    // bytes in the first test fail after 20007, 20002 in the second after 20001.
    faults.push_back({what, [n](size_t bytes) {
                        StreamFaults::FailWritesAfter(n >= 0 ? n : static_cast<long long>(bytes) - 1);
                      }});
  }
  return faults;
}

TEST_P(SettingsSave, FailedStepKeepsTheOldFileWhole) {
  std::string next(20000, 'n');
  next += "ぴよ";
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.what);
    // The reason is ignored here: SetUp has already skipped the test when the case cannot be
    // arranged.
    Fresh();
    SaveNew("1100000000old");
    const std::string old = ReadBytes(FilePath());
    ASSERT_EQ(old, "001100000000old");

    fault.inject(2 + next.size());
    SaveNew(next);
    // The faults end before the checks, as Restored() and the second save need working streams.
    StreamFaults::Reset();

    EXPECT_EQ(ReadBytes(FilePath()), old);
    EXPECT_EQ(File()->MacType(), "PREF");
    EXPECT_EQ(File()->MacCreator(), kCreator);
    EXPECT_TRUE(Listing(TemporaryPath()).empty()) << "a shadow was left behind";
    EXPECT_EQ(Listing(folder().Path()).size(), 2u) << "only the file and the temporary folder";
    EXPECT_EQ(Restored(), "1100000000old");

    SaveNew(next);  // nothing stuck: the next save goes through
    EXPECT_EQ(ReadBytes(FilePath()), "00" + next);
  }
}

// With no old file to fall back on, a failed save has to leave no settings file at all, not even a
// truncated one, and a restore then gives empty data.
TEST_P(SettingsSave, FailedFirstSaveLeavesNoFile) {
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.what);
    Fresh();
    const std::string data = std::string(20000, 'n');
    fault.inject(2 + data.size());
    SaveNew(data);
    StreamFaults::Reset();
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_TRUE(Listing(TemporaryPath()).empty());
    EXPECT_EQ(Listing(folder().Path()).size(), 1u) << "only the temporary folder or what blocks it";
    EXPECT_EQ(Restored(), "");
  }
}

TEST_P(SettingsSave, SavesAndRestoresLeavingNothingBehind) {
  for (const std::string& data : {std::string("1100000000first"), std::string("0100000000ぴよ")}) {
    SCOPED_TRACE(data);
    SaveNew(data);
    EXPECT_EQ(ReadBytes(FilePath()), "00" + data);
    EXPECT_EQ(File()->MacType(), "PREF");
    EXPECT_EQ(File()->MacCreator(), kCreator);
    EXPECT_EQ(Restored(), data);
    EXPECT_TRUE(Listing(TemporaryPath()).empty());
    EXPECT_EQ(Listing(folder().Path()).size(), 2u) << "a shadow was left behind";
  }
}

// ---- Killed mid-save --------------------------------------------------------

// A settings_saver child whose output the test reads.
class Saver {
 public:
  Saver(const std::string& prefs, size_t bytes) {
    int fds[2];
    // O_CLOEXEC closes both pipe ends in the child; the copy that adddup2 makes on stdout stays
    // open, as a duplicate does not inherit the flag. If pipe2 fails, pid_ and out_ stay -1 and
    // Started() returns false.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = PIYOPUKU_TEST_HELPERS_DIR;
    program += "/settings_saver";
    const std::string size = std::to_string(bytes);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(prefs.c_str()),
                    const_cast<char*>(size.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the child's death ends the pipe. Left open, the draining
    // loop in Kill() would block for ever.
    close(fds[1]);
    out_ = fds[0];
  }
  ~Saver() {
    Kill();
    if (out_ >= 0) close(out_);
  }
  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Reads the child's output until it has said `ready` and finished `saves`
  // more saves, or the time is up.
  bool WaitFor(bool ready, int saves, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // saves_ counts from the child's start, so the limit is a total: asking for 1 and then for 4
    // waits for three further saves.
    while ((ready && !ready_) || saves_ < saves) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      // A timeout and an interrupted poll both go round again; the loop works out the time left
      // anew and gives up at zero.
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      if (!ReadSome()) return false;
    }
    return true;
  }
  // Kills the child and counts what it said before it died.
  void Kill() {
    if (pid_ <= 0) return;
    // The order matters: once waitpid returns, the child can write no more, so the reads below
    // collect the saves still in the pipe and then meet its end. Clearing pid_ makes a second
    // call, such as the destructor's, do nothing.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
  }
  int Saves() const { return saves_; }

 private:
  bool ReadSome() {
    char buffer[256];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == 'r') ready_ = true;
      if (buffer[i] == 's') ++saves_;
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool ready_ = false;
  int saves_ = 0;
};

TEST_P(SettingsSave, KilledAtAnyPointLeavesOneWholeFile) {
  constexpr size_t kBytes = 1 << 20;
  // Each whole file is 1 MiB plus the two header bytes. Comparing against both contents rejects a
  // file that is cut short or mixed from the two.
  const std::string contents[2] = {"00" + SaverContent(0, kBytes), "00" + SaverContent(1, kBytes)};
  int savesSoFar = 0;
  bool seen[2] = {false, false};

  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const bool exists = fs::exists(FilePath());
    // The file is required only after a save has been reported. Before that it may already be
    // there, when the kill fell between the replacement and the report.
    if (savesSoFar > 0) {
      ASSERT_TRUE(exists) << "the settings file went missing";
    }
    if (!exists) return;
    const std::string bytes = ReadBytes(FilePath());
    const int which = bytes == contents[0] ? 0 : bytes == contents[1] ? 1 : -1;
    ASSERT_NE(which, -1) << "a partial or mixed file of " << bytes.size() << " bytes";
    seen[which] = true;
    ASSERT_EQ(File()->MacType(), "PREF");
    ASSERT_EQ(File()->MacCreator(), kCreator);
    ASSERT_FALSE(fs::exists(FilePath() + "_1"));
    ASSERT_EQ("00" + Restored(), bytes);
  };

  // A first run measures how long one save takes, so the kills can be spread
  // over a couple of saves.
  std::chrono::microseconds period{};
  {
    Saver saver(folder().Path(), kBytes);
    ASSERT_TRUE(saver.Started());
    ASSERT_TRUE(saver.WaitFor(true, 1, std::chrono::seconds(20)));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(saver.WaitFor(true, 4, std::chrono::seconds(20)));
    // From the first save to the fourth is three saves, hence the division.
    period = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
    saver.Kill();
    savesSoFar += saver.Saves();
    check("after the measuring run");
    // A failed ASSERT in the lambda returns from the lambda alone, so the test has to look for it
    // and stop here.
    if (HasFatalFailure()) return;
  }
  // A save of 10 ms gives a span of 20 ms; one of 50 ms is held to 40 ms, and a very quick one is
  // raised to 1 ms.
  const auto span = std::clamp(2 * period, std::chrono::microseconds(1000), std::chrono::microseconds(40000));

  constexpr int kKills = 40;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int k = 0; k < kKills && std::chrono::steady_clock::now() < deadline; ++k) {
    Saver saver(folder().Path(), kBytes);
    ASSERT_TRUE(saver.Started());
    ASSERT_TRUE(saver.WaitFor(true, 0, std::chrono::seconds(20)));
    // The delay grows evenly from zero at the first kill to the full span at the last: with a span
    // of 20 ms, k = 20 waits 20000 * 20 / 39 = 10256 microseconds.
    std::this_thread::sleep_for(span * k / (kKills - 1));
    saver.Kill();
    savesSoFar += saver.Saves();
    check(("kill " + std::to_string(k)).c_str());
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "the kills never let a save through";
}

INSTANTIATE_TEST_SUITE_P(Shadows, SettingsSave, testing::ValuesIn(ShadowPlaces()),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
