#pragma once
// A serialisable holder of one list.

#include <utility>
#include <vector>

template <class T>
struct Wrapper {
  std::vector<T> list;

  Wrapper() = default;
  explicit Wrapper(std::vector<T> items) : list(std::move(items)) {}
};
