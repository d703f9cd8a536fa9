#pragma once
// Counts the OnChange calls of a matrix and checks that Sender is the matrix.

#include <utility>

#include <gtest/gtest.h>

#include "platform/runtime/classes.h"

struct ChangeCounter {
  int Count = 0;

  template <class M>
  explicit ChangeCounter(M& Matrix) {
    Matrix.OnChange = [this, &Matrix](TObject* Sender) {
      EXPECT_EQ(Sender, &Matrix);
      ++Count;
    };
  }
  // The calls since the last Take.
  int Take() { return std::exchange(Count, 0); }
};
