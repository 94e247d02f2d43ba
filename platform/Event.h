#pragma once
// A bindable event that a class declares for its owner. Raising it while
// unbound does nothing.
#include <functional>
#include <utility>

template <class... Args>
class Event {
 public:
  void Bind(std::function<void(Args...)> handler) { handler_ = std::move(handler); }
  void Unbind() { handler_ = nullptr; }
  bool IsBound() const { return static_cast<bool>(handler_); }
  void Raise(Args... args) const {
    if (handler_) handler_(std::forward<Args>(args)...);
  }

 private:
  std::function<void(Args...)> handler_;
};
