#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

template <class M>
std::vector<std::vector<double>> Cells(const M& m) {
  std::vector<std::vector<double>> rows;
  for (Integer r = 1; r <= m.NrOfRows(); ++r) {
    rows.emplace_back();
    for (Integer c = 1; c <= m.NrOfColumns(); ++c) rows.back().push_back(m.GetVal(c, r));
  }
  return rows;
}

template <class T>
std::string Raw(std::initializer_list<T> values) {
  std::string s;
  for (T v : values) s.append(reinterpret_cast<const char*>(&v), sizeof(T));
  return s;
}

TEST(MatrixTable, StoreOnFileWritesBoundsAndRowsWithThePrecision) {
  TempDir dir;
  TMatrix m(nullptr);
  m.Resize(2, 3);
  m.SetVal(1, 1, 1.5);
  m.SetVal(2, 3, -2);
  ASSERT_TRUE(m.StoreOnFile(0, 0, 0, 0, dir.File("t.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("t.txt")),
            "1 3\r\n1 2\r\n"
            " 1.500000E+0000  0.000000E+0000 \r\n"
            " 0.000000E+0000  0.000000E+0000 \r\n"
            " 0.000000E+0000 -2.000000E+0000 \r\n");

  struct Case {
    Integer Width, Decimals;
    double Value;
    const char* Text;
  } cases[] = {
      {8, 2, -3.14159, "   -3.14 "},
      {8, 2, 1234567.891, "1234567.89 "},
      {15, 0, 2.5, "              3 "},
      {8, 2, std::numeric_limits<double>::infinity(), "    +Inf "},
      {8, -1, std::numeric_limits<double>::quiet_NaN(), "     Nan "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TMatrix one(nullptr);
    one.SetFPrecis(1, c.Width);
    one.SetFPrecis(2, c.Decimals);
    one.SetVal(1, 1, c.Value);
    ASSERT_TRUE(one.StoreOnFile(1, 1, 1, 1, dir.File("one.txt")));
    EXPECT_EQ(ReadAllBytes(dir.File("one.txt")), std::string("1 1\r\n1 1\r\n") + c.Text + "\r\n");
  }
}

TEST(MatrixTable, RoundTripsOfBothClassesAndAnEmptyMatrix) {
  TempDir dir;
  TMatrix m(nullptr);
  m.Resize(3, 2);
  m.SetFPrecis(1, 25);
  const double values[] = {0.1, -1e-300, 6.02214076e23, std::numeric_limits<double>::infinity(), 42, -0.5};
  for (int k = 0; k < 6; ++k) m.SetVal(k % 3 + 1, k / 3 + 1, values[k]);
  ASSERT_TRUE(m.StoreOnFile(0, 0, 0, 0, dir.File("m.txt")));
  TMatrix back(nullptr);
  ChangeCounter changes(back);
  ASSERT_TRUE(back.LoadFromFile(dir.File("m.txt"), true));
  EXPECT_EQ(Cells(back), Cells(m));
  EXPECT_EQ(changes.Take(), 1 + 1 + 6);  // the resize, each cell, the end

  TIntMatrix im(nullptr);
  im.Resize(2, 2);
  im.SetVal(1, 1, INT_MIN);
  im.SetVal(2, 2, INT_MAX);
  ASSERT_TRUE(im.StoreOnFile(0, 0, 0, 0, dir.File("i.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("i.txt")), "1 2\r\n1 2\r\n-2147483648 0 \r\n0 2147483647 \r\n");
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 4));
  ASSERT_TRUE(sparse->LoadFromFile(dir.File("i.txt"), true));
  EXPECT_EQ(sparse->GetVal(1, 1), INT_MIN);
  EXPECT_EQ(sparse->GetVal(2, 2), INT_MAX);

  TMatrix empty(nullptr);
  empty.Resize(0, 0);
  ASSERT_TRUE(empty.StoreOnFile(0, 0, 0, 0, dir.File("e.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("e.txt")), "1 0\r\n1 0\r\n");
  ASSERT_TRUE(m.LoadFromFile(dir.File("e.txt"), true));
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(m.NrOfRows(), 0);
}

TEST(MatrixTable, BlockLandsAtItsOwnIndicesAndNeedsRoomWithoutAdjust) {
  TempDir dir;
  WriteAllBytes(dir.File("b.txt"), "2 3\r\n4 5\r\n1 2\r\n\t3   4\r\n");
  TMatrix m(nullptr);
  m.Resize(6, 2);
  m.Fill(9);
  ASSERT_TRUE(m.LoadFromFile(dir.File("b.txt"), true));
  EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>{{9, 9, 9, 9, 9}, {9, 9, 9, 1, 2}, {0, 0, 0, 3, 4}}));

  TMatrix small(nullptr);
  small.Resize(5, 2);
  small.Fill(9);
  ChangeCounter changes(small);
  EXPECT_FALSE(small.LoadFromFile(dir.File("b.txt"), false));
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(small.GetVal(5, 2), 9);
}

TEST(MatrixTable, BadTablesLeaveTheMatrixAsItWas) {
  struct Case {
    const char* What;
    const char* Text;
    int Events;
  } cases[] = {
      {"missing file", nullptr, 0},
      {"empty file", "", 0},
      {"header cut short", "1 2\r\n1\r\n", 0},
      {"header that is no number", "1 2\r\n1 x\r\n1 2\r\n3 4\r\n", 0},
      {"negative bound", "-1 2\r\n1 2\r\n1 2 3 4 5 6 7 8\r\n", 0},
      {"reversed bounds", "3 1\r\n1 2\r\n", 0},
      {"more cells than the cap", "1 1\r\n1 2000000000\r\n1\r\n", 0},
      {"file ending early", "1 2\r\n1 2\r\n1 2\r\n3\r\n", 1},
      {"comma in a value", "1 2\r\n1 2\r\n1 2\r\n1,5 4\r\n", 1},
      {"word in a value", "1 2\r\n1 2\r\n1 2\r\nNaNa 4\r\n", 1},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Text != nullptr) WriteAllBytes(dir.File("bad.txt"), c.Text);
    TMatrix m(nullptr);
    m.Resize(3, 3);
    m.Fill(7);
    ChangeCounter changes(m);
    EXPECT_FALSE(m.LoadFromFile(c.Text ? dir.File("bad.txt") : dir.File("none.txt"), true));
    EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>(3, {7, 7, 7})));
    EXPECT_EQ(changes.Take(), c.Events);
  }
  WriteAllBytes(dir.File("int.txt"), "1 1\r\n1 2\r\n1.5 2\r\n");
  TIntMatrix im(nullptr);
  EXPECT_FALSE(im.LoadFromFile(dir.File("int.txt"), true));
  EXPECT_EQ(im.NrOfColumns(), 1);
}

TEST(MatrixTable, StoreOnFileIntoAMissingFolderGivesFalse) {
  TempDir dir;
  TMatrix m(nullptr);
  TIntMatrix im(nullptr);
  EXPECT_FALSE(m.StoreOnFile(0, 0, 0, 0, dir.File("no/t.txt")));
  EXPECT_FALSE(im.StoreOnFile(0, 0, 0, 0, dir.File("no/t.txt")));
}

TEST(MatrixTable, AutoDetectTakesFieldsOfTheFirstLineAndTheRowsOfTheFile) {
  TempDir dir;
  WriteAllBytes(dir.File("a.txt"), "  1 2\t3 \r\n4 5 6\r\n7 8 9\r\n\r\n \r\n");
  TMatrix m(nullptr);
  ChangeCounter changes(m);
  ASSERT_TRUE(m.LoadFromFile(dir.File("a.txt"), true, true));
  EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_GE(changes.Take(), 1);

  // Without AdjustMatrixSize the values outside the matrix are dropped.
  TMatrix small(nullptr);
  small.Resize(2, 1);
  ASSERT_TRUE(small.LoadFromFile(dir.File("a.txt"), false, true));
  EXPECT_EQ(Cells(small), (std::vector<std::vector<double>>{{1, 2}}));

  WriteAllBytes(dir.File("short.txt"), "1 2 3\r\n4 5\r\n");
  m.Fill(5);
  EXPECT_FALSE(m.LoadFromFile(dir.File("short.txt"), true, true));
  EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>(3, {5, 5, 5})));
  EXPECT_FALSE(m.LoadFromFile(dir.File("none.txt"), true, true));
}

