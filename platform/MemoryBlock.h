#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A block of bytes, written and read at byte offsets in native byte order.
class MemoryBlock {
 public:
  // nullptr for a negative size.
  static std::shared_ptr<MemoryBlock> Create(int size);
  int Size() const { return static_cast<int>(bytes_.size()); }

  // Writes outside the block are ignored; reads outside it give 0.
  void SetInt16Value(int offset, int16_t v);
  int16_t Int16Value(int offset) const;
  void SetInt32Value(int offset, int32_t v);
  int32_t Int32Value(int offset) const;
  // A length-prefixed string: one length byte, then the bytes (at most 255,
  // and cut at the end of the block).
  void SetPString(int offset, const std::string& bytes);
  std::string PString(int offset) const;
  void SetByte(int offset, uint8_t v);
  uint8_t Byte(int offset) const;

  const uint8_t* Data() const { return bytes_.data(); }
  uint8_t* Data() { return bytes_.data(); }

  explicit MemoryBlock(int size) : bytes_(static_cast<size_t>(size), 0) {}

 private:
  std::vector<uint8_t> bytes_;
};
