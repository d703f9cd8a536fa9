#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/random.h"
#include "suite/foundation/KRD_dstruct.h"

namespace {

struct EventCount {
  int n = 0;
  TNotifyEvent Handler() {
    return [this](TObject*) { ++n; };
  }
};

TEST(ByteMatrix, ResizeKeepsCellsAndRejectsBadOrSameSizes) {
  TByteMatrix m(nullptr);
  EventCount events;
  m.OnChange = events.Handler();
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.GetByte(1, 1), 0);
  EXPECT_FALSE(m.Resize(0, 5));
  EXPECT_FALSE(m.Resize(1, 1));
  EXPECT_EQ(events.n, 0);

  EXPECT_TRUE(m.Resize(2, 2));
  m.SetByte(1, 1, 11);
  m.SetByte(2, 1, 21);
  m.SetByte(1, 2, 12);
  m.SetByte(2, 2, 22);
  m.SetByte(3, 1, 99);  // outside: ignored, no event
  EXPECT_EQ(events.n, 5);
  EXPECT_TRUE(m.Resize(3, 3));
  EXPECT_EQ(m.GetByte(2, 2), 22);
  EXPECT_EQ(m.GetByte(2, 1), 21);
  EXPECT_EQ(m.GetByte(3, 3), 0);
  EXPECT_EQ(m.GetByte(0, 1), 0);
  m.SetNrOfColumns(0);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 3);
  m.SetNrOfRows(1);
  EXPECT_EQ(m.GetByte(1, 1), 11);
}

TEST(ByteMatrix, BitsOfACell) {
  TByteMatrix m(nullptr);
  EventCount events;
  m.OnChange = events.Handler();
  m.SetBit(1, 1, 7, true);
  EXPECT_EQ(m.GetByte(1, 1), 128);
  EXPECT_TRUE(m.GetBit(1, 1, 7));
  EXPECT_FALSE(m.GetBit(1, 1, 8));
  m.SetBit(1, 1, 8, true);
  m.SetBit(0, 1, 0, true);
  m.ToggleBit(1, 1, -1);
  EXPECT_EQ(events.n, 1);
  m.ToggleBit(1, 1, 0);
  m.ToggleBit(1, 1, 7);
  m.SetBit(1, 1, 3, true);
  m.SetBit(1, 1, 0, false);
  EXPECT_EQ(m.GetByte(1, 1), 8);
  EXPECT_EQ(events.n, 5);
}

TEST(ByteMatrix, FillMirrorAndEvents) {
  TByteMatrix m(nullptr);
  EventCount events;
  m.OnChange = events.Handler();
  m.MirrorColumns();  // 1 column: nothing moves, the event still fires
  EXPECT_EQ(events.n, 1);
  m.Resize(3, 2);
  m.Fill(7);
  EXPECT_EQ(m.GetByte(3, 2), 7);
  for (Integer c = 1; c <= 3; ++c) m.SetByte(c, 1, static_cast<Byte>(c));
  m.SetByte(1, 2, 40);
  events.n = 0;
  m.MirrorColumns();
  EXPECT_EQ((std::vector<int>{m.GetByte(1, 1), m.GetByte(2, 1), m.GetByte(3, 1), m.GetByte(3, 2)}),
            (std::vector<int>{3, 2, 1, 40}));
  m.MirrorRows();
  EXPECT_EQ(m.GetByte(3, 1), 40);
  EXPECT_EQ(m.GetByte(3, 2), 1);
  EXPECT_EQ(events.n, 2);
}

