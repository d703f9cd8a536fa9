#pragma once
// TSLine: a straight line A * x + B * y + C = 0 with the operations of elementary analytic geometry.
// A and B are never both 0: the writers of ParA and ParB refuse it, and the operations that set all three
// coefficients keep it by construction. A new line is the x axis (A = 0, B = 1, C = 0). Angles are in
// radians, counter-clockwise from the positive x axis. Comparisons with 0 are exact.
// Errors are EKRDSLineError with the bare messages below.

#include "platform/runtime/classes.h"
#include "suite/foundation/krdbase/errors.h"

class TSLine : public TComponent {
public:
  explicit TSLine(TComponent* AOwner);

  double ParA() const noexcept { return FParA; }
  // "parameter A and B must not both be zero" when Value and B are 0; A is then unchanged.
  void SetParA(double Value);
  double ParB() const noexcept { return FParB; }
  void SetParB(double Value);
  double ParC() const noexcept { return FParC; }
  void SetParC(double Value) { FParC = Value; }
  // With SubstituteInf, CalcX and CalcY divide by 1e-100 instead of failing on a zero divisor.
  bool SubstituteInf() const noexcept { return FSubstInf; }
  void SetSubstituteInf(bool Value) { FSubstInf = Value; }

  // The common point of the two lines; False (x and y unchanged) when they are parallel or the same.
  bool InterSection(const TSLine& OtherLine, double& x, double& y) const;
  // The angle between the lines, 0 to pi/2.
  double AngleBetweenLines(const TSLine& OtherLine) const;
  // The line through (px, py) with direction angle.
  void LineThroughPoint(double px, double py, double angle);
  // Slope k and intercept d of y = k * x + d; "cannot convert to k-d-form if ParB is zero" when B is 0.
  void CalcKDForm(double& k, double& d) const;
  // The line through two points; False (line unchanged) when they are the same point.
  bool LineFrom2Points(double P1X, double P1Y, double P2X, double P2Y);
  // The line y = k * x + d, with B = -1.
  void LineFromSlopeIcpt(double k, double d);
  double Distance(double px, double py) const;
  // The line through (px, py) perpendicular (NormalLine) or parallel (ParallelLine) to OtherLine, which may
  // be this line itself.
  void NormalLine(double px, double py, const TSLine& OtherLine);
  void ParallelLine(double px, double py, const TSLine& OtherLine);
  // x at height y ("cannot calculate x" when A is 0 and SubstituteInf is off); y at x likewise.
  double CalcX(double y) const;
  double CalcY(double x) const;
  // The angle of the direction vector (B, -A), in [0, 2 pi).
  double Direction() const;
  // -A / B; "slope is infinite" when B is 0.
  double Slope() const;
  // -C / B; "cannot calculate intercept (line is parallel to y axis)" when B is 0.
  double Intercept() const;
  // The end points of the part of the line inside the rectangle with lower-left corner (bllx, blly) and
  // upper-right corner (burx, bury), bounds included; False when fewer than two distinct points are found
  // (the output values then carry no meaning). The edges are tested left, right, bottom, top; a corner that
  // two edge tests find counts once, so a line through a corner keeps its other end point.
  bool ClipBox(double bllx, double blly, double burx, double bury, double& x1, double& y1, double& x2,
               double& y2);

private:
  double FParA = 0;
  double FParB = 1;
  double FParC = 0;
  bool FSubstInf = false;
};
