/*
 * Checks the file types that FileTypes::_Initialize sets up, first field by field, then through
 * the filter that decides which file names may be opened.
 */
#include <gtest/gtest.h>

#include "app/FileTypes.h"

namespace {

// Type names joined by semicolons; PrefsData is left out.
const char* const kOpenFilter = "image/pict;image/png;image/jpeg;image/x-bmp";

TEST(FileTypes, InitializeDefinesTheFiveTypes) {
  FileTypes::_Initialize();
  const struct {
    const std::shared_ptr<FileType>& type;
    const char *name, *extensions, *macType;
  } expected[] = {
      {FileTypes::pPrefsData, "PrefsData", "", "PREF"},
      {FileTypes::pImagePict, "image/pict", ".pict;.pic;.pct", "PICT"},
      {FileTypes::pImagePng, "image/png", ".png", "PNGf"},
      {FileTypes::pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG"},
      {FileTypes::pImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf"},
  };
  for (const auto& e : expected) {
    // Fatal, since the checks below dereference the type.
    ASSERT_NE(e.type, nullptr) << e.name;
    EXPECT_EQ(e.type->Name, e.name);
    EXPECT_EQ(e.type->Extensions, e.extensions);
    EXPECT_EQ(e.type->MacType, e.macType);
    EXPECT_EQ(e.type->MacCreator, "Mupo");
  }
}

TEST(FileTypes, TheOpenFilterOffersTheTenPictureExtensionsAndNoSettingsFile) {
  FileTypes::_Initialize();
  // Ten lower-case names, one for each extension, then two with capitals to show that case is
  // ignored.
  for (const char* name : {"a.pict", "a.pic", "a.pct", "a.png", "a.jfif", "a.jpe", "a.jpeg",
                           "a.jpg", "a.bmp", "a.dib", "A.JPG", "B.Png"}) {
    EXPECT_TRUE(FilterAccepts(kOpenFilter, name)) << name;
  }
  // The first is the settings file's name, which has no extension.
  for (const char* name : {"ぴよぷくの設定", "a.gif", "a.txt"}) {
    EXPECT_FALSE(FilterAccepts(kOpenFilter, name)) << name;
  }
}

}  // namespace
