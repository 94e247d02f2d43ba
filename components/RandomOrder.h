#pragma once
// A shuffled order of the indexes 0 to n - 1, shuffled again in place on
// request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RandomOrder {
 public:
  // Filled with 0 to n - 1 and shuffled once. A C++ constructor reaches only
  // this class's Shuffle; a subclass that overrides Shuffle is made with
  // Create so that its own Shuffle does the first shuffle too.
  explicit RandomOrder(int32_t n) { Constructor(n); }
  virtual ~RandomOrder() = default;

  // Makes a T (RandomOrder or a subclass with a public default constructor)
  // and runs Constructor(n) on the finished object.
  template <class T = RandomOrder>
  static std::shared_ptr<T> Create(int32_t n) {
    std::shared_ptr<T> order(new T());
    order->Constructor(n);
    return order;
  }

  // Sets the size, fills the order with 0 to n - 1 and shuffles it.
  virtual void Constructor(int32_t n);
  // The element at index; -1 outside 0 to ItsArreyBound.
  virtual int32_t GetOrder(int32_t index);
  // One draw per element: element i swaps with Floor(r * n * 100) mod n.
  // Works on the current order, so each shuffle builds on the last.
  virtual void Shuffle();
  virtual std::string VersionInfo();

 protected:
  // An empty order, for Create.
  RandomOrder() = default;

  std::vector<int32_t> ItsOredeArrey;
  int32_t ItsSize = 0;
  int32_t ItsArreyBound = -1;
};
