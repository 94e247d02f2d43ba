// Starts the platform with the command line it is given, as the program
// does, and writes the path of every document the application is handed to
// stdout, each ended by a NUL byte; then quits.
//
//   launch_documents [Qt options and documents...]
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/FolderItem.h"

namespace {

class Reporter : public Application {
 public:
  // The documents still come after the Open, then the run ends.
  void Event_Open() override { Quit(); }
  void Event_OpenDocument(const std::shared_ptr<FolderItem>& item) override {
    const std::string& path = item->NativePath();
    std::fwrite(path.data(), 1, path.size(), stdout);
    std::fputc('\0', stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  Reporter app;
  const int code = PlatformMain([&] {
    Application::Register(&app);
    return 0;
  });
  Application::Register(nullptr);
  return code;
}
