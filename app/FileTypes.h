#pragma once
// The five file types the program makes known at start-up: the settings
// file's and the four picture types that the conversion dialog's open-file
// filter names ("image/pict;image/png;image/jpeg;image/x-bmp").
#include <memory>

#include "platform/FileType.h"

namespace FileTypes {

// Creates the five types, in the order below; called once by the start-up
// sequence, before the application object is made.
void _Initialize();

// Each holds its type for the rest of the run.
extern std::shared_ptr<FileType> pPrefsData;
extern std::shared_ptr<FileType> pImagePict;
extern std::shared_ptr<FileType> pImagePng;
extern std::shared_ptr<FileType> pImageJpeg;
extern std::shared_ptr<FileType> pImageXBmp;

}  // namespace FileTypes
