#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "module/collection/collection.h"
#include "platform/runtime/datetime.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_growth.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

namespace {

// A fixed clock for one test, so that "now" is known.
class SpecCollection : public ::testing::Test {
protected:
  SpecCollection() { detail::SetClock([this] { return Clock; }); }
  ~SpecCollection() override { detail::SetClock(nullptr); }

  std::string File(const std::string& Name = "c.scll") const { return Dir.File(Name); }
  // Loads Text, written as a file, into Coll.
  Integer LoadText(const std::string& Text) {
    WriteAllBytes(File(), Text);
    return Coll.Load(File());
  }

  TDateTime Clock = EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7, 500);
  testsupport::TempDir Dir;
  TSpecCollection Coll{nullptr};
};

void ExpectSameItem(const TSpCollItem& A, const TSpCollItem& B) {
  EXPECT_EQ(A.PosX, B.PosX);
  EXPECT_EQ(A.PosY, B.PosY);
  EXPECT_EQ(A.PosT, B.PosT);
  EXPECT_EQ(A.CItemType, B.CItemType);
  EXPECT_EQ(A.Radius, B.Radius);
  EXPECT_EQ(A.Boundary, B.Boundary);
  EXPECT_EQ(A.ClassNr, B.ClassNr);
  EXPECT_EQ(A.Caption, B.Caption);
  EXPECT_EQ(A.Categs, B.Categs);
  EXPECT_EQ(A.Color, B.Color);
  EXPECT_EQ(A.StatFlg, B.StatFlg);
  ASSERT_EQ(A.Spectrum.size(), B.Spectrum.size());
  ASSERT_EQ(A.StdDev.size(), B.StdDev.size());
  for (std::size_t k = 0; k < A.Spectrum.size(); ++k) {
    EXPECT_NEAR(A.Spectrum[k], B.Spectrum[k], std::abs(A.Spectrum[k]) * 1e-5);
    EXPECT_NEAR(A.StdDev[k], B.StdDev[k], std::abs(A.StdDev[k]) * 1e-5);
  }
}

}  // namespace

TEST_F(SpecCollection, SaveThenLoadRestoresEveryFieldAndAllSixteenFlagNames) {
  Coll.QrnlFName = "/data/set1.qrnl";
  Coll.ClassIds = {"leaf", "stem"};
  for (int i = 0; i < TSpecCollection::FlagCount; ++i) Coll.FlagNames[i] = "flag " + std::to_string(i);
  Coll.AddSpecOfPixel(3, 4, 1, 2, "pixel", 0x00FF8000, {1234.5, -0.4});
  Coll.AddSpecOfCircArea(10, 11, 2, 1, 5, "circle", 0x123456, {1e-120, 2.0}, {0.5, 1e200});
  Coll.AddSpecOfPolygonArea(3, 0, "poly", 0xFF, {{1, 1}, {4, 1}, {4, 1}, {4, -2}}, {7.0}, {0.25});
  Coll.Items[0]->Categs = "cat A";
  Coll.Items[1]->StatFlg = static_cast<Integer>(0x80000001u);
  Coll.Items[2]->TimeStamp = EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 900);
  ASSERT_EQ(Coll.Save(File()), 0);

  TSpecCollection back(nullptr);
  back.FlagNames[15] = "stale";
  ASSERT_EQ(back.Load(File()), 0);
  EXPECT_EQ(back.QrnlFName, Coll.QrnlFName);
  EXPECT_EQ(back.ClassIds, Coll.ClassIds);
  EXPECT_EQ(back.FlagNames, Coll.FlagNames);
  ASSERT_EQ(back.Size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectSameItem(*back.Items[i], *Coll.Items[i]);
    // Time stamps are kept to the second.
    EXPECT_NEAR(back.Items[i]->TimeStamp, std::floor(Coll.Items[i]->TimeStamp * 86400) / 86400, 1e-9);
  }
  EXPECT_EQ(back.Items[2]->Boundary, (TIntPointArray{{3, 0}, {0, -3}}));
}

