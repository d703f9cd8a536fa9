#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdcolors.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/krdbase/errors.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderEntries;
using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

// A new TColorArray owned by the test, with its OnChange calls counted.
struct Palette {
  std::unique_ptr<TColorArray> A = std::make_unique<TColorArray>(nullptr);
  ChangeCounter Changes{*A};
  TColorArray* operator->() { return A.get(); }
};

TEST(ColorHelpers, InterpolateComplementAndDistance) {
  EXPECT_EQ(InterpolateColor(0x000000, 0xFFFFFF, 0.5), 0x7F7F7F);
  EXPECT_EQ(InterpolateColor(0x0000FF, 0x000000, 0.5), 0x00007F);  // 127.5 is cut toward zero
  EXPECT_EQ(InterpolateColor(0x102030, 0x405060, -1), 0x102030);
  EXPECT_EQ(InterpolateColor(0x102030, 0x405060, 7), 0x405060);
  EXPECT_EQ(InterpolateColor(static_cast<TColor>(0xFF000000), 0x000000, 0), 0);
  EXPECT_EQ(ComplementColor(static_cast<TColor>(0xFF00000F)), 0xFFFFF0);
  EXPECT_EQ(ColorDistance(0x000000, 0xFFFFFF), 1.0);
  EXPECT_DOUBLE_EQ(ColorDistance(0x0000FF, 0x000000), 0.5773502691896257);
  EXPECT_EQ(ColorDistance(static_cast<TColor>(0x12345678), 0x345678), 0.0);
  EXPECT_EQ(StdColors[1], 0x000000);
  EXPECT_EQ(StdColors[10], 0x0000FF);
  EXPECT_EQ(StdColors[20], 0xA4A0A0);
}

TEST(ColorArray, NewPaletteHoldsTheDefaultInterpolation) {
  Palette p;
  ASSERT_EQ(p->Size(), 1000);
  const std::pair<Integer, TColor> entries[] = {{1, 0x400020},   {2, 0x410021},   {50, 0x600040}, {100, 0x800060},
                                                {101, 0x81005F}, {500, 0x00FF18}, {999, 0x000040}, {1000, 0x000040}};
  for (const auto& [ix, color] : entries) {
    SCOPED_TRACE(ix);
    EXPECT_EQ(p->ColorElem(ix), color);
  }
  EXPECT_EQ(p->GetColorElem(0), p->GetColorElem(1));
  EXPECT_EQ(p->GetColorElem(1005), p->GetColorElem(1000));
}

TEST(ColorArray, DiscreteLevelsGiveBandsAndASingleKeyFillsAll) {
  Palette p;
  p->FillByInterpolation(4, DefaultColors);
  EXPECT_EQ(p.Changes.Count, 1);
  const struct {
    Integer From, To;
    TColor Color;
  } bands[] = {{1, 125, 0x400020}, {126, 374, 0xF24000}, {375, 625, 0x00FF18}, {626, 874, 0x006AFF},
               {875, 1000, 0x000040}};
  for (const auto& b : bands) {
    for (Integer i = b.From; i <= b.To; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(p->ColorElem(i), b.Color);
    }
  }
  const TColor one[] = {0x123456};
  p->FillByInterpolation(0, one);
  EXPECT_EQ(p->ColorElem(1), 0x123456);
  EXPECT_EQ(p->ColorElem(1000), 0x123456);
  p->FillByInterpolation(0, {});
  EXPECT_EQ(p->ColorElem(500), 0x123456);
  EXPECT_EQ(p.Changes.Count, 2);
}

TEST(ColorArray, SizeAndEntryWritesOutsideAreIgnored) {
  Palette p;
  const TColor last = p->ColorElem(500);
  p->SetColorElem(0, 1);
  p->SetColorElem(1001, 1);
  p->SetSize(0);
  p->SetSize(-5);
  EXPECT_EQ(p.Changes.Count, 0);
  EXPECT_EQ(p->Size(), 1000);
  p->SetSize(500);
  EXPECT_EQ(p->ColorElem(500), last);
  p->SetSize(1200);
  EXPECT_EQ(p->ColorElem(500), last);
  EXPECT_EQ(p->ColorElem(501), 0);
  EXPECT_EQ(p->ColorElem(1200), 0);
  EXPECT_EQ(p.Changes.Count, 2);
}

