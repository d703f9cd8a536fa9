#pragma once
// The element storage, arithmetic, search and sorting of the vectors; instantiated in vector_instances.cpp.

#include "suite/numerics/vector/vector_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <type_traits>

#include "platform/runtime/random.h"
#include "suite/foundation/math1/comb_sort.h"
#include "suite/numerics/crc/element_crc.h"
#include "suite/numerics/search/nearest.h"

namespace detail {

namespace vector_impl {

// 32-bit arithmetic of the integer vector wraps modulo 2^32; the real vector computes plainly.
template <class T>
T WrapAdd(T a, T b) {
  if constexpr (std::is_same_v<T, Integer>)
    return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  else
    return a + b;
}
template <class T>
T WrapSub(T a, T b) {
  if constexpr (std::is_same_v<T, Integer>)
    return static_cast<Integer>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  else
    return a - b;
}
template <class T>
T WrapMul(T a, T b) {
  if constexpr (std::is_same_v<T, Integer>)
    return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
  else
    return a * b;
}
template <class T>
T Abs(T a) {
  if constexpr (std::is_same_v<T, Integer>)
    return a < 0 ? WrapSub<Integer>(0, a) : a;
  else
    return std::fabs(a);
}

template <class F>
void GuardVectorAllocation(const TComponent* Vector, const char* Reason, F&& Allocate) {
  try {
    Allocate();
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EKRDVectorError>(Vector, Reason);
  } catch (const std::length_error&) {
    RaiseComponentError<EKRDVectorError>(Vector, Reason);
  }
}

}  // namespace vector_impl

using namespace vector_impl;

template <class T>
TVectorOf<T>::TVectorOf(TComponent* AOwner) : TComponent(AOwner) {
  GuardVectorAllocation(this, "not enough memory on heap", [&] { FVec.assign(1, T()); });
}

template <class T>
void TVectorOf<T>::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TVectorOf*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this) return;
  GuardVectorAllocation(this, "not enough memory", [&] { FVec = src->FVec; });
  FNElem = src->FNElem;
  FIsEmpty = src->FIsEmpty;
  OnChange = src->OnChange;
  OnSortExchange = src->OnSortExchange;
}

