#pragma once
// Safe replacement of a file's content: the new content is written to a
// shadow file in the temporary folder of the file's volume (or, where that
// folder cannot be used, under a hidden name beside the file), and CleanUp
// puts the shadow in the file's place in one atomic step, so the file always
// holds either its old or its new content, whole.
#include <cstdint>
#include <memory>
#include <string>

class FolderItem;
class MemoryBlock;

class ShadowFiler {
 public:
  // Status codes (RefStatus).
  static constexpr int32_t StatusReady = 1;         // shadow reserved, swap possible
  static constexpr int32_t StatusBaseIsFolder = 0;  // nothing to replace
  static constexpr int32_t StatusNoBlocks = -1;     // shadow reserved, no swap
  static constexpr int32_t StatusNoTemporary = -2;  // no folder for a shadow
  static constexpr int32_t StatusNoFreeName = -3;   // every shadow name taken
  static constexpr int32_t StatusFinished = 2;      // after CleanUp
  static constexpr int32_t StatusAbandoned = 3;     // after Abort

  // The longest stem of a shadow name, in bytes; six digits follow it.
  static constexpr int kMaxStemBytes = 25;
  // The last shadow number tried.
  static constexpr int kLastShadowNumber = 900001;
  // The size of an FSSpec block.
  static constexpr int kFsspSize = 70;

  explicit ShadowFiler(const std::shared_ptr<FolderItem>& base);

  virtual void Constructor(const std::shared_ptr<FolderItem>& base);
  virtual std::string VersionInfo();
  // The file the caller writes: the shadow when one is reserved, otherwise
  // the base file itself (nullptr when the base was a folder). The shadow's
  // name is only reserved: the caller creates it, and should do so
  // exclusively, since another process may take the name meanwhile.
  virtual std::shared_ptr<FolderItem> RefShadowFile();
  virtual bool RefShadowAvail();
  // Puts the written shadow in the base file's place; a shadow that was
  // never written leaves the base file as it is.
  virtual void CleanUp();

 protected:
  // Exchanges the two files' contents; true on success.
  virtual bool TbExchangeFiles(const std::shared_ptr<FolderItem>& first,
                               const std::shared_ptr<FolderItem>& second);

 public:
  // Gives up: deletes the shadow, leaves the base file untouched.
  virtual void Abort();
  virtual int32_t RefStatus();

  virtual ~ShadowFiler();

 protected:
  std::shared_ptr<FolderItem> ItsBaseFile;
  std::shared_ptr<FolderItem> ItsShadowFile;
  bool IsShadowAvail = false;
  int32_t ItsStatus = StatusBaseIsFolder;
  std::shared_ptr<MemoryBlock> TheFSSP1;
  std::shared_ptr<MemoryBlock> TheFSSP2;
  bool IsFsspAvail = false;

  // Fills an FSSpec block from a file.
  static void FillFSSpec(MemoryBlock& block, const FolderItem& file);
  // Whether the block's name is the file's name, not cut or altered.
  static bool NamesFile(const MemoryBlock& block, const FolderItem& file);

 private:
  void Release();
};