TEST(MatrixStream, NilMemoryStreamIsCreatedAndTheBlockRoundTrips) {
  TMatrix m(nullptr);
  m.Resize(3, 2);
  m.SetVal(2, 1, 1.5);
  m.SetVal(3, 2, -4);
  TMemoryStream* stream = nullptr;
  m.SaveToStream(stream, 2, 1, 3, 2);
  std::unique_ptr<TMemoryStream> owned(stream);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(testsupport::BytesOf(*stream), Raw<double>({1, 2, 2, 3, 1.5, 0, 0, -4}));
  stream->SetPosition(0);
  TMatrix back(nullptr);
  ChangeCounter changes(back);
  ASSERT_TRUE(back.LoadFromStream(stream, true));
  EXPECT_EQ(Cells(back), (std::vector<std::vector<double>>{{0, 1.5, 0}, {0, 0, -4}}));
  EXPECT_GE(changes.Take(), 1);

  TIntMatrix im(nullptr);
  im.Resize(2, 1);
  im.SetVal(1, 1, -3);
  im.SetVal(2, 1, INT_MAX);
  TMemoryStream s;
  im.SaveToStream(s, 0, 0, 0, 0);
  EXPECT_EQ(testsupport::BytesOf(s), Raw<Integer>({1, 1, 1, 2, -3, INT_MAX}));
  s.SetPosition(0);
  TIntMatrix ib(nullptr);
  ASSERT_TRUE(ib.LoadFromStream(&s, true));
  EXPECT_EQ(ib.GetVal(2, 1), INT_MAX);
  EXPECT_FALSE(ib.LoadFromStream(nullptr, true));
}

