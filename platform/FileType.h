#pragma once
// File types the program makes known, so that the file dialogs' filters can
// name them.
#include <string>
#include <vector>

// A type is known by its Name from its creation to its destruction.
class FileType {
 public:
  FileType();
  ~FileType();
  FileType(const FileType&) = delete;
  FileType& operator=(const FileType&) = delete;

  std::string Name;
  // Each with its leading full stop, separated by ";": ".jpeg;.jpg". Empty
  // for a type without extensions.
  std::string Extensions;
  // The four-character Mac codes, kept with the type.
  std::string MacType;
  std::string MacCreator;
};

// The extensions, in lower case with their full stops, of the known types
// that a filter names (type names separated by ";"), in the filter's order;
// a name of no known type adds nothing.
std::vector<std::string> FilterExtensions(const std::string& filter);
// Whether a file dialog with that filter offers a file of that name: the
// files ending in one of its extensions, in any case (".JPG" is a ".jpg");
// every file when it names no extension at all (an empty filter).
bool FilterAccepts(const std::string& filter, const std::string& fileName);
