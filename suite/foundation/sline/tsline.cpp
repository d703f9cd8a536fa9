#include "suite/foundation/sline/tsline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kInfDivisor = 1e-100;
constexpr double kPi = std::numbers::pi;
}  // namespace

TSLine::TSLine(TComponent* AOwner) : TComponent(AOwner) {}

void TSLine::SetParA(double Value) {
  if (Value == 0 && FParB == 0) throw EKRDSLineError("parameter A and B must not both be zero");
  FParA = Value;
}

void TSLine::SetParB(double Value) {
  if (Value == 0 && FParA == 0) throw EKRDSLineError("parameter A and B must not both be zero");
  FParB = Value;
}

bool TSLine::InterSection(const TSLine& OtherLine, double& x, double& y) const {
  const double a2 = OtherLine.FParA, b2 = OtherLine.FParB, c2 = OtherLine.FParC;
  const double d = FParA * b2 - a2 * FParB;
  if (d == 0) return false;
  x = (FParB * c2 - b2 * FParC) / d;
  y = (FParC * a2 - c2 * FParA) / d;
  return true;
}

double TSLine::AngleBetweenLines(const TSLine& OtherLine) const {
  const double s = FParA * OtherLine.FParA + FParB * OtherLine.FParB;
  if (s == 0) return kPi / 2;
  return std::fabs(std::atan((FParA * OtherLine.FParB - FParB * OtherLine.FParA) / s));
}

void TSLine::LineThroughPoint(double px, double py, double angle) {
  FParA = -std::sin(angle);
  FParB = std::cos(angle);
  FParC = -FParA * px - FParB * py;
}

void TSLine::CalcKDForm(double& k, double& d) const {
  if (FParB == 0) throw EKRDSLineError("cannot convert to k-d-form if ParB is zero");
  k = -FParA / FParB;
  d = -FParC / FParB;
}

bool TSLine::LineFrom2Points(double P1X, double P1Y, double P2X, double P2Y) {
  if (P1X == P2X && P1Y == P2Y) return false;
  FParA = P1Y - P2Y;
  FParB = P2X - P1X;
  FParC = P1X * P2Y - P1Y * P2X;
  return true;
}

void TSLine::LineFromSlopeIcpt(double k, double d) {
  FParA = k;
  FParB = -1;
  FParC = d;
}

double TSLine::Distance(double px, double py) const {
  return std::fabs(FParA * px + FParB * py + FParC) / std::sqrt(FParA * FParA + FParB * FParB);
}

void TSLine::NormalLine(double px, double py, const TSLine& OtherLine) {
  const double a = -OtherLine.FParB, b = OtherLine.FParA;
  FParA = a;
  FParB = b;
  FParC = -a * px - b * py;
}

void TSLine::ParallelLine(double px, double py, const TSLine& OtherLine) {
  const double a = OtherLine.FParA, b = OtherLine.FParB;
  FParA = a;
  FParB = b;
  FParC = -a * px - b * py;
}

double TSLine::CalcX(double y) const {
  if (FParA != 0) return (-y * FParB - FParC) / FParA;
  if (!FSubstInf) throw EKRDSLineError("cannot calculate x");
  return (-y * FParB - FParC) / kInfDivisor;
}

double TSLine::CalcY(double x) const {
  if (FParB != 0) return (-x * FParA - FParC) / FParB;
  if (!FSubstInf) throw EKRDSLineError("cannot calculate y");
  return (-x * FParA - FParC) / kInfDivisor;
}

double TSLine::Direction() const {
  double a;
  if (FParB != 0)
    a = std::atan(-FParA / FParB);
  else
    a = FParA > 0 ? kPi / 2 : -kPi / 2;
  if (FParB <= 0) return a + kPi;
  return FParA > 0 ? a + 2 * kPi : a;
}

double TSLine::Slope() const {
  if (FParB == 0) throw EKRDSLineError("slope is infinite");
  return -FParA / FParB;
}

double TSLine::Intercept() const {
  if (FParB == 0) throw EKRDSLineError("cannot calculate intercept (line is parallel to y axis)");
  return -FParC / FParB;
}

bool TSLine::ClipBox(double bllx, double blly, double burx, double bury, double& x1, double& y1, double& x2,
                     double& y2) {
  const bool saved = FSubstInf;
  FSubstInf = true;
  double px[2] = {0, 0}, py[2] = {0, 0};
  int found = 0;
  // Points closer than this count as the same corner, so that rounding cannot make a corner appear twice.
  const double same = 1e-12 * std::max({1.0, std::fabs(burx - bllx), std::fabs(bury - blly)});
  auto add = [&](double x, double y) {
    if (found == 2) return;
    if (found == 1 && std::fabs(x - px[0]) <= same && std::fabs(y - py[0]) <= same) return;
    px[found] = x;
    py[found] = y;
    ++found;
  };
  double v = CalcY(bllx);
  if (blly <= v && v <= bury) add(bllx, v);
  v = CalcY(burx);
  if (blly <= v && v <= bury) add(burx, v);
  v = CalcX(blly);
  if (bllx <= v && v <= burx) add(v, blly);
  v = CalcX(bury);
  if (bllx <= v && v <= burx) add(v, bury);
  FSubstInf = saved;
  x1 = px[0];
  y1 = py[0];
  x2 = px[1];
  y2 = py[1];
  return found == 2;
}