TEST(MatrixStream, BadStreamsLeaveTheMatrixAsItWas) {
  struct Case {
    const char* What;
    std::string Bytes;
    int Events;
  } cases[] = {
      {"fewer than four bounds", Raw<double>({1, 1, 1}), 0},
      {"bound that is no integer", Raw<double>({1, 1, 1, std::nan("")}), 0},
      {"negative bound", Raw<double>({1, 1, -1, 1, 5}), 0},
      {"more cells than the cap", Raw<double>({1, 1, 1, 2e9, 5}), 0},
      {"block longer than the stream", Raw<double>({1, 1, 1, 2, 5}), 1},
      {"too small without adjusting", Raw<double>({1, 4, 1, 1, 1, 2, 3, 4}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TMemoryStream s;
    testsupport::Load(s, c.Bytes);
    TMatrix m(nullptr);
    m.Resize(2, 2);
    m.Fill(7);
    ChangeCounter changes(m);
    EXPECT_FALSE(m.LoadFromStream(&s, std::string(c.What) != "too small without adjusting"));
    EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>(2, {7, 7})));
    EXPECT_EQ(changes.Take(), c.Events);
  }
  // Bounds are rounded halves to even.
  TMemoryStream s;
  testsupport::Load(s, Raw<double>({0.5, 1.4, 1, 1, 3, 8}));  // rows 0..1: the cell of row 0 is dropped
  TMatrix m(nullptr);
  ASSERT_TRUE(m.LoadFromStream(&s, true));
  EXPECT_EQ(Cells(m), (std::vector<std::vector<double>>{{8}}));
}

