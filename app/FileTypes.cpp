/*
 * Holds the five shared file-type objects, which stay null until _Initialize has filled them
 * through Define.
 */
#include "app/FileTypes.h"

namespace FileTypes {

std::shared_ptr<FileType> pPrefsData;
std::shared_ptr<FileType> pImagePict;
std::shared_ptr<FileType> pImagePng;
std::shared_ptr<FileType> pImageJpeg;
std::shared_ptr<FileType> pImageXBmp;

namespace {
std::shared_ptr<FileType> Define(const char* name, const char* extensions, const char* macType) {
  auto type = std::make_shared<FileType>();
  type->Name = name;
  type->Extensions = extensions;
  type->MacType = macType;
  type->MacCreator = "Mupo";  // the program's own creator code
  return type;
}
}  // namespace

// A second call would put new objects in the five pointers, while code that had copied a pointer
// would keep the old one.
void _Initialize() {
  pPrefsData = Define("PrefsData", "", "PREF");
  pImagePict = Define("image/pict", ".pict;.pic;.pct", "PICT");
  pImagePng = Define("image/png", ".png", "PNGf");
  pImageJpeg = Define("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG");
  pImageXBmp = Define("image/x-bmp", ".bmp;.dib", "BMPf");
}

}  // namespace FileTypes
