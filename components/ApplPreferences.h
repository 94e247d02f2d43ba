#pragma once
// The settings store: one string of fixed-position parts, kept in a file in
// the user's Preferences folder. Positions and widths count bytes, 1-based;
// the string is handled as bytes throughout.
//
// The file holds "00" and then the string, with no line end. It is read once
// and written back only when the string changed, through a shadow file that
// replaces it atomically, so a failed or interrupted save leaves the previous
// file whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"

class FolderItem;

class ApplPreferences {
 public:
  // The Mac type of the settings file.
  static constexpr const char* kFileType = "PREF";
  // The first bytes of the file, before the settings string.
  static constexpr const char* kFileHeader = "00";
  // No settings file of ours comes near this; a larger one is not read.
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

  ApplPreferences(const std::string& name, const std::string& creator);

  virtual void Constructor(const std::string& name, const std::string& creator);
  // Writes the file when the string differs from what was read, or when the
  // save mode asks for it.
  virtual void Save();
  // Reads the file; a missing or unreadable one gives the empty string.
  virtual void Restore();

 protected:
  virtual void MacRestore();
  virtual void MacSave();

 public:
  virtual void SetData(const std::string& text);
  virtual std::string GetData();

 protected:
  // The settings file: the first of name, name_1, name_2 ... that is free or
  // is already ours. nullptr when the search stops at a free name and create
  // is false, or when the Preferences folder cannot be reached.
  virtual std::shared_ptr<FolderItem> MacFileMake(bool create);

 public:
  virtual std::string VersionInfo();

 protected:
  virtual std::shared_ptr<FolderItem> WinFileMake(bool create);
  virtual void WinSave();
  virtual void WinRestore();

 public:
  // Bytes pos to pos + width - 1, as far as they exist.
  virtual std::string GetPartData(int32_t pos, int32_t width);
  // Overwrites bytes from pos; changes nothing when text would run past the
  // end of the string.
  virtual void SetPartData(const std::string& text, int32_t pos);
  // Appends what text has beyond the string's length; true when it did.
  virtual bool DefaultData(const std::string& text);
  // The last width digits of the value written as ten digits.
  virtual void SetPartInteger(int32_t value, int32_t pos, int32_t width);
  virtual int32_t GetPartInteger(int32_t pos, int32_t width);
  virtual void SetPartBoolean(bool flag, int32_t pos);
  // false only for "0": a position beyond the end reads true.
  virtual bool GetPartBoolean(int32_t pos);
  virtual std::string GetTailData(int32_t pos);
  // Replaces everything from pos by text; pos may be one past the end.
  virtual void SetTailData(const std::string& text, int32_t pos);
  // Six hexadecimal digits RRGGBB; black when fewer than six bytes exist.
  virtual Color GetPartColor(int32_t pos);
  virtual void SetPartColor(Color colour, int32_t pos);
  // Above 0: the next Save writes even when nothing changed.
  virtual void SetSaveMode(int32_t value);

  virtual ~ApplPreferences();

 protected:
  std::string FileName;
  std::string FileCreator;
  std::string ItsData;
  std::string SavedData;
  int32_t SaveMode = 0;
};