TEST(ByteMatrix, CombineWithEveryOperation) {
  struct Case {
    TLogicOp op;
    Byte a, b, result;
  };
  const Case cases[] = {{loAND, 0xF0, 0x3C, 0x30},    {loOR, 0xF0, 0x3C, 0xFC},   {loXOR, 0xF0, 0x3C, 0xCC},
                        {loANDNot, 0xF0, 0x3C, 0xC0}, {loORNot, 0xF0, 0x3C, 0xF3}, {loXORNot, 0x0F, 0x0F, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    TByteMatrix a(nullptr), b(nullptr);
    a.Resize(2, 1);
    b.Resize(2, 1);
    a.Fill(c.a);
    b.Fill(c.b);
    EventCount events;
    a.OnChange = events.Handler();
    a.CombineWith(&b, c.op);
    EXPECT_EQ(a.GetByte(1, 1), c.result);
    EXPECT_EQ(a.GetByte(2, 1), c.result);
    EXPECT_EQ(events.n, 0);
  }
  TByteMatrix a(nullptr), other(nullptr);
  a.Fill(5);
  other.Resize(1, 2);
  a.CombineWith(&other, loAND);
  a.CombineWith(nullptr, loAND);
  EXPECT_EQ(a.GetByte(1, 1), 5);
}

TEST(ByteMatrix, AssignCopiesSizeCellsAndHandler) {
  TByteMatrix a(nullptr), b(nullptr);
  EventCount events;
  a.OnChange = events.Handler();
  a.Resize(2, 3);
  a.SetByte(2, 3, 9);
  events.n = 0;
  b.Assign(&a);
  EXPECT_EQ(events.n, 0);
  EXPECT_EQ(b.NrOfColumns(), 2);
  EXPECT_EQ(b.NrOfRows(), 3);
  EXPECT_EQ(b.GetByte(2, 3), 9);
  b.SetByte(1, 1, 1);
  EXPECT_EQ(events.n, 1);  // b fires a's handler
  EXPECT_EQ(a.GetByte(1, 1), 0);
  TBitFld bits(nullptr);
  EXPECT_THROW(b.Assign(&bits), EConvertError);
}

TEST(BitField, NewFieldHasSizePlusOneBits) {
  TBitFld f(nullptr);
  EXPECT_EQ(f.Size(), 1000);
  EXPECT_EQ(f.CountTrueBits(), 0);
  EXPECT_EQ(f.FirstTrueBit(), -1);
  f.SetBit(1001, true);
  f.SetBit(-1, true);
  f.ToggleBit(1001);
  EXPECT_EQ(f.CountTrueBits(), 0);
  f.SetBit(1000, true);
  EXPECT_TRUE(f.GetBit(1000));
  EXPECT_EQ(f.CountTrueBits(), 1);
  EXPECT_EQ(f.FirstTrueBit(), 1000);
  f.SetBit(900, true);
  f.SetBit(5, true);
  EXPECT_EQ(f.FirstTrueBit(), 5);
  f.ToggleBit(5);
  EXPECT_EQ(f.FirstTrueBit(), 900);
  f.Clear();
  EXPECT_EQ(f.CountTrueBits(), 0);
}

TEST(BitField, ListsCountsAndInvertAcrossSizes) {
  TBitFld f(nullptr);
  f.SetSize(10);
  f.Clear();
  for (Integer i : {0, 3, 10}) f.SetBit(i, true);
  TIntArray list;
  f.MakeListOfBits(list, true);
  EXPECT_EQ(list, (TIntArray{0, 3, 10}));
  f.MakeListOfBits(list, false);
  EXPECT_EQ(list, (TIntArray{1, 2, 4, 5, 6, 7, 8, 9}));

  f.Clear();
  f.Invert();
  EXPECT_EQ(f.CountTrueBits(), 11);  // bits 11..15 are set too but lie beyond Size
  f.SetSize(20);
  EXPECT_EQ(f.CountTrueBits(), 16);
  EXPECT_TRUE(f.GetBit(15));
  EXPECT_FALSE(f.GetBit(16));

  for (Integer bad : {0, -4, 20}) {
    f.SetSize(bad);
    EXPECT_EQ(f.Size(), 20);
  }
}

TEST(BitField, RandomFillSetsExactlyTheAskedNumber) {
  SetRandSeed(99);
  TBitFld f(nullptr);
  f.SetSize(10);
  for (Integer n = 0; n <= 10; ++n) {
    f.RandomFill(n);
    EXPECT_EQ(f.CountTrueBits(), n) << n;
  }
  f.RandomFill(25);
  EXPECT_EQ(f.CountTrueBits(), 10);
  f.RandomFill(100.0);
  EXPECT_EQ(f.CountTrueBits(), 10);
  f.RandomFill(0.0);
  EXPECT_EQ(f.CountTrueBits(), 0);
  f.RandomFill(25.0);  // 2.5 rounds to 2
  EXPECT_EQ(f.CountTrueBits(), 2);
  f.RandomFill(35.0);  // 3.5 rounds to 4
  EXPECT_EQ(f.CountTrueBits(), 4);
}

TEST(BitField, CloneAssignAndCombine) {
  TBitFld small(nullptr), big(nullptr);
  small.SetSize(16);
  small.SetBit(16, true);
  small.SetBit(2, true);
  big.SetBit(999, true);
  big.Clone(&small);
  EXPECT_EQ(big.Size(), 16);
  EXPECT_TRUE(big.GetBit(16));
  EXPECT_TRUE(big.GetBit(2));
  EXPECT_EQ(big.CountTrueBits(), 2);
  big.Clone(nullptr);
  EXPECT_EQ(big.Size(), 16);

  TBitFld other(nullptr);
  other.SetSize(16);
  other.SetBit(2, true);
  other.SetBit(3, true);
  big.CombineWith(&other, loXOR);
  TIntArray list;
  big.MakeListOfBits(list, true);
  EXPECT_EQ(list, (TIntArray{3, 16}));
  TBitFld wrong(nullptr);
  big.CombineWith(&wrong, loAND);
  big.CombineWith(nullptr, loAND);
  EXPECT_EQ(big.CountTrueBits(), 2);

  TBitFld copy(nullptr);
  copy.Assign(&big);
  EXPECT_EQ(copy.Size(), 16);
  copy.MakeListOfBits(list, true);
  EXPECT_EQ(list, (TIntArray{3, 16}));
  TByteMatrix m(nullptr);
  EXPECT_THROW(copy.Assign(&m), EConvertError);
}

}  // namespace
