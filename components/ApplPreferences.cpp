#include "components/ApplPreferences.h"

#include <cstdio>
#include <cstdlib>

#include "components/ShadowFiler.h"
#include "platform/FolderItem.h"
#include "platform/TextStream.h"

namespace {

// The value of leading hexadecimal digits, as far as there are any.
int HexValue(const std::string& digits) {
  int value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else break;
    value = value * 16 + d;
  }
  return value;
}

// The value of a leading decimal number (spaces and a sign allowed before
// the digits), 0 when there is none, kept within 32 bits.
int32_t DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

ApplPreferences::ApplPreferences(const std::string& name, const std::string& creator) {
  Constructor(name, creator);
}

ApplPreferences::~ApplPreferences() = default;

void ApplPreferences::Constructor(const std::string& name, const std::string& creator) {
  FileName = name;
  FileCreator = creator;
  ItsData.clear();
  SavedData.clear();
}

void ApplPreferences::Save() {
  if (ItsData != SavedData || SaveMode > 0) MacSave();
}

void ApplPreferences::Restore() {
  ItsData.clear();
  MacRestore();
  SavedData = ItsData;
}

void ApplPreferences::MacRestore() {
  ItsData.clear();
  std::shared_ptr<FolderItem> file = MacFileMake(false);
  if (!file) return;
  std::shared_ptr<TextInputStream> in = TextInputStream::Open(file);
  if (!in) return;
  bool ok = true;
  std::string content = in->Read(kMaxFileBytes + 1, &ok);
  in->Close();
  // A read that broke off gives no settings rather than a cut string.
  if (!ok || content.size() > kMaxFileBytes) return;
  const std::string header = kFileHeader;
  if (content.size() <= header.size() || content.compare(0, header.size(), header) != 0) return;
  ItsData = content.substr(header.size());
}

void ApplPreferences::MacSave() {
  std::shared_ptr<FolderItem> file = MacFileMake(true);
  if (!file) return;
  ShadowFiler shadow(file);
  // Without a shadow the file would have to be written in place, where a
  // failed or interrupted write destroys it. The shadow falls back to the
  // file's own folder, so this is left only when that folder is out of
  // reach, where nothing could be written anyway, or when every shadow name
  // is taken.
  if (!shadow.RefShadowAvail()) return;
  std::shared_ptr<FolderItem> target = shadow.RefShadowFile();
  // Made afresh: a name taken since it was reserved is someone else's file,
  // neither written nor deleted.
  std::shared_ptr<TextOutputStream> out = TextOutputStream::CreateNew(target);
  if (!out) return;
  bool whole = out->Write(kFileHeader) && out->Write(ItsData);
  // Close flushes to disk: only a file that reached the disk whole may
  // replace the old one.
  whole = out->Close() && whole;
  whole = whole && target->SetMacCreator(FileCreator) && target->SetMacType(kFileType);
  if (whole) {
    shadow.CleanUp();
  } else {
    shadow.Abort();
  }
}

void ApplPreferences::SetData(const std::string& text) { ItsData = text; }

std::string ApplPreferences::GetData() { return ItsData; }

std::shared_ptr<FolderItem> ApplPreferences::MacFileMake(bool create) {
  std::shared_ptr<FolderItem> folder = SpecialFolder::Preferences();
  if (!folder) return nullptr;
  for (long long i = 0;; ++i) {
    std::string name = i == 0 ? FileName : FileName + "_" + std::to_string(i);
    std::shared_ptr<FolderItem> item = folder->Child(name);
    if (!item) return nullptr;
    if (!item->Exists()) return create ? item : nullptr;
    // A folder is never our file, whatever codes it carries.
    if (!item->Directory() && item->MacCreator() == FileCreator && item->MacType() == kFileType) return item;
  }
}

std::string ApplPreferences::VersionInfo() { return "2011-12-04,1"; }

std::shared_ptr<FolderItem> ApplPreferences::WinFileMake(bool create) {
  (void)create;
  return nullptr;
}

void ApplPreferences::WinSave() {}

void ApplPreferences::WinRestore() {}

std::string ApplPreferences::GetPartData(int32_t pos, int32_t width) {
  if (pos < 1 || width < 1 || static_cast<size_t>(pos) > ItsData.size()) return std::string();
  return ItsData.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(width));
}

void ApplPreferences::SetPartData(const std::string& text, int32_t pos) {
  if (pos < 1) return;
  const size_t start = static_cast<size_t>(pos) - 1;
  if (start + text.size() > ItsData.size()) return;
  ItsData.replace(start, text.size(), text);
}

bool ApplPreferences::DefaultData(const std::string& text) {
  if (text.size() <= ItsData.size()) return false;
  ItsData.append(text, ItsData.size(), std::string::npos);
  return true;
}

void ApplPreferences::SetPartInteger(int32_t value, int32_t pos, int32_t width) {
  if (width < 1) return;
  char digits[24];
  long long magnitude = std::llabs(static_cast<long long>(value));
  std::snprintf(digits, sizeof digits, "%s%010lld", value < 0 ? "-" : "", magnitude);
  std::string text = digits;
  if (static_cast<size_t>(width) < text.size()) text.erase(0, text.size() - static_cast<size_t>(width));
  SetPartData(text, pos);
}

int32_t ApplPreferences::GetPartInteger(int32_t pos, int32_t width) {
  return DecimalValue(GetPartData(pos, width));
}

void ApplPreferences::SetPartBoolean(bool flag, int32_t pos) { SetPartData(flag ? "1" : "0", pos); }

bool ApplPreferences::GetPartBoolean(int32_t pos) { return GetPartData(pos, 1) != "0"; }

std::string ApplPreferences::GetTailData(int32_t pos) {
  if (pos < 1 || static_cast<size_t>(pos) > ItsData.size()) return std::string();
  return ItsData.substr(static_cast<size_t>(pos) - 1);
}

void ApplPreferences::SetTailData(const std::string& text, int32_t pos) {
  if (pos < 1 || static_cast<size_t>(pos) - 1 > ItsData.size()) return;
  ItsData.resize(static_cast<size_t>(pos) - 1);
  ItsData += text;
}

Color ApplPreferences::GetPartColor(int32_t pos) {
  std::string part = GetPartData(pos, 6);
  if (part.size() < 6) return RGB(0, 0, 0);
  return RGB(HexValue(part.substr(0, 2)), HexValue(part.substr(2, 2)), HexValue(part.substr(4, 2)));
}

void ApplPreferences::SetPartColor(Color colour, int32_t pos) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", colour.Red, colour.Green, colour.Blue);
  SetPartData(digits, pos);
}

void ApplPreferences::SetSaveMode(int32_t value) { SaveMode = value; }