template <class T>
void TVectorOf<T>::AssignTo(TPersistent* Dest) {
  if (Dest != nullptr && typeid(*Dest) == typeid(*this)) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

template <class T>
void TVectorOf<T>::SetNrOfElem(Integer Value) {
  if (Value > 0 && Value != FNElem) Resize(Value);
}

template <class T>
void TVectorOf<T>::SetVal(Integer Elem, T Value) {
  if (!Inside(Elem)) return;
  FVec[static_cast<std::size_t>(Elem - 1)] = Value;
  FIsEmpty = false;
  Changed();
}

template <class T>
bool TVectorOf<T>::Resize(Integer NE) {
  if (NE == FNElem) return true;
  if (NE < 1) return false;
  GuardVectorAllocation(this, "not enough memory", [&] {
    std::vector<T> cells(static_cast<std::size_t>(NE));
    std::copy_n(FVec.begin(), std::min(FNElem, NE), cells.begin());
    FVec.swap(cells);
  });
  FNElem = NE;
  Changed();
  return true;
}

template <class T>
void TVectorOf<T>::Clone(const TVectorOf* VecSource) {
  if (VecSource == nullptr) return;
  Resize(VecSource->FNElem);
  for (Integer i = 1; i <= VecSource->FNElem; ++i) SetVal(i, VecSource->GetVal(i));
  Changed();
}

template <class T>
void TVectorOf<T>::CopyFrom(const TVectorOf* VecSource, Integer SourceElemLo, Integer SourceElemHi,
                            Integer DestElem) {
  if (VecSource == nullptr) return;
  const Integer n = VecSource->FNElem;
  SourceElemLo = std::clamp<Integer>(SourceElemLo, 1, n);
  SourceElemHi = std::clamp<Integer>(SourceElemHi, 1, n);
  if (SourceElemHi < SourceElemLo) std::swap(SourceElemLo, SourceElemHi);
  // Copied aside first, so that a copy within one vector does not smear.
  const std::vector<T> block(VecSource->FVec.begin() + (SourceElemLo - 1), VecSource->FVec.begin() + SourceElemHi);
  for (std::size_t k = 0; k < block.size(); ++k) {
    const Int64 target = static_cast<Int64>(DestElem) + static_cast<Int64>(k);
    if (target >= 1 && target <= FNElem) SetVal(static_cast<Integer>(target), block[k]);
  }
  Changed();
}

template <class T>
void TVectorOf<T>::MakeValidElemRange(Integer& LowElem, Integer& HighElem) const noexcept {
  if (LowElem == 0 && HighElem == 0) {
    LowElem = 1;
    HighElem = FNElem;
    return;
  }
  LowElem = std::clamp<Integer>(LowElem, 1, FNElem);
  HighElem = std::clamp<Integer>(HighElem, 1, FNElem);
  if (HighElem < LowElem) std::swap(LowElem, HighElem);
}

template <class T>
void TVectorOf<T>::Fill(T value) {
  std::fill(FVec.begin(), FVec.end(), value);
  FIsEmpty = false;
  Changed();
}

template <class T>
void TVectorOf<T>::Clear() {
  std::fill(FVec.begin(), FVec.end(), T());
  FIsEmpty = true;
  Changed();
}

template <class T>
void TVectorOf<T>::AbsVal() {
  for (T& v : FVec) v = Abs(v);
  Changed();
}

template <class T>
void TVectorOf<T>::SMult(T scalar) {
  for (T& v : FVec) v = WrapMul(v, scalar);
  Changed();
}

template <class T>
void TVectorOf<T>::CheckSameSize(const TVectorOf& OtherVec) const {
  if (OtherVec.FNElem != FNElem) RaiseComponentError<EKRDVectorError>(this, "vectors have different dimensions");
}

template <class T>
void TVectorOf<T>::Add(const TVectorOf* OtherVec) {
  if (OtherVec == nullptr) return;
  CheckSameSize(*OtherVec);
  for (std::size_t i = 0; i < FVec.size(); ++i) FVec[i] = WrapAdd(FVec[i], OtherVec->FVec[i]);
  Changed();
}

template <class T>
void TVectorOf<T>::Subtract(const TVectorOf* OtherVec) {
  if (OtherVec == nullptr) return;
  CheckSameSize(*OtherVec);
  for (std::size_t i = 0; i < FVec.size(); ++i) FVec[i] = WrapSub(FVec[i], OtherVec->FVec[i]);
  Changed();
}

template <class T>
void TVectorOf<T>::Mirror() {
  std::reverse(FVec.begin(), FVec.end());
  Changed();
}

template <class T>
void TVectorOf<T>::ShuffleElems() {
  Randomize();
  for (Integer k = 0; k < FNElem; ++k) {
    const Integer a = Random(FNElem);
    const Integer b = Random(FNElem);
    std::swap(FVec[static_cast<std::size_t>(a)], FVec[static_cast<std::size_t>(b)]);
  }
}

template <class T>
void TVectorOf<T>::SortElems(bool Ascending, Integer RangeFirst, Integer RangeLast) {
  if (RangeFirst == 0 && RangeLast == 0) {
    RangeFirst = 1;
    RangeLast = FNElem;
  } else {
    // Exchanged before they are clamped, unlike MakeValidElemRange.
    if (RangeLast < RangeFirst) std::swap(RangeFirst, RangeLast);
    RangeFirst = std::clamp<Integer>(RangeFirst, 1, FNElem);
    RangeLast = std::clamp<Integer>(RangeLast, 1, FNElem);
  }
  if (RangeLast <= RangeFirst) return;
  auto at = [&](Int64 i) -> T& { return FVec[static_cast<std::size_t>(i - 1)]; };
  CombSortPositions(
      RangeFirst, RangeLast, RangeLast - RangeFirst,
      [&](Int64 i, Int64 j) { return Ascending ? at(i) > at(j) : at(j) > at(i); },
      [&](Int64 i, Int64 j) {
        std::swap(at(i), at(j));
        if (OnSortExchange) OnSortExchange(this, 0, static_cast<Integer>(i), static_cast<Integer>(j), 0, 0);
      });
  Changed();
}

template <class T>
T TVectorOf<T>::DotProduct(const TVectorOf* OtherVec) const {
  if (OtherVec == nullptr) return T();
  CheckSameSize(*OtherVec);
  T sum = T();
  for (std::size_t i = 0; i < FVec.size(); ++i) sum = WrapAdd(sum, WrapMul(FVec[i], OtherVec->FVec[i]));
  return sum;
}

template <class T>
double TVectorOf<T>::EuclideanDistance(const TVectorOf* OtherVec) const {
  if (OtherVec->FNElem != FNElem) throw EKRDVectorError("EuclideanDistance: dimensions of vectors do not match");
  double sum = 0;
  for (std::size_t i = 0; i < FVec.size(); ++i) {
    const double d = static_cast<double>(FVec[i]) - static_cast<double>(OtherVec->FVec[i]);
    sum += d * d;
  }
  return std::sqrt(sum);
}

template <class T>
double TVectorOf<T>::Leng() const noexcept {
  double sum = 0;
  for (T v : FVec) sum += static_cast<double>(v) * static_cast<double>(v);
  return std::sqrt(sum);
}

template <class T>
Integer TVectorOf<T>::Find(Integer LowElem, Integer HighElem, T Value) const noexcept {
  MakeValidElemRange(LowElem, HighElem);
  // Exact for integers too: a difference of two Int32 values fits a Double.
  TNearestTracker nearest(static_cast<double>(Value));
  Integer ix = 0;
  for (Integer i = LowElem; i <= HighElem; ++i)
    if (nearest.Offer(static_cast<double>(GetVal(i)))) ix = i;
  return ix;
}

template <class T>
Integer TVectorOf<T>::FindInSortedVector(bool Ascending, T Value) const noexcept {
  return FindNearestInSorted(FNElem, Ascending, static_cast<double>(Value),
                             [&](Integer i) { return static_cast<double>(GetVal(i)); });
}

template <class T>
std::string TVectorOf<T>::CRCofData() const {
  TElementCrc<T> crc;
  crc.AddRange(FVec.data(), FVec.size());
  return crc.Text();
}

template <class T>
bool TVectorOf<T>::StoreLoaded(Integer First, Integer Last, const std::vector<T>& Values, bool Adjust) {
  if (Adjust) {
    try {
      Resize(Last);
    } catch (const EKRDVectorError&) {
      return false;
    }
  }
  if (FNElem < Last) {
    Changed();
    return false;
  }
  for (std::size_t k = 0; k < Values.size(); ++k) {
    const Int64 at = static_cast<Int64>(First) + static_cast<Int64>(k);
    if (at >= 1) SetVal(static_cast<Integer>(at), Values[k]);
  }
  Changed();
  return true;
}

}  // namespace detail
