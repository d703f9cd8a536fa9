#pragma once
// TBitFld: a field of the bits 0..Size inclusive (Size + 1 bits, Size at least 1). Bit i is bit i mod 8 of byte
// i div 8 of a store of Size div 8 + 2 bytes; the store has one spare byte, and the bits above Size in it are not
// kept at 0 by Invert, RandomFill and CombineWith: reads, counts and lists look only at the bits 0..Size. Indices
// outside 0..Size read False and are ignored on writing. No events.

#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/dstruct/logicop.h"
#include "suite/foundation/krdbase/records.h"

class TBitFld : public TComponent {
public:
  // Size 1000, all bits clear. A failed allocation raises EKRDDStructError "not enough memory on heap".
  explicit TBitFld(TComponent* AOwner);

  // From another TBitFld: its Size and a copy of its stored bytes. Other sources go to the standard assignment.
  void Assign(TPersistent* Source) override;

  Integer Size() const noexcept { return FSize; }
  // A value above 0 that differs from Size becomes Size; the store keeps the bytes both sizes have, new bytes 0.
  // Other values are ignored.
  void SetSize(Integer Value);

  bool GetBit(Integer ix) const;
  void SetBit(Integer ix, bool value);
  void ToggleBit(Integer ix);

  // Every stored byte 0.
  void Clear();
  // Inverts the bytes 0..Size div 8 (not the spare byte).
  void Invert();
  Integer CountTrueBits() const;
  // The lowest set index, -1 when none.
  Integer FirstTrueBit() const;
  // The ascending indices whose bit equals State.
  void MakeListOfBits(TIntArray& BitList, bool State) const;

  // Exactly n of the bits 0..Size set at random positions of the process-wide generator: n = Percent (clamped to
  // 0..100) percent of Size, rounded halves to even, or NBits clamped to 0..Size.
  void RandomFill(double Percent);
  void RandomFill(Integer NBits);

  // Size and stored bytes of Source; nothing when Source is nil.
  void Clone(const TBitFld* Source);
  // The bytes 0..Size div 8 become byte op the byte of SecondBArray; nothing when that is nil or of another Size.
  void CombineWith(const TBitFld* SecondBArray, TLogicOp Operation);

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  void FillRandomly(Integer NSet);

  Integer FSize = 1000;
  std::vector<Byte> FBitArray;
};
