#include "suite/foundation/dstruct/bitfld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "suite/foundation/krdbase/errors.h"

namespace {

std::size_t StoreBytes(Integer Size) { return static_cast<std::size_t>(Size / 8 + 2); }

// Number of set bits of every byte value.
constexpr std::array<Byte, 256> BitCounts = [] {
  std::array<Byte, 256> t{};
  for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<Byte>(std::popcount(i));
  return t;
}();

}  // namespace

TBitFld::TBitFld(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FBitArray.assign(StoreBytes(FSize), 0);
  } catch (const std::bad_alloc&) {
    detail::RaiseComponentError<EKRDDStructError>(this, "not enough memory on heap");
  }
}

void TBitFld::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TBitFld*>(Source)) {
    if (src == this) return;
    try {
      FBitArray = src->FBitArray;
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory("Out of memory");
    }
    FSize = src->FSize;
    return;
  }
  TComponent::Assign(Source);
}

void TBitFld::AssignTo(TPersistent* Dest) {
  if (dynamic_cast<TBitFld*>(Dest) != nullptr) {
    Dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TBitFld::SetSize(Integer Value) {
  if (Value <= 0 || Value == FSize) return;
  try {
    FBitArray.resize(StoreBytes(Value), 0);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  FSize = Value;
}

bool TBitFld::GetBit(Integer ix) const {
  if (ix < 0 || ix > FSize) return false;
  return ((FBitArray[static_cast<std::size_t>(ix / 8)] >> (ix % 8)) & 1) != 0;
}

void TBitFld::SetBit(Integer ix, bool value) {
  if (ix < 0 || ix > FSize) return;
  Byte& b = FBitArray[static_cast<std::size_t>(ix / 8)];
  const Byte mask = static_cast<Byte>(1u << (ix % 8));
  b = static_cast<Byte>(value ? b | mask : b & ~mask);
}

void TBitFld::ToggleBit(Integer ix) {
  if (ix < 0 || ix > FSize) return;
  Byte& b = FBitArray[static_cast<std::size_t>(ix / 8)];
  b = static_cast<Byte>(b ^ (1u << (ix % 8)));
}

void TBitFld::Clear() { std::fill(FBitArray.begin(), FBitArray.end(), Byte{0}); }

void TBitFld::Invert() {
  for (std::size_t i = 0; i <= static_cast<std::size_t>(FSize / 8); ++i) FBitArray[i] = static_cast<Byte>(~FBitArray[i]);
}

Integer TBitFld::CountTrueBits() const {
  const std::size_t full = static_cast<std::size_t>(FSize / 8);
  Integer count = 0;
  for (std::size_t i = 0; i < full; ++i) count += BitCounts[FBitArray[i]];
  const unsigned lowBits = static_cast<unsigned>(FSize % 8) + 1;
  count += BitCounts[FBitArray[full] & ((1u << lowBits) - 1)];
  return count;
}

Integer TBitFld::FirstTrueBit() const {
  const std::size_t full = static_cast<std::size_t>(FSize / 8);
  for (std::size_t i = 0; i < full; ++i)
    if (FBitArray[i] != 0) return static_cast<Integer>(8 * i) + std::countr_zero(static_cast<unsigned>(FBitArray[i]));
  for (Integer bit = 0; bit <= FSize % 8; ++bit)
    if ((FBitArray[full] >> bit) & 1) return static_cast<Integer>(8 * full) + bit;
  return -1;
}

void TBitFld::MakeListOfBits(TIntArray& BitList, bool State) const {
  BitList.assign(static_cast<std::size_t>(FSize) + 1, 0);
  std::size_t n = 0;
  for (Integer i = 0; i <= FSize; ++i)
    if (GetBit(i) == State) BitList[n++] = i;
  BitList.resize(n);
}

void TBitFld::RandomFill(double Percent) {
  const double p = std::clamp(Percent, 0.0, 100.0);
  FillRandomly(detail::RoundClampInt32(p * 0.01 * FSize));
}

void TBitFld::RandomFill(Integer NBits) { FillRandomly(std::clamp(NBits, 0, FSize)); }

// Works from the emptier side: sets NSet clear bits of a cleared field, or clears the other bits of a full one.
// Positions are Round(Size * R), R uniform in [0, 1), so both ends are drawn half as often as the others.
void TBitFld::FillRandomly(Integer NSet) {
  const bool fromFull = NSet > FSize / 2;
  std::fill(FBitArray.begin(), FBitArray.end(), fromFull ? Byte{255} : Byte{0});
  Integer todo = fromFull ? FSize + 1 - NSet : NSet;
  while (todo > 0) {
    const Integer ix = detail::RoundClampInt32(FSize * Random());
    if (GetBit(ix) != fromFull) continue;
    SetBit(ix, !fromFull);
    --todo;
  }
}

void TBitFld::Clone(const TBitFld* Source) {
  if (Source == nullptr || Source == this) return;
  SetSize(Source->FSize);
  std::copy_n(Source->FBitArray.begin(), StoreBytes(Source->FSize), FBitArray.begin());
}

void TBitFld::CombineWith(const TBitFld* SecondBArray, TLogicOp Operation) {
  if (SecondBArray == nullptr || SecondBArray->FSize != FSize) return;
  for (std::size_t i = 0; i <= static_cast<std::size_t>(FSize / 8); ++i)
    FBitArray[i] = detail::ApplyLogicOp(FBitArray[i], SecondBArray->FBitArray[i], Operation);
}
