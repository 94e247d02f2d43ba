#pragma once
// Shared between platform's file code; not for use outside platform/.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace fsinternal {

// A folder handed out as a (volume reference, folder identifier) pair.
struct RegisteredFolder {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};

// The folder registered under the pair, if any.
bool LookUpFolder(int16_t vRefNum, int32_t dirID, RegisteredFolder* folder);

// The hidden file beside a file named `name` that holds its Mac codes where
// extended attributes are refused.
std::string MacCodeSideFileName(const std::string& name);

// A name that may be used as a direct child: not empty, not "." or "..",
// without '/' or NUL.
bool IsPlainName(const std::string& name);

// Flushes the entries of the folder at path (relative to the folder
// descriptor, or AT_FDCWD) to disk, so that a rename in it survives a power
// cut. Best effort: a folder that cannot be opened is left alone.
void SyncFolderAt(int folder, const std::string& path);

// Opens a regular file only, without blocking on a FIFO or device in its
// place; the descriptor it gives is back in blocking mode. -1 otherwise.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0);

// The stream-fault seam asks that creating output fails (text streams and
// picture saves alike).
bool OutputCreationFails();

}  // namespace fsinternal
