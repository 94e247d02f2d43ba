#pragma once
// The Mac file system services the settings store stands on.
#include <cstdint>
#include <string>

class MemoryBlock;

// UTF-8 text converted to the Mac Japanese encoding (Shift_JIS family).
// Characters that cannot be converted become '?'.
std::string ConvertToMacJapanese(const std::string& utf8);
// The reverse: Mac Japanese bytes to UTF-8.
std::string ConvertFromMacJapanese(const std::string& macJapanese);

// Swaps the contents of two files given as 70-byte FSSpec records
// (volume reference at 0, parent folder identifier at 2, length-prefixed
// Mac Japanese name at 6). Atomic on Linux (renameat2 RENAME_EXCHANGE).
// Returns 0 on success; any other value on failure, with both files unchanged.
int FSpExchangeFiles(const MemoryBlock& first, const MemoryBlock& second);

// Test seam: the side-file step of every exchange fails, as when another
// process takes a side file's name between the two steps, so that undoing a
// swap that failed halfway can be tested. false restores the normal way.
void FailSideFileSwaps(bool fail);
