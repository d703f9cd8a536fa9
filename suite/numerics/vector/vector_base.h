#pragma once
// What TVector (Doubles) and TIntVector (32-bit integers) share: a 1-based vector of at least one element with
// a change event and a sort-exchange event, element-wise arithmetic, search, sorting, the binary stream record,
// the text file and the descriptive statistics.
//
// Element i (1-based) is stored at position i - 1. A read outside 1..NrOfElem gives 0 and a write there is
// ignored. Every stored SetVal fires OnChange; whole-vector operations fire it once at their end. The integer
// vector computes Add, Subtract, SMult, DotProduct, Sum and Correlate in 32-bit arithmetic that wraps modulo
// 2^32; squares and differences for lengths, distances and statistics are formed in Double.

#include <string>
#include <vector>

#include "platform/io/streams.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"

namespace detail {

template <class T>
class TVectorOf : public TComponent {
public:
  // From a vector of the same class: NrOfElem, IsEmpty, every element and both event handlers; fires nothing.
  // Any other source fails as TPersistent::Assign does.
  void Assign(TPersistent* Source) override;

  Integer NrOfElem() const noexcept { return FNElem; }
  // A value above 0 that differs from NrOfElem resizes; other values are ignored.
  void SetNrOfElem(Integer Value);

  // A marker for the caller: set by creation and Clear, cleared by a stored SetVal and the fills.
  bool IsEmpty() const noexcept { return FIsEmpty; }
  void SetIsEmpty(bool Value) noexcept { FIsEmpty = Value; }

  T GetVal(Integer Elem) const noexcept { return Inside(Elem) ? FVec[static_cast<std::size_t>(Elem - 1)] : T(); }
  // Inside 1..NrOfElem: stores, clears IsEmpty and fires OnChange; outside: nothing.
  void SetVal(Integer Elem, T Value);

  // NE = NrOfElem: True, nothing happens. NE < 1: False, nothing happens. Otherwise elements 1..min(old, NE)
  // keep their values, new ones are 0, OnChange fires, True. Out of memory raises EKRDVectorError
  // "not enough memory" and keeps the vector.
  bool Resize(Integer NE);
  // Fires OnChange(this) when assigned.
  void Changed() {
    if (OnChange) OnChange(this);
  }

  // Resize to the source's size, copy every element through SetVal, then OnChange. nullptr: nothing.
  void Clone(const TVectorOf* VecSource);
  // Source elements SourceElemLo..SourceElemHi (each clamped to 1..source size, 0 giving 1, a reversed pair
  // exchanged) to DestElem onwards through SetVal (positions outside are skipped), then OnChange. nullptr:
  // nothing.
  void CopyFrom(const TVectorOf* VecSource, Integer SourceElemLo, Integer SourceElemHi, Integer DestElem);
  // 0, 0 becomes 1, NrOfElem; otherwise each bound is clamped to 1..NrOfElem and a reversed pair exchanged.
  void MakeValidElemRange(Integer& LowElem, Integer& HighElem) const noexcept;

  // Each fires OnChange once at its end. Fill clears IsEmpty, Clear (all 0) sets it.
  void Fill(T value);
  void Clear();
  void AbsVal();
  void SMult(T scalar);
  // Element i += (-=) OtherVec element i. nullptr: nothing, no event; another size raises EKRDVectorError
  // "vectors have different dimensions" and changes nothing.
  void Add(const TVectorOf* OtherVec);
  void Subtract(const TVectorOf* OtherVec);
  // Reverses the order; OnChange, no OnSortExchange.
  void Mirror();
  // Reseeds the process-wide generator from the clock, then exchanges NrOfElem random pairs of positions.
  // Fires no event.
  void ShuffleElems();
  // Comb sort of RangeFirst..RangeLast (0, 0 the whole vector; otherwise a reversed pair is exchanged first and
  // each bound then clamped to 1..NrOfElem). Each exchange fires OnSortExchange(this, 0, c, c + gap, 0, 0);
  // OnChange fires once at the end unless the range has one element.
  void SortElems(bool Ascending, Integer RangeFirst, Integer RangeLast);

  // The sum of the products of equal positions; nullptr gives 0; another size raises EKRDVectorError.
  T DotProduct(const TVectorOf* OtherVec) const;
  // The Euclidean distance to OtherVec, which must exist; another size raises EKRDVectorError
  // "EuclideanDistance: dimensions of vectors do not match".
  double EuclideanDistance(const TVectorOf* OtherVec) const;
  // The Euclidean length.
  double Leng() const noexcept;
  // The index of the element nearest to Value within the validated range; the lowest index wins among equal
  // distances; 0 when no element is nearer than MaxRealDouble (all NaN, for instance).
  Integer Find(Integer LowElem, Integer HighElem, T Value) const noexcept;
  // The position of Value, or of the nearest element, in a vector sorted ascending (or descending) by binary
  // search; of two equally near neighbours the higher index. Always in 1..NrOfElem.
  Integer FindInSortedVector(bool Ascending, T Value) const noexcept;

