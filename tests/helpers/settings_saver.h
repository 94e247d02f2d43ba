#pragma once
// What the settings_saver helper saves, shared with the test that kills it:
// two contents of different length and letters, so that a cut or mixed file
// is never mistaken for either.
#include <cstddef>
#include <string>

inline std::string SaverContent(int which, size_t bytes) {
  const char* letters = which == 0 ? "abcdefghijklmnopqrstuvwxyz" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const size_t size = which == 0 ? bytes : bytes + bytes / 2;
  std::string s(size, ' ');
  for (size_t i = 0; i < size; ++i) s[i] = letters[i % 26];
  return s;
}
