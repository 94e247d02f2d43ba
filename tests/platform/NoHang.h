#pragma once
// Runs a call that meets a FIFO, failing the test instead of hanging it when
// the call blocks on the FIFO (opening it, or reading from it).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

template <class F>
auto WithoutBlockingOnFifo(const std::string& fifoPath, F call) {
  auto result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "blocked on the FIFO " << fifoPath;
    // Both ends at once: releases a blocked reader or writer; closing it
    // then gives a reader its end of file.
    signal(SIGPIPE, SIG_IGN);
    int fd = open(fifoPath.c_str(), O_RDWR | O_NONBLOCK);
    result.wait_for(std::chrono::seconds(1));
    if (fd >= 0) close(fd);
  }
  return result.get();
}