  // The stream record at the stream's position, little-endian: the low and the high index of the validated
  // range (TVector as Doubles, TIntVector as Int32), then the elements low..high. No event. A write error of the
  // stream passes to the caller. With a nullptr stream variable a new TMemoryStream is created and handed back
  // (the caller owns it).
  void SaveToStream(TMemoryStream*& OutStream, Integer LowElem, Integer HighElem) const;
  void SaveToStream(TStream& OutStream, Integer LowElem, Integer HighElem) const;
  // Reads a stream record. With AdjustVectorSize the vector is first resized to the high index (the size, not
  // high - low + 1; below 1 the size stays). False, and nothing changed, for a nullptr stream, a record cut
  // short, an index that is no Integer or a new size that the stream has no bytes for (file_cells.h); False with OnChange and no value read when the vector is shorter than
  // the high index. Otherwise the values are stored through SetVal (positions below 1 skipped), OnChange fires,
  // True.
  bool LoadFromStream(TStream* InStream, bool AdjustVectorSize);

  // The text file with a header: the first and the last index, then one number per element, as whitespace-
  // separated tokens in any line layout. With AdjustVectorSize the size becomes the last index (below 1 it
  // stays). False, and nothing changed, when the file cannot be read, the header is not two integers, a value
  // is missing or no number (TIntVector: or not within the Integer range once rounded to the nearest integer,
  // halves to even), or the new size is one that the file has no bytes for (file_cells.h); False with OnChange and no value read when the vector is shorter than the last index.
  // Otherwise the values go through SetVal, OnChange fires, True.
  bool LoadFromFile(const std::string& FileName, bool AdjustVectorSize);

  // Statistics of the validated range LowElem..HighElem.
  // Minimum and maximum from the start values (TVector +-MaxRealDouble, TIntVector 2147483647 and
  // -2147483647); strict comparisons, so the first occurrence keeps its index; MinIx, MaxIx start at 0.
  void MinMax(Integer LowElem, Integer HighElem, T& Minimum, T& Maximum) const;
  void MinMax(Integer LowElem, Integer HighElem, T& Minimum, T& Maximum, Integer& MinIx, Integer& MaxIx) const;
  T Sum(Integer LowElem, Integer HighElem) const;
  // The mean and the sample variance (1 for fewer than three elements; TVector makes a negative variance 0).
  void MeanVar(Integer LowElem, Integer HighElem, double& Mean, double& Variance) const;
  // A negative element raises EKRDVectorError; any zero gives 0.
  double GeometricMean(Integer LowElem, Integer HighElem) const;
  // An element <= 0 raises EKRDVectorError.
  double HarmonicMean(Integer LowElem, Integer HighElem) const;
  // Skewness and excess kurtosis, both 0 for fewer than four elements; SkewKurtSample bias-corrected.
  void SkewKurt(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis) const;
  void SkewKurtSample(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis) const;
  // The most frequent value; a tie goes to the smallest; without repeats the minimum.
  T Mode(Integer LowElem, Integer HighElem) const;
  // Quartiles interpolated at (n + 1) / 4, (n + 1) / 2 and 3 (n + 1) / 4; True.
  bool Quartiles(Integer LowElem, Integer HighElem, double& Q1, double& Q2, double& Q3) const;
  // The percentile prob (clamped to 0..100) interpolated between the order statistics.
  double Percentile(double prob, Integer LowElem, Integer HighElem) const;
  // Pearson's correlation coefficient of the whole vectors; 0 for other sizes, fewer than two elements or a
  // zero sum.
  double PearsonCorrCoeff(const TVectorOf* OtherVec) const;
  // The sum of element i times OtherVec's element ElemShift + i (0 outside OtherVec) over i = 1..NrOfElem;
  // nullptr gives 0.
  T Correlate(const TVectorOf* OtherVec, Integer ElemShift) const;

  // The checksum string of elements 1..NrOfElem: one CRC-32 register per byte of an element (8 for TVector,
  // 4 for TIntVector), as 64 or 32 upper-case hexadecimal digits.
  std::string CRCofData() const;

  TNotifyEvent OnChange;
  TSortExchgEvent OnSortExchange;

protected:
  // One element holding 0, IsEmpty True, no event. Out of memory raises EKRDVectorError
  // "not enough memory on heap".
  explicit TVectorOf(TComponent* AOwner);
  void AssignTo(TPersistent* Dest) override;

  bool Inside(Integer Elem) const noexcept { return Elem >= 1 && Elem <= FNElem; }
  T* Cells() noexcept { return FVec.data(); }
  const T* Cells() const noexcept { return FVec.data(); }

  // Stores Values at positions First, First + 1, ... through SetVal when the vector (resized to Last first
  // when Adjust) holds Last; the outcome of a loader whose values have been read.
  bool StoreLoaded(Integer First, Integer Last, const std::vector<T>& Values, bool Adjust);
  // Calls Visit(x) for the elements of the validated range.
  template <class F>
  void EachInRange(Integer LowElem, Integer HighElem, F&& Visit) const;

private:
  void CentralMoments(Integer LowElem, Integer HighElem, double& Skewness, double& Kurtosis, Integer& N) const;
  void CheckSameSize(const TVectorOf& OtherVec) const;
  // The validated range as a copy.
  std::vector<T> SortedCopy(Integer LowElem, Integer HighElem) const;

  Integer FNElem = 1;
  bool FIsEmpty = true;
  std::vector<T> FVec;
};

template <class T>
template <class F>
void TVectorOf<T>::EachInRange(Integer LowElem, Integer HighElem, F&& Visit) const {
  MakeValidElemRange(LowElem, HighElem);
  for (Integer i = LowElem; i <= HighElem; ++i) Visit(static_cast<double>(FVec[static_cast<std::size_t>(i - 1)]));
}

extern template class TVectorOf<double>;
extern template class TVectorOf<Integer>;

}  // namespace detail
