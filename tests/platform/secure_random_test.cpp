#include <set>

#include <gtest/gtest.h>

#include "platform/runtime/random.h"
#include "platform/io/secure_random.h"

namespace {

TEST(SecureRandom, StaysInRangeAndReachesEveryValue) {
  std::set<Integer> seen;
  for (int i = 0; i < 2000; ++i) {
    const Integer v = detail::SecureRandom(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(detail::SecureRandom(0), 0);
  EXPECT_EQ(detail::SecureRandom(-3), 0);
  EXPECT_EQ(detail::SecureRandom(1), 0);
}

TEST(SecureRandom, DoesNotFollowTheSeededGenerator) {
  // Two runs from the same seed of the process-wide generator must not give the same secure draws.
  const auto draws = [] {
    SetRandSeed(42);
    std::vector<Integer> v;
    for (int i = 0; i < 8; ++i) v.push_back(detail::SecureRandom(1 << 30));
    return v;
  };
  const Cardinal seed = RandSeed();
  EXPECT_NE(draws(), draws());
  SetRandSeed(seed);
}

}  // namespace
