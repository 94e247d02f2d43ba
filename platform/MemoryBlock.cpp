/*
 * Bounds-checked access to a block of raw bytes at caller-given offsets, with integers in the
 * machine's own byte order. A write that does not fit is dropped whole and a read yields zero or
 * an empty string, except that Pascal strings are shortened to fit.
 */
#include "platform/MemoryBlock.h"

#include <algorithm>
#include <cstring>

namespace {
// Subtracting rather than adding keeps a huge offset from overflowing: with size 70 and width 4,
// offset 66 passes and 67 does not.
bool Fits(int size, int offset, int width) { return offset >= 0 && width <= size && offset <= size - width; }
}  // namespace

std::shared_ptr<MemoryBlock> MemoryBlock::Create(int size) {
  if (size < 0) return nullptr;
  return std::make_shared<MemoryBlock>(size);
}

void MemoryBlock::SetInt16Value(int offset, int16_t v) {
  if (Fits(Size(), offset, 2)) std::memcpy(bytes_.data() + offset, &v, sizeof v);
}

int16_t MemoryBlock::Int16Value(int offset) const {
  int16_t v = 0;
  if (Fits(Size(), offset, 2)) std::memcpy(&v, bytes_.data() + offset, sizeof v);
  return v;
}

void MemoryBlock::SetInt32Value(int offset, int32_t v) {
  if (Fits(Size(), offset, 4)) std::memcpy(bytes_.data() + offset, &v, sizeof v);
}

int32_t MemoryBlock::Int32Value(int offset) const {
  int32_t v = 0;
  // Copied bytewise because the offset may be unaligned, such as 2.
  if (Fits(Size(), offset, 4)) std::memcpy(&v, bytes_.data() + offset, sizeof v);
  return v;
}

void MemoryBlock::SetPString(int offset, const std::string& bytes) {
  if (!Fits(Size(), offset, 1)) return;
  size_t room = static_cast<size_t>(Size() - offset - 1);
  // The length must also fit its single byte; at offset 6 of 70 bytes, room is 63.
  size_t length = std::min({bytes.size(), room, static_cast<size_t>(255)});
  bytes_[static_cast<size_t>(offset)] = static_cast<uint8_t>(length);
  std::memcpy(bytes_.data() + offset + 1, bytes.data(), length);
}

std::string MemoryBlock::PString(int offset) const {
  if (!Fits(Size(), offset, 1)) return std::string();
  size_t room = static_cast<size_t>(Size() - offset - 1);
  // A stored length of 200 there reads back only 63 bytes.
  size_t length = std::min(static_cast<size_t>(bytes_[static_cast<size_t>(offset)]), room);
  return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset + 1, length);
}

void MemoryBlock::SetByte(int offset, uint8_t v) {
  if (Fits(Size(), offset, 1)) bytes_[static_cast<size_t>(offset)] = v;
}

uint8_t MemoryBlock::Byte(int offset) const {
  return Fits(Size(), offset, 1) ? bytes_[static_cast<size_t>(offset)] : 0;
}
