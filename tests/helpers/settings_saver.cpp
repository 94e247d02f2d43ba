// Saves the settings over and over, for a test that kills it mid-save.
//
//   settings_saver <preferences folder> [bytes]
//
// Writes "r" to stdout when it is about to start and "s" after each save.
// Each round restores the file and saves the other of two large strings, so
// every save replaces one complete content with the other. It stops by
// itself after a while, or when nobody reads its output any more.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "components/ApplPreferences.h"
#include "platform/FolderItem.h"

namespace {

// Keep in step with SettingsSave_test.cpp: two contents of different length
// and letters, so that a cut or mixed file is never mistaken for either.
std::string SaverContent(int which, size_t bytes) {
  const char* letters = which == 0 ? "abcdefghijklmnopqrstuvwxyz" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const size_t size = which == 0 ? bytes : bytes + bytes / 2;
  std::string s(size, ' ');
  for (size_t i = 0; i < size; ++i) s[i] = letters[i % 26];
  return s;
}

bool Say(char c) { return write(STDOUT_FILENO, &c, 1) == 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SpecialFolder::SetPreferencesFolder(argv[1]);
  const size_t bytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1 << 20;
  const std::string first = SaverContent(0, bytes);
  const std::string second = SaverContent(1, bytes);

  ApplPreferences prefs("ぴよぷくの設定", "Mupo");
  prefs.SetSaveMode(1);
  if (!Say('r')) return 1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    prefs.Restore();
    prefs.SetData(prefs.GetData() == first ? second : first);
    prefs.Save();
    if (!Say('s')) return 1;
  }
  return 0;
}
