#pragma once
// Ways the temporary folder beside a file turns out unusable in the field,
// each arranged inside a given folder, for the tests of what replaces a file
// there.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

struct TemporaryFolderCase {
  const char* what;
  // Arranges the case in folder: empty when done, else why it cannot be
  // arranged in this environment. nullptr: the folder is left to be made.
  std::function<std::string(const std::string& folder)> arrange;
};

inline void PrintTo(const TemporaryFolderCase& c, std::ostream* os) { *os << c.what; }

inline std::string TemporaryItemsPath(const std::string& folder) { return folder + "/.Temporary Items"; }

inline std::vector<TemporaryFolderCase> UnusableTemporaryFolders() {
  return {
      {"AFileInItsPlace",
       [](const std::string& folder) {
         std::ofstream(TemporaryItemsPath(folder)) << "not a folder";
         return std::string();
       }},
      // Left by one run under sudo: another user's folder is never trusted.
      {"AnotherUsersFolder",
       [](const std::string& folder) {
         const std::string path = TemporaryItemsPath(folder);
         if (mkdir(path.c_str(), 0700) != 0) return std::string("cannot make the folder");
         const uid_t other = geteuid() == 65534 ? 65533 : 65534;
         if (chown(path.c_str(), other, other) != 0) return std::string("giving a folder away needs root");
         return std::string();
       }},
      // Our own, with its write right taken away.
      {"NotWritable",
       [](const std::string& folder) {
         const std::string path = TemporaryItemsPath(folder);
         if (mkdir(path.c_str(), 0500) != 0) return std::string("cannot make the folder");
         if (access(path.c_str(), W_OK) == 0) return std::string("running with rights that write any folder");
         return std::string();
       }},
  };
}