TEST(ColorArray, NearestIndexCopyMirrorInvertAndEquality) {
  Palette p;
  p->SetSize(10);
  p->Fill(0xFFFFFF);
  double distance = -1;
  EXPECT_EQ(p->ColorToIndex(0x000000, distance), 1);
  EXPECT_EQ(distance, 1.0);
  p->SetColorElem(7, 0x112233);
  p->SetColorElem(9, 0x112233);
  EXPECT_EQ(p->ColorToIndex(0x112233, distance), 7);
  EXPECT_EQ(distance, 0.0);

  Palette source;
  Palette dest;
  dest->Fill(0);
  dest->CopyFrom(source.A.get(), 1, 1000, 995);
  EXPECT_EQ(dest->ColorElem(994), 0);
  EXPECT_EQ(dest->ColorElem(995), source->ColorElem(1));
  EXPECT_EQ(dest->ColorElem(1000), source->ColorElem(6));
  dest->CopyFrom(source.A.get(), 2000, -4, 1);  // clamped and exchanged: all entries
  EXPECT_TRUE(dest->IsEqual(source.A.get()));
  const int before = dest.Changes.Count;
  dest->CopyFrom(nullptr, 1, 10, 1);
  EXPECT_EQ(dest.Changes.Count, before);
  EXPECT_FALSE(dest->IsEqual(nullptr));
  EXPECT_FALSE(dest->IsEqual(p.A.get()));

  Palette small;
  small->SetSize(3);
  for (Integer i = 1; i <= 3; ++i) small->SetColorElem(i, i);
  small->MirrorColors();
  EXPECT_EQ(std::vector<TColor>({small->ColorElem(1), small->ColorElem(2), small->ColorElem(3)}),
            std::vector<TColor>({3, 2, 1}));
  small->InvertColors();
  EXPECT_EQ(small->ColorElem(1), 0xFFFFFC);

  p->Assign(small.A.get());
  EXPECT_TRUE(p->IsEqual(small.A.get()));
  TComponent other(nullptr);
  EXPECT_THROW(p->Assign(&other), EConvertError);
}

TEST(ColorArrayFile, StoreWritesHeaderAndHexLinesForTheClampedRange) {
  TempDir dir;
  Palette p;
  ASSERT_TRUE(p->StoreOnFile(10, 5, dir.File("a.colmap")));
  std::string expected = "5 10\r\n";
  for (Integer i = 5; i <= 10; ++i) expected += IntToHexDigits(p->ColorElem(i), 8) + "\r\n";
  EXPECT_EQ(ReadAllBytes(dir.File("a.colmap")), expected);
  ASSERT_TRUE(p->StoreOnFile(-3, 5000, dir.File("b.colmap")));
  const std::string all = ReadAllBytes(dir.File("b.colmap"));
  EXPECT_EQ(all.substr(0, 18), "1 1000\r\n00400020\r\n");
  EXPECT_EQ(all.size(), 8u + 1000u * 10u);

  EXPECT_FALSE(p->StoreOnFile(1, 10, dir.File("no/dir/c.colmap")));
  EXPECT_FALSE(p->StoreOnFile(1, 10, "/dev/full"));  // the write fails: reported, not hidden
  EXPECT_EQ(FolderEntries(dir.File("")), (std::vector<std::string>{"a.colmap", "b.colmap"}));

  Palette q;
  q->Fill(0);
  ASSERT_TRUE(q->LoadFromFile(dir.File("b.colmap"), false));
  EXPECT_TRUE(q->IsEqual(p.A.get()));
}

TEST(ColorArrayFile, LoadParsesHexLinesAndRejectsBadFilesUnchanged) {
  TempDir dir;
  WriteAllBytes(dir.File("three"), "1 3\r\n$FF\r\nff00\r\nzz\r\n");
  Palette p;
  ASSERT_TRUE(p->LoadFromFile(dir.File("three"), false));
  EXPECT_EQ(p->ColorElem(1), 0x0000FF);
  EXPECT_EQ(p->ColorElem(2), 0x00FF00);
  EXPECT_EQ(p->ColorElem(3), 0);
  EXPECT_EQ(p.Changes.Count, 4);  // three entries and the end
  ASSERT_TRUE(p->LoadFromFile(dir.File("three"), true));
  EXPECT_EQ(p->Size(), 3);

  std::string big = "1 2000\r\n";
  for (int i = 0; i < 2000; ++i) big += "00ABCDEF\r\n";
  WriteAllBytes(dir.File("big"), big);
  Palette q;
  const TColor kept = q->ColorElem(1);
  EXPECT_FALSE(q->LoadFromFile(dir.File("big"), false));
  EXPECT_EQ(q.Changes.Count, 1);
  EXPECT_EQ(q->ColorElem(1), kept);
  ASSERT_TRUE(q->LoadFromFile(dir.File("big"), true));
  EXPECT_EQ(q->Size(), 2000);
  EXPECT_EQ(q->ColorElem(2000), 0xABCDEF);

  // The last: beyond 2^20 entries more than the file's bytes.
  const char* bad[] = {"x 3\r\n", "1 5\r\n01\r\n02\r\n", "1999999990 2000000000\r\n1\r\n", "",
                       "4141410 4141410\r\n1\r\n"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    WriteAllBytes(dir.File("bad"), text);
    Palette r;
    Palette original;
    EXPECT_FALSE(r->LoadFromFile(dir.File("bad"), true));
    EXPECT_EQ(r.Changes.Count, 0);
    EXPECT_TRUE(r->IsEqual(original.A.get()));
  }
  EXPECT_FALSE(p->LoadFromFile(dir.File("missing"), true));
}

}  // namespace
