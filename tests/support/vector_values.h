#pragma once
// Filling and reading the 1-based vectors of the suite (TVector, TIntVector and the like) as a whole, for
// tests that compare all their elements at once.

#include <initializer_list>
#include <vector>

#include "platform/runtime/types.h"

namespace testsupport {

// Resizes v to the number of values and sets element i (1-based) to the i-th of them.
template <class V, class T>
void Set(V& v, std::initializer_list<T> values) {
  v.Resize(static_cast<Integer>(values.size()));
  Integer i = 1;
  for (T x : values) v.SetVal(i++, x);
}

// Elements 1..NrOfElem of v in order.
template <class V>
auto Values(const V& v) {
  std::vector<decltype(v.GetVal(1))> out;
  for (Integer i = 1; i <= v.NrOfElem(); ++i) out.push_back(v.GetVal(i));
  return out;
}

}  // namespace testsupport
