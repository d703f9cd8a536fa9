#include "suite/foundation/krdcolors/colorarray.h"

#include <algorithm>
#include <new>

#include "platform/runtime/rounding.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/krdcolors/colorhelpers.h"
#include "suite/foundation/krdcolors/colortables.h"

TColorArray::TColorArray(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FColArray.assign(1000, 0);
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDColArrayError>(this, "not enough memory on heap");
  }
  FNColors = 1000;
  FillByInterpolation(0, DefaultColors);
}

void TColorArray::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TColorArray*>(Source)) {
    if (src != this) {
      FColArray = src->FColArray;
      FNColors = src->FNColors;
    }
    return;
  }
  TComponent::Assign(Source);
}

void TColorArray::AssignTo(TPersistent* Dest) {
  if (dynamic_cast<TColorArray*>(Dest) != nullptr) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TColorArray::SetSize(Integer Value) {
  if (Value > 0 && Value != FNColors) SetColorCount(Value);
}

bool TColorArray::SetColorCount(Integer Count) {
  if (Count == FNColors) return true;
  if (Count < 1) return false;
  try {
    FColArray.resize(static_cast<std::size_t>(Count), 0);
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDColArrayError>(this, "not enough memory");
  } catch (const std::length_error&) {
    detail::RaiseComponentError<EKRDColArrayError>(this, "not enough memory");
  }
  FNColors = Count;
  Changed();
  return true;
}

TColor TColorArray::GetColorElem(Integer ix) const {
  if (FColArray.empty()) return 0;
  return FColArray[static_cast<std::size_t>(std::clamp(ix, 1, FNColors) - 1)];
}

void TColorArray::SetColorElem(Integer ix, TColor Value) {
  if (ix < 1 || ix > FNColors) return;
  FColArray[static_cast<std::size_t>(ix - 1)] = Value;
  Changed();
}

void TColorArray::Changed() {
  if (OnChange) OnChange(this);
}

void TColorArray::Fill(TColor Color) {
  std::fill(FColArray.begin(), FColArray.end(), Color);
  Changed();
}

void TColorArray::FillByInterpolation(Integer DiscreteLevels, std::span<const TColor> Colors) {
  if (Colors.empty()) return;
  const Int64 a = static_cast<Int64>(Colors.size()) - 1;
  const double size = FNColors;
  for (Integer i = 1; i <= FNColors; ++i) {
    Int64 c = i;
    if (DiscreteLevels > 0) {
      const Int64 d = Round(i / size * DiscreteLevels);
      c = Round(size / DiscreteLevels * static_cast<double>(d));
    }
    TColor color = Colors[0];
    if (a > 0) {
      const Int64 idx = std::clamp<Int64>(Trunc(static_cast<double>(a * (c - 1)) / size), 0, a - 1);
      const double f = static_cast<double>(a * c) / size - static_cast<double>(idx);
      color = InterpolateColor(Colors[static_cast<std::size_t>(idx)], Colors[static_cast<std::size_t>(idx + 1)], f);
    }
    FColArray[static_cast<std::size_t>(i - 1)] = color;
  }
  Changed();
}

Integer TColorArray::ColorToIndex(TColor cl, double& distance) const {
  distance = 1;
  Integer result = 1;
  for (Integer i = 1; i <= FNColors; ++i) {
    const double d = ColorDistance(cl, FColArray[static_cast<std::size_t>(i - 1)]);
    if (d < distance) {
      distance = d;
      result = i;
    }
  }
  return result;
}

void TColorArray::CopyFrom(const TColorArray* ColArraySource, Integer SourceElemLo, Integer SourceElemHi,
                           Integer DestElem) {
  if (ColArraySource == nullptr) return;
  Integer lo = std::clamp(SourceElemLo, 1, ColArraySource->Size());
  Integer hi = std::clamp(SourceElemHi, 1, ColArraySource->Size());
  if (lo > hi) std::swap(lo, hi);
  for (Integer ix = lo; ix <= hi; ++ix) {
    const Int64 p = static_cast<Int64>(DestElem) + ix - lo;
    if (p >= 1 && p <= FNColors) FColArray[static_cast<std::size_t>(p - 1)] = ColArraySource->GetColorElem(ix);
  }
  Changed();
}

void TColorArray::InvertColors() {
  for (TColor& c : FColArray) c = ComplementColor(c);
  Changed();
}

void TColorArray::MirrorColors() {
  std::reverse(FColArray.begin(), FColArray.end());
  Changed();
}

bool TColorArray::IsEqual(const TColorArray* OtherColorArray) const {
  return OtherColorArray != nullptr && OtherColorArray->FNColors == FNColors &&
         OtherColorArray->FColArray == FColArray;
}
