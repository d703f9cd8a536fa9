#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

TEST(Rounding, RoundHalvesToEvenAndTruncCutsTowardZero) {
  struct Case {
    double x;
    Int64 round, trunc;
  };
  const Case cases[] = {{0.5, 0, 0},   {1.5, 2, 1},    {2.5, 2, 2},   {-0.5, 0, 0}, {-1.5, -2, -1},
                        {-2.5, -2, -2}, {2.4999, 2, 2}, {-2.7, -3, -2}, {1e15 + 0.5, 1000000000000000, 1000000000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
}

TEST(Rounding, OutOfRangeRaisesOrClamps) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
    EXPECT_THROW(Round(bad), EInvalidOp);
    EXPECT_THROW(Trunc(bad), EInvalidOp);
  }
  EXPECT_EQ(detail::RoundClampInt32(1e12), std::numeric_limits<Integer>::max());
  EXPECT_EQ(detail::TruncClampInt32(-1e12), std::numeric_limits<Integer>::min());
  EXPECT_EQ(detail::RoundClampInt32(std::nan("")), 0);
  EXPECT_EQ(detail::RoundClampInt32(-2.5), -2);
}

TEST(RandomGenerator, SameSeedSameSequenceAndValuesInRange) {
  SetRandSeed(1234);
  double first[5];
  for (double& v : first) v = Random();
  SetRandSeed(1234);
  for (double v : first) EXPECT_EQ(Random(), v);
  EXPECT_EQ(RandSeed(), 1234u);
  for (int i = 0; i < 10000; ++i) {
    const double r = Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const Integer n = Random(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
  }
  EXPECT_EQ(Random(0), 0);
}

class TNamed : public TComponent {
public:
  TNamed(TComponent* AOwner, int* destroyed) : TComponent(AOwner), FDestroyed(destroyed) {}
  ~TNamed() override { ++*FDestroyed; }

private:
  int* FDestroyed;
};

TEST(Components, OwnerFreesChildrenAndChildFreedFirstLeavesTheList) {
  int destroyed = 0;
  auto* owner = new TNamed(nullptr, &destroyed);
  auto* a = new TNamed(owner, &destroyed);
  auto* b = new TNamed(owner, &destroyed);
  a->SetName("First");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(a->Owner(), owner);
  EXPECT_EQ(owner->FindComponent("FIRST"), a);
  delete b;
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), a);
  delete owner;
  EXPECT_EQ(destroyed, 3);
}

class TPoint3 : public TPersistent {
public:
  int x = 0;
  void Assign(TPersistent* Source) override {
    if (auto* p = dynamic_cast<TPoint3*>(Source)) {
      x = p->x;
      return;
    }
    TPersistent::Assign(Source);
  }
};

class TOther : public TPersistent {};

TEST(Persistent, AssignCopiesKnownSourcesAndRaisesForOthers) {
  TPoint3 a, b;
  b.x = 5;
  a.Assign(&b);
  EXPECT_EQ(a.x, 5);
  TOther o;
  try {
    a.Assign(&o);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TPoint3");
  }
  try {
    a.Assign(nullptr);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TPoint3");
  }
}

}  // namespace