TEST_F(SpecCollection, FileHoldsTheKeywordLinesOfOneItem) {
  Coll.AddSpecOfCircArea(1, 2, 0, 7, 3, "c", 0x00FF8000, {1234.5, -0.4}, {0, 1});
  Coll.Items[0]->StatFlg = 10;
  Coll.Save(File());
  const std::string text = ReadAllBytes(File());
  const std::string expected =
      "#iscVersion 2\r\n#iscQrnlFName \r\n#iscNItems 1\r\n#iscClassIds 0\r\n#iscFlagNames 16\r\n0=undefined\r\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_NE(text.find("15=undefined\r\n\r\n#iscItemIx 0\r\n#iscPosX 1\r\n#iscPosY 2\r\n#iscPosT 0\r\n"
                      "#iscClassNr 7\r\n#iscCaption c\r\n#iscCategs \r\n#iscColor 00FF8000\r\n#iscFlags 0000000A\r\n"
                      "#iscTimeStamp 2021-03-04 05:06:07\r\n#iscCItemType ciCircArea\r\n#iscRadius 3\r\n"
                      "#iscSpectrum 2\r\n 1.23450E+03  0.00000E+00\r\n-4.00000E-01  1.00000E+00\r\n"
                      "#iscEndOfItem 0\r\n"),
            std::string::npos)
      << text;
}

TEST_F(SpecCollection, PolygonBoundaryLeavesOutStepsBetweenEqualVertices) {
  const struct {
    TIntPointArray Polygon;
    TIntPointArray Boundary;
  } cases[] = {
      {{{5, 6}}, {}},
      {{{5, 6}, {5, 6}, {7, 6}}, {{2, 0}}},
      {{{0, 0}, {1, 2}, {1, 2}, {0, 0}}, {{1, 2}, {-1, -2}}},
  };
  for (const auto& c : cases) {
    TSpCollItem item(nullptr);
    item.SetSpecOfPolygonArea(1, 2, "p", 0, c.Polygon, {1.0, 2.0}, {0.1, 0.2});
    EXPECT_EQ(item.CItemType, ciPolygon);
    EXPECT_EQ(item.PosX, c.Polygon[0].X);
    EXPECT_EQ(item.PosY, c.Polygon[0].Y);
    EXPECT_EQ(item.Boundary, c.Boundary);
    EXPECT_EQ(item.StdDev, (TDoubleArray{0.1, 0.2}));
  }
}

TEST_F(SpecCollection, DeletingMovesTheFollowingItemsUpUnchanged) {
  for (int i = 0; i < 3; ++i) {
    Clock += 1;
    Coll.AddSpecOfPixel(i, i, 0, 0, "p" + std::to_string(i), 0, {double(i)});
    Coll.Items[i]->Categs = "cat" + std::to_string(i);
    Coll.Items[i]->StatFlg = i;
  }
  EXPECT_EQ(Coll.DeleteItem(3), -1);
  EXPECT_EQ(Coll.DeleteItem(-1), -1);
  EXPECT_EQ(Coll.Size(), 3);
  EXPECT_EQ(Coll.DeleteItem(0), 0);
  ASSERT_EQ(Coll.Size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Coll.Items[i]->Caption, "p" + std::to_string(i + 1));
    EXPECT_EQ(Coll.Items[i]->Categs, "cat" + std::to_string(i + 1));
    EXPECT_EQ(Coll.Items[i]->StatFlg, i + 1);
    EXPECT_DOUBLE_EQ(Coll.Items[i]->TimeStamp, EncodeDate(2021, 3, 4 + i + 2) + EncodeTime(5, 6, 7, 500));
  }
}

TEST_F(SpecCollection, LoadReadsWhatTheWriterLeavesOpen) {
  // A version-1 file of an older writer: capitals, one number per spectrum line, a keyword line without a blank,
  // a bad time stamp, an item without "iscItemIx" that inherits from the one before, and the flag count of 15 with
  // which flag 15 stays as it was.
  std::string flags = "#iscFlagNames 15\r\n";
  for (int i = 0; i < 16; ++i) flags += std::to_string(i) + "=name " + std::to_string(i) + "\r\n";
  const std::string text =
      "#ISCVERSION 1\r\n#iscQrnlFName  set 2 \r\n" + flags + "#iscFlagNames 3\r\n3=three=x\r\nplain\r\n99=far\r\n"
      "#iscItemIx 0\r\n#IscPosX 9\r\n#iscCaption first\r\n#iscTimeStamp 31.02.2020\r\n#iscCItemType CICIRCAREA\r\n"
      "#iscRadius 4\r\n#iscColor $ff\r\n#iscSpectrum 2\r\n1.5 junk\r\n -2E3\r\n#iscEndOfItem\r\n#iscEndOfItem 0\r\n"
      "#iscCaption second\r\n#iscCItemType ciTriangle\r\n#iscEndOfItem 0\r\n#iscCatDefs 5\r\n";
  Coll.FlagNames[15] = "kept";
  ASSERT_EQ(LoadText(text), 0);
  EXPECT_EQ(Coll.QrnlFName, "set 2");
  EXPECT_EQ(Coll.FlagNames[3], "three");
  EXPECT_EQ(Coll.FlagNames[1], "plain");
  EXPECT_EQ(Coll.FlagNames[14], "name 14");
  EXPECT_EQ(Coll.FlagNames[15], "kept");
  ASSERT_EQ(Coll.Size(), 2);
  const TSpCollItem& first = *Coll.Items[0];
  EXPECT_EQ(first.PosX, 9);
  EXPECT_EQ(first.CItemType, ciCircArea);
  EXPECT_EQ(first.Radius, 4);
  EXPECT_EQ(first.Color, 0xFF);
  EXPECT_DOUBLE_EQ(first.TimeStamp, Clock);
  EXPECT_EQ(first.Spectrum, (TDoubleArray{1.5, -2000}));
  EXPECT_EQ(first.StdDev, (TDoubleArray{0, 0}));
  const TSpCollItem& second = *Coll.Items[1];
  EXPECT_EQ(second.Caption, "second");
  EXPECT_EQ(second.PosX, 9);
  EXPECT_EQ(second.CItemType, ciCircArea);
  EXPECT_EQ(second.Spectrum, first.Spectrum);
}

