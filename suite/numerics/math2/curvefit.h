#pragma once
// TCurveFit: a collection of pairs (x, y), 1-based in the order entered, with the running sums, extremes and error
// indicators kept over them, least-squares fits of model functions, bivariate and rank statistics, an interpolating
// and a smoothing cubic spline, and the two-column ASCII data-table file.
//
// The closed-form fits read only the running sums, which are updated pair by pair (never recomputed from the stored
// pairs), so rounding accumulates over long runs of entries and removals. Fit errors raise EKRDMath2Error with a
// message that begins with the operation's name and a colon. A division by zero that no guard of a fit catches (a
// zero determinant, zero degrees of freedom, the mean angle of opposite directions) raises EInvalidOp instead of
// producing an infinite or undefined value.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/stringl/fields.h"

class TMatrix;
class TVector;

class TCurveFit : public TComponent {
public:
  // Room for 1000 pairs, none entered; natural spline ends with derivatives 0, smoothing factor 0.5.
  explicit TCurveFit(TComponent* AOwner);
  ~TCurveFit() override;

  // Empties the object for reuse: sums, extremes, indicators and the stored cells (the room is kept).
  void Init();
  // Adds the pair and returns the new NumData. The room grows in steps of 1000 pairs.
  Integer EnterStatValue(double x, double y);
  // Takes pair ix (1..NumData) out of the sums and the list; later pairs move up. The extremes and the error
  // indicators stay as they were. An ix outside does nothing to the pairs.
  void RemoveStatValue(Integer ix);
  // Exchanges the roles of x and y in every pair, sum, extreme and indicator.
  void FlipXY();

  Integer NumData() const noexcept { return FNumData; }
  // x or y of pair ix, 0 outside 1..NumData.
  double GetDataX(Integer ix) const;
  double GetDataY(Integer ix) const;
  // Extremes of the entered values; before any entry +-1.7976931348623157e308 (min at the top).
  double MinX() const noexcept { return FMinX; }
  double MaxX() const noexcept { return FMaxX; }
  double MinY() const noexcept { return FMinY; }
  double MaxY() const noexcept { return FMaxY; }

  // End conditions of the interpolating spline: natural (zero second derivative) or the given first derivative.
  // Each setter makes the spline be prepared again.
  bool SplineNatural1() const noexcept { return FNatural1; }
  bool SplineNaturalN() const noexcept { return FNaturalN; }
  double SplineDerivY1() const noexcept { return FY1Dash; }
  double SplineDerivYN() const noexcept { return FYNDash; }
  void SetSplineNatural1(bool Value);
  void SetSplineNaturalN(bool Value);
  void SetSplineDerivY1(double Value);
  void SetSplineDerivYN(double Value);
  // Bound of the smoothing spline's residual, relative to the straight line's (1: as rough as the line allows).
  double SplineSmoothingFactor() const noexcept { return FPSplineSmooth; }
  void SetSplineSmoothingFactor(double Value);

