/*
 * Keeps a list of the living FileType objects and answers from it which extensions a filter names
 * and which file names it accepts. Constructor and destructor maintain the list without a lock, so
 * types and filters belong on one thread.
 */
#include "platform/FileType.h"

#include <algorithm>
#include <cctype>

namespace {
// Never destroyed: a type may be released while the process ends.
std::vector<const FileType*>& knownTypes = *new std::vector<const FileType*>;

// Empty parts are dropped: ";.jpeg;;.jpg" gives ".jpeg" and ".jpg".
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(';', start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// ASCII only: the extensions are ASCII, and a name's other bytes stay as
// they are.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

// Name is still empty here; lookups read it later, through the pointer.
FileType::FileType() { knownTypes.push_back(this); }

FileType::~FileType() {
  knownTypes.erase(std::remove(knownTypes.begin(), knownTypes.end(), this), knownTypes.end());
}

std::vector<std::string> FilterExtensions(const std::string& filter) {
  std::vector<std::string> extensions;
  for (const std::string& name : Split(filter)) {
    for (const FileType* type : knownTypes) {
      if (type->Name != name) continue;
      for (const std::string& extension : Split(type->Extensions)) {
        extensions.push_back(Lower(extension));
      }
      // The first type created under a name wins.
      break;
    }
  }
  return extensions;
}

bool FilterAccepts(const std::string& filter, const std::string& fileName) {
  const std::vector<std::string> extensions = FilterExtensions(filter);
  if (extensions.empty()) return true;
  const std::string name = Lower(fileName);
  for (const std::string& extension : extensions) {
    // Strictly longer, so a file called just ".jpg" is refused while "a.jpg" passes.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      return true;
    }
  }
  return false;
}