TEST_F(SpecCollection, BadFileLeavesTheCollectionEmpty) {
  const struct {
    const char* Label;
    std::string Text;
  } cases[] = {
      {"spectrum value", "#iscVersion 2\r\n#iscItemIx 0\r\n#iscSpectrum 1\r\n1.0x 0\r\n#iscEndOfItem 0\r\n"},
      {"missing deviation", "#iscVersion 2\r\n#iscItemIx 0\r\n#iscSpectrum 1\r\n1.0\r\n#iscEndOfItem 0\r\n"},
      {"integer", "#iscItemIx 0\r\n#iscPosX 1.5\r\n#iscEndOfItem 0\r\n"},
      {"count beyond the file", "#iscItemIx 0\r\n#iscSpectrum 2000000000\r\n1 0\r\n#iscEndOfItem 0\r\n"},
      {"negative count", "#iscItemIx 0\r\n#iscBoundary -1\r\n#iscEndOfItem 0\r\n"},
      {"boundary step", "#iscItemIx 0\r\n#iscBoundary 1\r\n7\r\n#iscEndOfItem 0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Coll.AddSpecOfPixel(1, 1, 0, 0, "old", 0, {1.0});
    Coll.QrnlFName = "old";
    EXPECT_EQ(LoadText("#iscQrnlFName x\r\n#iscItemIx 0\r\n#iscEndOfItem 0\r\n" + c.Text), -1);
    EXPECT_EQ(Coll.Size(), 0);
    EXPECT_EQ(Coll.QrnlFName, "");
  }
  Coll.AddSpecOfPixel(1, 1, 0, 0, "old", 0, {1.0});
  EXPECT_EQ(Coll.Load(File("missing.scll")), -1);
  EXPECT_EQ(Coll.Size(), 0);
}

// The memory of a load grows with the bytes read, a few times them at the most: files whose lines would take far
// more (each line feed a class name, each "iscEndOfItem" another copy of a long spectrum) are refused and leave
// the collection empty, and the memory they took stays small; a large collection as Save writes it reads back.
// Each load runs in a child process whose memory is capped and that an alarm ends.
TEST_F(SpecCollection, ALoadTakesMemoryInProportionToTheBytesRead) {
  std::string spectrum = "#iscVersion 2\r\n#iscItemIx 0\r\n#iscSpectrum 100000\r\n";
  for (int k = 0; k < 100000; ++k) spectrum += "1 0\n";
  std::string copies;
  for (int k = 0; k < 2000; ++k) copies += "#iscEndOfItem 0\n";
  const struct {
    const char* Label;
    std::string Text;
  } cases[] = {
      {"line feeds as class names", "#iscClassIds 4194304\r\n" + std::string(4194304, '\n')},
      {"one spectrum appended again and again", spectrum + copies},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteAllBytes(File(), c.Text);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      testsupport::CapChildMemory(Int64(1) << 30);
      const testsupport::TMemoryGrowth growth;
      if (Coll.Load(File()) != -1 || Coll.Size() != 0) return "loaded";
      const long long grown = growth.Peak();
      return grown < (Int64(48) << 20) ? "" : "the memory grew by " + std::to_string(grown) + " bytes";
    }));
  }

  TSpecCollection written(nullptr);
  const TDoubleArray values(1000, -1.25e-3);
  for (int i = 0; i < 200; ++i) written.AddSpecOfPixel(i, 1, 0, 0, "pixel", 0, values);
  written.ClassIds.assign(50, "");
  written.Save(File());
  ASSERT_EQ(Coll.Load(File()), 0);
  EXPECT_EQ(Coll.Size(), 200);
  EXPECT_EQ(Coll.ClassIds.size(), 50u);
  EXPECT_EQ(Coll.Items[199]->Spectrum, values);
}

