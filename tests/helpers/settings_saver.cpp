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
#include "tests/helpers/settings_saver.h"

namespace {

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
