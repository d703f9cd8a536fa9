#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "module/commdata/photo_transform.h"

namespace {

struct TCalPoint {
  double ImgX, ImgY, PhX, PhY;
};

// The calibration points, one matrix row each.
struct TCalPoints : TMatrix {
  TCalPoints(std::initializer_list<TCalPoint> Points) : TMatrix(nullptr) {
  TMatrix& m = *this;
  m.Resize(4, static_cast<Integer>(Points.size()));
  Integer r = 0;
  for (const TCalPoint& p : Points) {
    ++r;
    m.SetVal(1, r, p.ImgX);
    m.SetVal(2, r, p.ImgY);
    m.SetVal(3, r, p.PhX);
    m.SetVal(4, r, p.PhY);
  }
  }
};

void ExpectRow(const TMatrix& T, Integer Row, double a, double b, double c) {
  SCOPED_TRACE(Row);
  EXPECT_NEAR(T.GetVal(1, Row), a, 1e-9);
  EXPECT_NEAR(T.GetVal(2, Row), b, 1e-9);
  EXPECT_NEAR(T.GetVal(3, Row), c, 1e-9);
}

struct TTransforms {
  TMatrix PTF{nullptr}, PTFInv{nullptr};
  double RsqrX = -1, RsqrY = -1;
  TTransforms() {
    PTF.Resize(3, 2);
    PTFInv.Resize(3, 2);
  }
};

TEST(PhotoTransform, ThreePointsGiveTheScalingBothWaysWithFullRating) {
  TTransforms t;
  CalcPhotoTransform(TCalPoints({{0, 0, 0, 0}, {10, 0, 20, 0}, {0, 10, 0, 20}}), t.PTF, t.PTFInv, t.RsqrX, t.RsqrY);
  ExpectRow(t.PTF, 1, 0.5, 0, 0);
  ExpectRow(t.PTF, 2, 0, 0.5, 0);
  ExpectRow(t.PTFInv, 1, 2, 0, 0);
  ExpectRow(t.PTFInv, 2, 0, 2, 0);
  EXPECT_NEAR(t.RsqrX, 1.0, 1e-12);
  EXPECT_NEAR(t.RsqrY, 1.0, 1e-12);
}

TEST(PhotoTransform, AKnownAffineTransformIsRecoveredFromManyPoints) {
  // image x = 0.25 px - 0.1 py + 3, image y = 0.05 px + 0.3 py - 7, on a 4 x 3 grid of photo points.
  TMatrix pts(nullptr);
  pts.Resize(4, 12);
  Integer r = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const double px = 100.0 * i + 7, py = 80.0 * j + 11;
      ++r;
      pts.SetVal(1, r, 0.25 * px - 0.1 * py + 3);
      pts.SetVal(2, r, 0.05 * px + 0.3 * py - 7);
      pts.SetVal(3, r, px);
      pts.SetVal(4, r, py);
    }
  TTransforms t;
  CalcPhotoTransform(pts, t.PTF, t.PTFInv, t.RsqrX, t.RsqrY);
  ExpectRow(t.PTF, 1, 0.25, -0.1, 3);
  ExpectRow(t.PTF, 2, 0.05, 0.3, -7);
  // The inverse of [[0.25, -0.1], [0.05, 0.3]] has determinant 0.08.
  ExpectRow(t.PTFInv, 1, 0.3 / 0.08, 0.1 / 0.08, (-0.3 * 3 + 0.1 * 7) / 0.08);
  ExpectRow(t.PTFInv, 2, -0.05 / 0.08, 0.25 / 0.08, (0.05 * 3 + 0.25 * 7) / 0.08);
  EXPECT_NEAR(t.RsqrX, 1.0, 1e-12);
  EXPECT_NEAR(t.RsqrY, 1.0, 1e-12);
}

TEST(PhotoTransform, RatingIsTheSquaredCorrelationOfObservedAndPredictedPoints) {
  // Image x = 0.5 photo x + 2 with errors of a few hundredths; image y exact.
  const double errors[5] = {0.03, -0.02, 0.04, -0.05, 0.01};
  TMatrix pts(nullptr);
  pts.Resize(4, 5);
  const double px[5] = {0, 10, 0, 10, 5}, py[5] = {0, 0, 10, 10, 5};
  for (Integer r = 1; r <= 5; ++r) {
    const double x = px[r - 1], y = py[r - 1];
    pts.SetVal(1, r, 0.5 * x + 2 + errors[r - 1]);
    pts.SetVal(2, r, 0.5 * y);
    pts.SetVal(3, r, x);
    pts.SetVal(4, r, y);
  }
  TTransforms t;
  CalcPhotoTransform(pts, t.PTF, t.PTFInv, t.RsqrX, t.RsqrY);
  // The rating computed here from the transform's own predictions.
  double so = 0, sp = 0, soo = 0, spp = 0, sop = 0;
  for (Integer r = 1; r <= 5; ++r) {
    const double o = pts.GetVal(1, r);
    const double p = t.PTF.GetVal(1, 1) * pts.GetVal(3, r) + t.PTF.GetVal(2, 1) * pts.GetVal(4, r) + t.PTF.GetVal(3, 1);
    so += o;
    sp += p;
    soo += o * o;
    spp += p * p;
    sop += o * p;
  }
  const double cov = sop - so * sp / 5, vo = soo - so * so / 5, vp = spp - sp * sp / 5;
  EXPECT_NEAR(t.RsqrX, cov * cov / (vo * vp), 1e-12);
  EXPECT_GT(t.RsqrX, 0.99);
  EXPECT_LT(t.RsqrX, 1.0);
  EXPECT_NEAR(t.RsqrY, 1.0, 1e-12);
}

TEST(PhotoTransform, TooFewOrCollinearPointsRateZeroAndStayFinite) {
  {
    SCOPED_TRACE("two points");
    TTransforms t;
    CalcPhotoTransform(TCalPoints({{0, 0, 0, 0}, {10, 10, 20, 20}}), t.PTF, t.PTFInv, t.RsqrX, t.RsqrY);
    EXPECT_EQ(t.RsqrX, 0.0);
    EXPECT_EQ(t.RsqrY, 0.0);
  }
  {
    SCOPED_TRACE("all photo points on one column");
    TTransforms t;
    CalcPhotoTransform(TCalPoints({{0, 0, 5, 0}, {0, 10, 5, 20}, {0, 20, 5, 40}}), t.PTF, t.PTFInv, t.RsqrX,
                       t.RsqrY);
    for (Integer c = 1; c <= 3; ++c)
      for (Integer row = 1; row <= 2; ++row) EXPECT_TRUE(std::isfinite(t.PTF.GetVal(c, row)));
    EXPECT_EQ(t.RsqrX, 0.0);  // image x has no variance
    EXPECT_NEAR(t.RsqrY, 1.0, 1e-12);
  }
}

}  // namespace
