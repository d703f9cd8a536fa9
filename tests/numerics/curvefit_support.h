#pragma once
// Helpers of the curve-fit tests: an object filled with given pairs, and the message of an expected error.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "suite/numerics/KRD_math2.h"

using TPairs = std::vector<std::pair<double, double>>;

inline std::unique_ptr<TCurveFit> FitOf(const TPairs& Pairs) {
  auto fit = std::make_unique<TCurveFit>(nullptr);
  for (const auto& [x, y] : Pairs) fit->EnterStatValue(x, y);
  return fit;
}

// The pairs (x, f(x)) at x = First, First + Step, ... (Count values).
inline TPairs Sampled(double First, double Step, int Count, const std::function<double(double)>& f) {
  TPairs pairs;
  for (int i = 0; i < Count; ++i) pairs.emplace_back(First + i * Step, f(First + i * Step));
  return pairs;
}

// The message of the E that Action raises; "(nothing raised)" when it raises nothing.
template <class E, class F>
std::string MessageOf(F&& Action) {
  try {
    Action();
  } catch (const E& e) {
    return e.Message();
  }
  return "(nothing raised)";
}
