#pragma once
// The peak resident memory of this process around a call, as Linux reports
// it in /proc/self (the high-water mark is reset first), for the tests and
// benchmarks of memory bounds.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// A field of /proc/self/status, in kilobytes; -1 when it cannot be read.
inline long long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    long long kb = -1;
    value >> kb;
    return kb;
  }
  return -1;
}

// How far resident memory rose above its size before the call, at its
// highest, in bytes. -1 when the system does not let it be measured.
inline long long PeakGrowth(const std::function<void()>& call) {
  {
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush)) return -1;
  }
  const long long before = StatusKb("VmRSS");
  call();
  const long long peak = StatusKb("VmHWM");
  return before < 0 || peak < 0 ? -1 : (peak - before) * 1024;
}
