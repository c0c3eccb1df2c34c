//===- exchange/ListCount.h - Counts that stay in their list ----*- C++ -*-===//
//
// Every list of the exchange object is a count field beside a vector, and
// both are public: a caller may have set either. A walk over a list
// therefore takes the smaller of the two, never below zero, and looks an
// index up only after checking it against the vector itself. Public: a
// command walking the host's selection needs the same guard.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace k726 {

/// The elements of list that count says are valid: count clamped to
/// [0, list.size()].
template <typename T>
std::size_t CountedSize(int32_t count, const std::vector<T> &list) {
  if (count <= 0)
    return 0;
  return std::min(static_cast<std::size_t>(count), list.size());
}

/// True when index names an element of list.
template <typename T> bool InList(const std::vector<T> &list, int64_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace k726
