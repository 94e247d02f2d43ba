#include "components/ShadowFiler.h"

#include <cstdio>

#include "platform/FolderItem.h"
#include "platform/MacFiles.h"
#include "platform/MemoryBlock.h"

namespace {

// The name cut to at most maxBytes, dropping whole UTF-8 characters from the
// end so that no multi-byte character is split.
std::string CutToWholeCharacters(std::string name, size_t maxBytes) {
  while (name.size() > maxBytes) {
    size_t end = name.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
  }
  return name;
}

std::string SixDigits(int i) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", i);
  return digits;
}

// The length byte of an FSSpec name allows 63 bytes.
constexpr size_t kMaxFsspNameBytes = 63;
constexpr int kFsspVRefNum = 0;
constexpr int kFsspDirID = 2;
constexpr int kFsspName = 6;

}  // namespace

ShadowFiler::ShadowFiler(const std::shared_ptr<FolderItem>& base) { Constructor(base); }

ShadowFiler::~ShadowFiler() = default;

void ShadowFiler::Constructor(const std::shared_ptr<FolderItem>& base) {
  Release();
  IsFsspAvail = false;
  if (!base || base->Directory()) {
    ItsStatus = StatusBaseIsFolder;
    return;
  }
  ItsBaseFile = base;
  std::string stem = CutToWholeCharacters(base->Name(), kMaxStemBytes);
  std::shared_ptr<FolderItem> folder = base->TemporaryFolder();
  if (!folder) {
    // A file in the temporary folder's place, or one left by another user,
    // must not cost the save: a hidden name beside the base is on the same
    // file system too, so the swap and the rename stay atomic.
    folder = base->Parent();
    if (!folder || !folder->Directory()) {
      ItsStatus = StatusNoTemporary;
      return;
    }
    stem = "." + stem;
  }

  std::shared_ptr<FolderItem> candidate;
  for (int i = 1; i <= kLastShadowNumber; ++i) {
    candidate = folder->Child(stem + SixDigits(i));
    if (!candidate->Exists()) break;
  }
  if (!candidate || candidate->Exists()) {
    ItsStatus = StatusNoFreeName;
    return;
  }
  ItsShadowFile = candidate;
  IsShadowAvail = true;
  ItsStatus = StatusReady;

  TheFSSP1 = MemoryBlock::Create(kFsspSize);
  TheFSSP2 = MemoryBlock::Create(kFsspSize);
  IsFsspAvail = TheFSSP1 && TheFSSP2;
  if (!IsFsspAvail) ItsStatus = StatusNoBlocks;
}

std::string ShadowFiler::VersionInfo() { return "2011-11-25,1"; }

std::shared_ptr<FolderItem> ShadowFiler::RefShadowFile() { return IsShadowAvail ? ItsShadowFile : ItsBaseFile; }

bool ShadowFiler::RefShadowAvail() { return IsShadowAvail; }

int32_t ShadowFiler::RefStatus() { return ItsStatus; }

void ShadowFiler::CleanUp() {
  if (IsShadowAvail && ItsShadowFile && ItsShadowFile->Exists()) {
    bool placed = false;
    if (!ItsBaseFile->Exists()) {
      // First write: a rename, so the file appears whole or not at all.
      placed = ItsShadowFile->MoveFileTo(ItsBaseFile);
    } else if (IsFsspAvail && TbExchangeFiles(ItsBaseFile, ItsShadowFile)) {
      // The shadow now holds the old content.
      ItsShadowFile->Delete();
      placed = true;
    } else {
      // Renaming over the base replaces it in one step: there is no moment
      // without a settings file, as deleting it first would leave.
      placed = ItsShadowFile->MoveFileTo(ItsBaseFile);
    }
    // The base stays as it was; the unused shadow would only pile up.
    if (!placed) ItsShadowFile->Delete();
  }
  Release();
  ItsStatus = StatusFinished;
}

void ShadowFiler::FillFSSpec(MemoryBlock& block, const FolderItem& file) {
  std::string name = ConvertToMacJapanese(file.Name());
  if (name.size() > kMaxFsspNameBytes) name.resize(kMaxFsspNameBytes);
  block.SetInt16Value(kFsspVRefNum, file.MacVRefNum());
  block.SetInt32Value(kFsspDirID, file.MacDirID());
  block.SetPString(kFsspName, name);
}

bool ShadowFiler::NamesFile(const MemoryBlock& block, const FolderItem& file) {
  return ConvertFromMacJapanese(block.PString(kFsspName)) == file.Name();
}

bool ShadowFiler::TbExchangeFiles(const std::shared_ptr<FolderItem>& first,
                                  const std::shared_ptr<FolderItem>& second) {
  if (!first || !second || !TheFSSP1 || !TheFSSP2) return false;
  FillFSSpec(*TheFSSP1, *first);
  FillFSSpec(*TheFSSP2, *second);
  // A name cut to fit, or with characters Mac Japanese lacks, can name
  // another file of the same folder: that one must never be swapped.
  if (!NamesFile(*TheFSSP1, *first) || !NamesFile(*TheFSSP2, *second)) return false;
  return FSpExchangeFiles(*TheFSSP1, *TheFSSP2) == 0;
}

void ShadowFiler::Abort() {
  if (IsShadowAvail && ItsShadowFile && ItsShadowFile->Exists()) ItsShadowFile->Delete();
  Release();
  ItsStatus = StatusAbandoned;
}

void ShadowFiler::Release() {
  ItsBaseFile.reset();
  ItsShadowFile.reset();
  IsShadowAvail = false;
}