  // Closed-form and least-squares fits. Every output is set first (0 unless stated) and stays so when a guard
  // raises. FitQual is the coefficient of determination of the fitted model, in its linearised form where the
  // model is linearised (so with ln k0 for the power and exponential fits).
  // y = k x + d from the centred pairs; all x equal gives 0, 0, 0 without an error.
  void CalcLinFit(double& k, double& d, double& FitQual);
  // y = k0 + k1 x + k2 x^2 from the centred pairs.
  void CalcParabolFit(double& k0, double& k1, double& k2, double& FitQual);
  // y = sum kArray[j] x^j, j = 0..nOrder, by the singular value decomposition; kArray must hold nOrder + 1
  // elements (more are left alone, fewer are not written beyond its end). The result is the solver's (False when
  // it did not converge or AbortComputation was set while it ran, the coefficients then 0); NearSingular is set
  // when a singular value had to be dropped. Resets AbortComputation first.
  bool CalcPolyFit(Byte nOrder, std::span<double> kArray, double& FitQual, bool& NearSingular);
  // As CalcPolyFit in powers of (x - XShift), solved on x centred by XShift and scaled by its standard deviation
  // (1 when that is 0) so that high orders stay well conditioned. XShift 0 on entry receives the mean of x.
  bool CalcCenteredPolyFit(Byte nOrder, std::span<double> kArray, double& XShift, double& FitQual,
                           bool& NearSingular);
  // The linearised two-parameter models.
  void CalcReciLinFit(double& k0, double& k1, double& FitQual);       // y = 1 / (k0 + k1 x)
  void CalcHyperbolFit(double& k0, double& k1, double& FitQual);      // y = k0 + k1 / x
  void CalcReciHyperbolFit(double& k0, double& k1, double& FitQual);  // y = 1 / (k0 + k1 / x)
  void CalcLogFit(double& k0, double& k1, double& FitQual);           // y = k0 + k1 ln x
  void CalcReciLogFit(double& k0, double& k1, double& FitQual);       // y = 1 / (k0 + k1 ln x)
  // y = k0 x^k1 and y = k0 e^(k1 x); k1 is already stored when "cannot fit function" is raised.
  void CalcPowerFit(double& k0, double& k1, double& FitQual);
  void CalcExponentialFit(double& k0, double& k1, double& FitQual);
  // y = k0 k1^x x^k2.
  void CalcHoerlFit(double& k0, double& k1, double& k2, double& FitQual);
  // y = k0 e^(-(x - k1)^2 / k2), a parabola through ln y over centred x; k2 starts at MaxReal.
  void CalcGaussFit(double& k0, double& k1, double& k2, double& FitQual);
  // The circle of radius r about (dx, dy) through the points, fitted algebraically.
  void CalcCircleFit(double& r, double& dx, double& dy);

  // Analysis of variance of a regression whose pairs are (observed, estimated) and whose x - y are the residuals.
  void CalcAnovaReg(Integer NumVars, bool IncludeConst, Integer& dfreg, Integer& dfres, Integer& dftotal, double& SSE,
                    double& SSR, double& SST, double& MSE, double& MSR, double& F) const;
  // Means (n > 0), sample standard deviations and the correlation (n >= 3) from the sums; otherwise 0.
  void CalcStatistics(Integer& NumData, double& MeanX, double& MeanY, double& StdevX, double& StdevY,
                      double& MeanDiff, double& StdevDiff, double& rxy) const;

  // Statistics of the pairs, computed on every read. Means are 0 without pairs, standard deviations (sample form)
  // 0 for fewer than three. The mean angles are circular means in degrees, 0 to 360, of values in degrees.
  double MeanX() const;
  double MeanY() const;
  double MeanDiff() const;
  double StdDevX() const;
  double StdDevY() const;
  double StdDevDiff() const;
  double SkewnessX() const;
  double SkewnessY() const;
  double KurtosisX() const;
  double KurtosisY() const;
  double MeanAngleX() const;
  double MeanAngleY() const;
  // Pearson's r from the sums; 0 for fewer than three pairs or without spread.
  double CorrCoeff() const;
  bool QuartilesX(double& q1, double& q2, double& q3) const;
  bool QuartilesY(double& q1, double& q2, double& q3) const;

  // Rank statistics. The pair counts behind Kendall's tau and Kruskal's gamma are kept until the pairs change.
  // Kendall's tau-b; p receives its two-sided significance (0, with tau 0, when every pair is tied).
  double KendallsTau(double& p);
  double KruskalGamma();
  // Spearman's rank correlation with the correction for ties; 0 for fewer than three pairs.
  double SpearmanRankCorr() const;

  // The interpolating spline through the pairs at x, extrapolated from the end intervals outside them. Pairs of
  // equal x raise "CubicSpline: two or more x-values are identical"; fewer than two pairs raise the component
  // message "the tabulated values are not distinct".
  double CubicSpline(double x);
  // The smoothing spline at x: valid False and 0 outside [smallest x, largest x]. FitQual receives the fit
  // quality of the spline, (T - RSS) / T against the spread T of y about its mean. Fewer than two pairs raise
  // "CalcLinFit: not enough data points".
  double SmoothedSpline(double x, double& FitQual, bool& valid);

