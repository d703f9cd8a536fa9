#pragma once
// TVector: the suite's 1-based vector of Doubles (see vector_base.h for what it shares with TIntVector).

#include <cstdint>
#include <string>

#include "suite/numerics/vector/vector_base.h"

class TIntVector;

// The integration rules of TVector::Integrate.
enum TIntegMethod : std::uint8_t { imSimple, imTrapezoidal, imSimpson };

class TVector : public detail::TVectorOf<double> {
public:
  explicit TVector(TComponent* AOwner) : TVectorOf(AOwner) {}

  // Rescales every element so that the length becomes NewLength, then OnChange. A vector of length exactly 0
  // raises EKRDVectorError "vector has zero length" and stays as it was.
  void SetLeng(double NewLength);

  // Element := RangeLow + (RangeHigh - RangeLow) * u with u uniform in [0, 1) from the process-wide generator
  // (not reseeded), or Mean + StdDev * GaussRandomValue(); clears IsEmpty; OnChange.
  void FillRandomUniform(double RangeLow, double RangeHigh);
  void FillRandomGauss(double Mean, double StdDev);

  // The integral of the elements, taken as samples at the positions 1..NrOfElem with spacing 1, between the
  // fractional positions BoundLow and BoundHigh (each clamped to 1..NrOfElem, exchanged when reversed), with
  // linear interpolation between samples for the partial pieces at the ends. An unknown Method gives 0.
  double Integrate(double BoundLow, double BoundHigh, TIntegMethod Method) const;

  using TVectorOf::LoadFromFile;
  // AutoDetect False: the header form of LoadFromFile. AutoDetect True, the list form: the lines holding a
  // decimal digit are counted, the size becomes that count with AdjustVectorSize (0 leaves it), and NrOfElem
  // numbers are read from the start (a header line counts as two numbers). False, and nothing changed, when
  // the file cannot be read or holds too few numbers or a token that is no number; otherwise the values go
  // through SetVal, OnChange fires, True.
  bool LoadFromFile(const std::string& FileName, bool AdjustVectorSize, bool AutoDetect);

  // The text file of FirstElem..LastElem (see detail::StoreVectorText for the range and the header line), one
  // value per line: Precision (clamped to -2..20) 0..20 fixed with that many decimals, -1 the 13-character
  // and -2 the 26-character exponent notation. False when the file could not be written in full.
  bool StoreOnFile(Integer FirstElem, Integer LastElem, Integer Precision, const std::string& FileName) const;

  // The histogram with real bins of the elements FirstElem..LastElem taken as given (an element number
  // outside the vector counts as the value 0; FirstElem > LastElem counts nothing); see
  // detail::RealHistogramOf. Histo must exist.
  bool Histogram(Integer FirstElem, Integer LastElem, double FirstBin, double LastBin, double BinWidth,
                 TIntVector* Histo, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) const;

  // Rescaling of the whole vector (vector_transform.cpp); none fires OnChange. Standardize: mean and sample
  // variance from MeanVar, stddev its square root; when stddev > 0 every element := (element - mean) / stddev.
  // QNormalize: Median := Percentile(50), QuantDiff := |Median - Percentile(RefQuant)|; when QuantDiff > 0
  // every element := (element - Median) / QuantDiff. MeanCenter subtracts the mean and returns it.
  void Standardize(double& mean, double& stddev);
  void QNormalize(double RefQuant, double& Median, double& QuantDiff);
  double MeanCenter();
};