TEST(SparseFile, ElementsRoundTripThroughTheSixLineFile) {
  TempDir dir;
  std::unique_ptr<TIntMatrix> sp(TIntMatrix::CreateSparse(nullptr, 4));
  sp->SetVal(2, 7, 4);
  sp->SetVal(5, 3, -1);
  ASSERT_TRUE(sp->StoreSparseMat(dir.File("s.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("s.txt")),
            "KRD_sparse_matrix\r\n"
            "     2     // number of elements in sparse matrix\r\n"
            "     2      5   // lowest and highest column\r\n"
            "     3      7   // lowest and highest row\r\n"
            "[2,7]=4\r\n"
            "[5,3]=-1\r\n");
  std::unique_ptr<TIntMatrix> back(TIntMatrix::CreateSparse(nullptr, 1));
  ASSERT_TRUE(back->LoadSparseMat(dir.File("s.txt")));
  ASSERT_EQ(back->SparseNumElem(), 2);
  EXPECT_EQ(back->GetVal(2, 7), 4);
  EXPECT_EQ(back->GetVal(5, 3), -1);

  // A dense matrix keeps the elements within its counts.
  TIntMatrix dense(nullptr);
  dense.Resize(4, 8);
  ASSERT_TRUE(dense.LoadSparseMat(dir.File("s.txt")));
  EXPECT_EQ(dense.GetVal(2, 7), 4);
  EXPECT_FALSE(dense.IsSparse());

  std::unique_ptr<TIntMatrix> none(TIntMatrix::CreateSparse(nullptr, 1));
  ASSERT_TRUE(none->StoreSparseMat(dir.File("e.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("e.txt")),
            "KRD_sparse_matrix\r\n"
            "     0     // number of elements in sparse matrix\r\n"
            "2147483647      1   // lowest and highest column\r\n"
            "2147483647      1   // lowest and highest row\r\n");
  EXPECT_TRUE(back->LoadSparseMat(dir.File("e.txt")));
  EXPECT_EQ(back->SparseNumElem(), 2);

  EXPECT_FALSE(dense.StoreSparseMat(dir.File("d.txt")));
  EXPECT_EQ(ReadAllBytes(dir.File("d.txt")), "this matrix is not a sparse matrix\r\n");
  EXPECT_FALSE(sp->StoreSparseMat(dir.File("no/s.txt")));
}

TEST(SparseFile, BadFilesStoreNothing) {
  const std::string head = "krd_SPARSE_matrix\r\n     3     // count\r\n 1 1\r\n 1 1\r\n";
  struct Case {
    const char* What;
    std::string Text;
  } cases[] = {
      {"missing file", ""},
      {"no keyword", "sparse\r\n     1\r\n 1 1\r\n 1 1\r\n[1,1]=1\r\n"},
      {"no count", "KRD_sparse_matrix\r\n"},
      {"negative count", "KRD_sparse_matrix\r\n    -1\r\n"},
      {"fewer elements than counted", head + "[1,1]=1\r\n[2,2]=2\r\n"},
      {"more elements than counted", head + "[1,1]=1\r\n[2,2]=2\r\n[3,3]=3\r\n[4,4]=4\r\n"},
      {"line without =", head + "[1,1]=1\r\n[2,2]2\r\n[3,3]=3\r\n"},
      {"value that is no number", head + "[1,1]=1\r\n[2,2]=x\r\n[3,3]=3\r\n"},
      {"index beyond the Integer range", head + "[1,1]=1\r\n[2,9999999999]=2\r\n[3,3]=3\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string name = dir.File(c.Text.empty() ? "none.txt" : "bad.txt");
    if (!c.Text.empty()) WriteAllBytes(name, c.Text);
    std::unique_ptr<TIntMatrix> sp(TIntMatrix::CreateSparse(nullptr, 1));
    sp->SetVal(1, 1, 5);
    EXPECT_FALSE(sp->LoadSparseMat(name));
    EXPECT_EQ(sp->SparseNumElem(), 1);
    EXPECT_EQ(sp->GetVal(1, 1), 5);
  }
}

}  // namespace