  // Writes the pairs as a two-column data table (lines end CR LF) through a temporary file renamed over FName.
  // "" on success; when the file cannot be created, the message of that error, with nothing written. A write
  // error afterwards raises EInOutError. Precision is the Decimals of FormatReal (negative: scientific).
  std::string ExportAsASC(const std::string& FName, const std::string& Comment, Integer Precision) const;
  // Replaces the pairs by those of a two-column data table: 0, or -1 column count, -2 row count, -3 flag line,
  // -5 a row attribute, -6 a data value unreadable, -7 an unknown fourth flag set. Beyond 2^20 rows, a count that
  // the file's size cannot hold (a row takes at least 4 bytes, file_cells.h) raises EKRDMath2Error naming the
  // file and the count before its rows are read; the rows take memory as they are read; a file that ends before
  // all its rows raises EKRDMath2Error naming the file, the rows read and the count. On a result other than 0 and
  // on an error the pairs stay as they were. A file that cannot be opened raises EInOutError; a column count other
  // than 2 raises EKRDMath2Error.
  Integer ImportASC(const std::string& FName);

private:
  // The 33 running sums; the term each gathers is in its name (q: squared, by: divided by).
  struct TSums {
    double sumx = 0, sumy = 0, sumxq = 0, sumyq = 0, sumDiff = 0, SumDiffq = 0, sumxy = 0, sumx2y = 0, sumxy2 = 0,
           sumx3 = 0, sumy3 = 0, sumx4 = 0, sumy4 = 0, sum1byy = 0, sum1byxy = 0, sum1byyq = 0, sumxbyy = 0,
           sumybyx = 0, sum1byx = 0, sum1byxq = 0, sumlnx = 0, sumlnxlny = 0, sumlnxq = 0, sumylny = 0,
           sumylnx = 0, sumxlnx = 0, sumlnxbyy = 0, sumlnybyx = 0, sumlny = 0, sumlnyq = 0, sumxlny = 0,
           sumxqlny = 0, sumyqlnx = 0;
  };
  // Bits of FErrIndic.
  enum : Byte { eiXNotPositive = 1, eiYNotPositive = 2, eiXNearZero = 4, eiYNearZero = 8 };

  // Sums, extremes and indicators to their empty state.
  void ResetSums();
  // Adds (Sign 1) or takes out (Sign -1) the terms of one pair; only an addition marks extremes and indicators.
  void Accumulate(double x, double y, double Sign);
  void InvalidateCaches() noexcept;
  bool HasIndicator(Byte Bit) const noexcept { return (FErrIndic & Bit) != 0; }
  double MeanOfColumn(Integer Col) const;
  double CalcMeanAngle(Integer Col) const;
  void CountKendallPairs();
  // Fresh spline vectors holding the pairs sorted by x.
  void SortPairsForSpline();
  void SplineSortExchange(TObject* Sender, std::uint8_t ExchgWhat, std::int32_t index1, std::int32_t index2,
                          std::int32_t first, std::int32_t last);
  void PrepareCubicSpline();
  void PreparePenalizedSpline();
  // The polynomial fit in the design's own terms: column j of row i holds ((x_i - Shift) / Scale)^j, the
  // observations are y_i - YShift; c receives the nOrder + 1 solved coefficients, constant term last.
  bool SolvePolynomial(Byte nOrder, double Shift, double Scale, double YShift, TVector& c, double& FitQual,
                       bool& NearSingular);

  TSums S;
  Integer FNumData = 0;
  double FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
  bool FNatural1 = true, FNaturalN = true;
  double FY1Dash = 0, FYNDash = 0;
  TQuotedStrState FVNState = vsStart;
  std::string FVNName;
  Byte FErrIndic = 0;
  std::unique_ptr<TVector> Spl2Deriv, SplSortedX, SplSortedY;
  std::unique_ptr<TMatrix> FData;
  bool FSplineValid = false;
  double FPSplineSmooth = 0.5;
  double FPSplineFQ = 0;
  bool FPenSplineValid = false;
  bool FKendallValid = false;
  Int64 FKendallConcord = 0, FKendallDiscord = 0, FKendallTies1 = 0, FKendallTies2 = 0;
  TDoubleArray PSplA, PSplB, PSplC, PSplD;
};