// The bytes read that bound the memory are those the reader has taken, not those read ahead into the file's
// buffer: class names of line feeds alone, each a string, pass the bound once the first 2^20 bytes of memory are
// used, while the bytes read ahead (a buffer ahead of them, a long line after them) would still cover them.
TEST_F(SpecCollection, ALoadCountsTheBytesItTookNotThoseReadAhead) {
  // 16 bytes of memory for each byte taken, and 2^20 more: each 1-byte name takes a string and passes the bound
  // by sizeof(std::string) - 16 bytes; the file holds 1000 names more than it takes to pass it.
  const Int64 perName = sizeof(std::string);
  std::string head;
  Int64 names = 0;
  for (int round = 0; round < 3; ++round) {
    head = "#iscClassIds " + std::to_string(names) + "\r\n";
    names = ((Int64(1) << 20) + 16 * static_cast<Int64>(head.size())) / (perName - 16) + 1000;
  }
  head = "#iscClassIds " + std::to_string(names) + "\r\n";
  EXPECT_EQ(LoadText(head + std::string(static_cast<std::size_t>(names), '\n') + std::string(65536, 'x') + "\r\n"),
            -1);
}

// Every file that Save writes loads back, also the densest: many empty class names (a string for each CR LF),
// many items without a spectrum, a polygon of many steps, a long spectrum.
TEST_F(SpecCollection, EveryShapeThatSaveWritesLoadsBack) {
  const TDoubleArray longSpectrum(200000, 2.5e-1);
  const TIntPointArray steps(100000, TPoint{0, 0});
  const struct {
    const char* Label;
    std::function<void(TSpecCollection&)> Fill;
  } cases[] = {
      {"300000 empty class names", [](TSpecCollection& C) { C.ClassIds.assign(300000, ""); }},
      {"20000 items without a spectrum",
       [](TSpecCollection& C) {
         for (int i = 0; i < 20000; ++i) C.AddSpecOfPixel(i, 0, 0, 0, "", 0, {});
       }},
      {"a polygon of 100000 steps",
       [&](TSpecCollection& C) { C.AddSpecOfPolygonArea(0, 0, "", 0, steps, {1.0}, {0.5}); }},
      {"a spectrum of 200000 values", [&](TSpecCollection& C) { C.AddSpecOfPixel(0, 0, 0, 0, "", 0, longSpectrum); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TSpecCollection written(nullptr);
    c.Fill(written);
    written.Save(File());
    ASSERT_EQ(Coll.Load(File()), 0);
    EXPECT_EQ(Coll.ClassIds, written.ClassIds);
    ASSERT_EQ(Coll.Size(), written.Size());
    if (written.Size() == 0) continue;
    const TSpCollItem& last = *Coll.Items.back();
    EXPECT_EQ(last.Spectrum, written.Items.back()->Spectrum);
    EXPECT_EQ(last.Boundary.size(), written.Items.back()->Boundary.size());
  }
}

// A pipe under the collection's name (beside a data set in the work folder) reads as a missing file at once: a
// read would wait for a writer for ever. The load runs in a child process that an alarm ends if it waits.
TEST_F(SpecCollection, APipeUnderItsNameReadsAsMissing) {
  const std::string pipe = File("pipe.scll");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Coll.AddSpecOfPixel(1, 1, 0, 0, "old", 0, {1.0});
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    _exit(Coll.Load(pipe) == -1 && Coll.Size() == 0 ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(SpecCollection, ClearKeepsClassAndFlagNames) {
  Coll.ClassIds = {"a"};
  Coll.FlagNames[2] = "two";
  Coll.QrnlFName = "q";
  Coll.AddSpecOfPixel(1, 1, 0, 0, "p", 0, {});
  Coll.Clear();
  EXPECT_EQ(Coll.Size(), 0);
  EXPECT_EQ(Coll.QrnlFName, "");
  EXPECT_EQ(Coll.ClassIds, std::vector<std::string>{"a"});
  EXPECT_EQ(Coll.FlagNames[2], "two");
  EXPECT_EQ(Coll.FlagNames[0], "undefined");
}
