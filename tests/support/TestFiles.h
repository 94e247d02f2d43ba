#pragma once
// Files and pictures the tests build for their fixtures, and ways to look at
// what the code under test wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/support/TestFolder.h"

// The whole content of a file; empty when there is none to read. Copied
// through a stream so that a folder in its place reads as empty rather than
// throwing.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Names of what lies in a folder, in no particular order.
inline std::vector<std::string> Listing(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A silent 16-bit mono PCM WAV file at 8000 Hz, `samples` samples long: the
// least the platform accepts as a sound.
inline std::string SilentWav(uint32_t samples) {
  std::string out;
  auto le = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const uint32_t dataBytes = samples * 2;
  out += "RIFF";
  le(36 + dataBytes, 4);
  out += "WAVEfmt ";
  le(16, 4);
  le(1, 2);      // PCM
  le(1, 2);      // mono
  le(8000, 4);   // rate
  le(16000, 4);  // bytes per second
  le(2, 2);      // block align
  le(16, 2);     // bits
  out += "data";
  le(dataBytes, 4);
  out.append(dataBytes, '\0');
  return out;
}

// A picture of one colour all over.
inline std::shared_ptr<Picture> Solid(int width, int height, Color color, int depth = 32) {
  auto p = Picture::Create(width, height, depth);
  if (p == nullptr) return p;
  auto g = p->Graphics();
  g->ForeColor = color;
  g->FillRect(0, 0, width, height);
  return p;
}

// Saves picture as a file inside folder (its parents made) and returns its path.
inline std::string SavePicture(const TestFolder& folder, const std::string& relative,
                               const std::shared_ptr<Picture>& picture,
                               Picture::SaveFormat format = Picture::SaveFormat::PNG, int quality = 100) {
  const std::string path = folder.WriteFile(relative, "");
  EXPECT_TRUE(picture->Save(FolderItem::FromPath(path), format, quality)) << path;
  return path;
}

// A solid-colour PNG file inside folder; returns its path.
inline std::string WriteSolidPng(const TestFolder& folder, const std::string& relative, int width, int height,
                                 Color color) {
  auto picture = Solid(width, height, color);
  if (picture == nullptr) {
    ADD_FAILURE() << "no " << width << " x " << height << " picture for " << relative;
    return folder.PathOf(relative);
  }
  return SavePicture(folder, relative, picture);
}
