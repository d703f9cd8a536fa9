#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_values.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

using testsupport::Set;
using testsupport::Values;

std::string DoubleBytes(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) s.append(reinterpret_cast<const char*>(&v), 8);
  return s;
}

TEST(VectorStream, RecordHoldsTheValidatedRangeAndRoundTrips) {
  TVector v(nullptr);
  Set(v, {1.5, -2.0, 3.25});
  TMemoryStream* stream = nullptr;
  v.SaveToStream(stream, 3, 2);
  std::unique_ptr<TMemoryStream> owned(stream);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(testsupport::BytesOf(*stream), DoubleBytes({2, 3, -2.0, 3.25}));
  stream->SetPosition(0);
  TVector w(nullptr);
  ChangeCounter changes(w);
  EXPECT_TRUE(w.LoadFromStream(stream, true));
  EXPECT_EQ(Values(w), (std::vector<double>{0, -2.0, 3.25}));  // size = high index
  EXPECT_GE(changes.Take(), 1);

  TIntVector iv(nullptr);
  Set(iv, {7, INT_MIN});
  TMemoryStream m;
  iv.SaveToStream(m, 0, 0);
  EXPECT_EQ(m.Size(), 16);
  m.SetPosition(0);
  TIntVector iw(nullptr);
  EXPECT_TRUE(iw.LoadFromStream(&m, true));
  EXPECT_EQ(Values(iw), Values(iv));
}

TEST(VectorStream, ShortVectorReadsNoValueButFiresChange) {
  TMemoryStream m;
  testsupport::Load(m, DoubleBytes({1, 3, 7, 8, 9}));
  TVector v(nullptr);
  ChangeCounter changes(v);
  EXPECT_FALSE(v.LoadFromStream(&m, false));
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(m.Position(), 16);
  EXPECT_EQ(v.GetVal(1), 0);
}

TEST(VectorStream, BadRecordsLeaveTheVectorAlone) {
  struct Case {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty", ""},
      {"high index cut", DoubleBytes({1}).substr(0, 8) + "abc"},
      {"values cut", DoubleBytes({1, 3, 7, 8}) + "xyz"},
      {"index NaN", DoubleBytes({NAN, 2, 1, 2})},
      {"index beyond Integer", DoubleBytes({1, 3e9, 1})},
      {"index infinite", DoubleBytes({-INFINITY, 2, 1, 2})},
      {"huge range announced", DoubleBytes({-2147483000.0, 2, 1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream m;
    testsupport::Load(m, c.Bytes);
    TVector v(nullptr);
    Set(v, {5.0, 6.0});
    ChangeCounter changes(v);
    EXPECT_FALSE(v.LoadFromStream(&m, true));
    EXPECT_EQ(Values(v), (std::vector<double>{5, 6}));
    EXPECT_EQ(changes.Take(), 0);
  }
  TVector v(nullptr);
  EXPECT_FALSE(v.LoadFromStream(nullptr, true));
}

TEST(VectorTextFile, StoreOnFileFormatsByPrecision) {
  testsupport::TempDir dir;
  TVector v(nullptr);
  Set(v, {1.5, -2.0});
  const std::string name = dir.File("v.txt");
  ASSERT_TRUE(v.StoreOnFile(1, 2, 3, name));
  EXPECT_EQ(ReadAllBytes(name), "1 2\r\n1.500\r\n-2.000\r\n");
  ASSERT_TRUE(v.StoreOnFile(2, 1, -1, name));
  EXPECT_EQ(ReadAllBytes(name), "1 2\r\n 1.5000E+0000\r\n-2.0000E+0000\r\n");
  ASSERT_TRUE(v.StoreOnFile(1, 1, -7, name));
  EXPECT_EQ(ReadAllBytes(name), "1 1\r\n 1.50000000000000000E+0000\r\n");
  ASSERT_TRUE(v.StoreOnFile(0, 0, 2, name));
  EXPECT_EQ(ReadAllBytes(name), "1 0\r\n");
  Set(v, {NAN});
  ASSERT_TRUE(v.StoreOnFile(1, 1, -1, name));
  EXPECT_EQ(ReadAllBytes(name), "1 1\r\n          Nan\r\n");
  TIntVector iv(nullptr);
  Set(iv, {-3, 12});
  ASSERT_TRUE(iv.StoreOnFile(-5, 9, name));
  EXPECT_EQ(ReadAllBytes(name), "1 2\r\n-3\r\n12\r\n");
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(name).parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(VectorTextFile, StoreOnFileReportsAFileThatCannotBeWritten) {
  testsupport::TempDir dir;
  TVector v(nullptr);
  EXPECT_FALSE(v.StoreOnFile(1, 1, 2, dir.File("missing/v.txt")));
  std::filesystem::create_directory(dir.File("d"));
  EXPECT_FALSE(v.StoreOnFile(1, 1, 2, dir.File("d")));
}

TEST(VectorTextFile, HeaderFileRoundTrips) {
  testsupport::TempDir dir;
  const std::string name = dir.File("v.txt");
  TVector v(nullptr);
  Set(v, {0.125, -1e-5, 12345.5});
  ASSERT_TRUE(v.StoreOnFile(1, 3, -2, name));
  TVector w(nullptr);
  ASSERT_TRUE(w.LoadFromFile(name, true));
  EXPECT_EQ(Values(w), Values(v));
  WriteAllBytes(name, "2 3  4.5\n\t-1e2 ");
  ChangeCounter changes(w);
  ASSERT_TRUE(w.LoadFromFile(name, false, false));
  EXPECT_EQ(Values(w), (std::vector<double>{0.125, 4.5, -100}));
  EXPECT_GE(changes.Take(), 1);
  WriteAllBytes(name, "1 2\r\n2.5\r\n3.5\r\n");
  TIntVector iv(nullptr);
  ASSERT_TRUE(iv.LoadFromFile(name, true));
  EXPECT_EQ(Values(iv), (std::vector<Integer>{2, 4}));  // halves to even
}

TEST(VectorTextFile, BadFilesLeaveTheVectorAlone) {
  struct Case {
    const char* Name;
    const char* Text;
    bool Integer;
  } cases[] = {
      {"empty", "", false},
      {"header only", "1 2\r\n", false},
      {"fewer values than announced", "1 5\r\n1\r\n2\r\n3\r\n", false},
      {"header not integers", "1.0 2\r\n1\r\n2\r\n", false},
      {"one header number", "3", false},
      {"value no number", "1 2\r\n1\r\nabc\r\n", false},
      {"decimal comma", "1 2\r\n1\r\n2,5\r\n", false},
      {"integer value beyond the range", "1 2\r\n1\r\n3e9\r\n", true},
      {"integer value NaN text", "1 2\r\n1\r\nnan\r\n", true},
      {"huge range", "-2147483000 2\r\n1 2 3\r\n", true},
  };
  testsupport::TempDir dir;
  const std::string name = dir.File("bad.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAllBytes(name, c.Text);
    if (c.Integer) {
      TIntVector v(nullptr);
      Set(v, {5, 6});
      ChangeCounter changes(v);
      EXPECT_FALSE(v.LoadFromFile(name, true));
      EXPECT_EQ(Values(v), (std::vector<Integer>{5, 6}));
      EXPECT_EQ(changes.Take(), 0);
    } else {
      TVector v(nullptr);
      Set(v, {5.0, 6.0});
      ChangeCounter changes(v);
      EXPECT_FALSE(v.LoadFromFile(name, true));
      EXPECT_EQ(Values(v), (std::vector<double>{5, 6}));
      EXPECT_EQ(changes.Take(), 0);
    }
  }
  TVector v(nullptr);
  EXPECT_FALSE(v.LoadFromFile(dir.File("none.txt"), true));
  EXPECT_FALSE(v.LoadFromFile(dir.File("none.txt"), true, true));
}

TEST(VectorTextFile, ListFormCountsLinesWithDigits) {
  testsupport::TempDir dir;
  const std::string name = dir.File("list.txt");
  WriteAllBytes(name, "1.5\r\n\r\n  -2\r\n \t\r\n3e1\r\n");
  TVector v(nullptr);
  ASSERT_TRUE(v.LoadFromFile(name, true, true));
  EXPECT_EQ(Values(v), (std::vector<double>{1.5, -2, 30}));
  // A file with a header reads the header as two values.
  WriteAllBytes(name, "1 2\r\n7\r\n8\r\n");
  ASSERT_TRUE(v.LoadFromFile(name, true, true));
  EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 7}));
  // Without adjusting, NrOfElem numbers are needed.
  v.Resize(5);
  EXPECT_FALSE(v.LoadFromFile(name, false, true));
  EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 7, 0, 0}));
  WriteAllBytes(name, "1\r\nx2\r\n");
  EXPECT_FALSE(v.LoadFromFile(name, true, true));
}

}  // namespace

namespace {

TEST(VectorChecksum, KnownStrings) {
  struct Case {
    std::vector<double> Values;
    std::string Expected;
  } cases[] = {
      {{0}, std::string() + "D202EF8D" + "D202EF8D" + "D202EF8D" + "D202EF8D" + "D202EF8D" + "D202EF8D" +
                "D202EF8D" + "D202EF8D"},
      {{1}, "D202EF8DD202EF8DD202EF8DD202EF8DD202EF8DD202EF8D6FBF1D916464C2B0"},
      {{1, 2}, "41D912FF41D912FF41D912FF41D912FF41D912FF41D912FF5565F3426FDB7953"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Values.size());
    TVector v(nullptr);
    v.Resize(static_cast<Integer>(c.Values.size()));
    for (std::size_t i = 0; i < c.Values.size(); ++i) v.SetVal(static_cast<Integer>(i + 1), c.Values[i]);
    EXPECT_EQ(v.CRCofData(), c.Expected);
  }
  TIntVector iv(nullptr);
  iv.SetVal(1, 1);
  EXPECT_EQ(iv.CRCofData(), "A505DF1BD202EF8DD202EF8DD202EF8D");
  // The same values as a matrix give the same string: it depends on the element sequence only.
  TMatrix m(nullptr);
  m.Resize(1, 2);
  m.SetVal(1, 1, 1);
  m.SetVal(1, 2, 2);
  TVector v(nullptr);
  v.Resize(2);
  v.SetVal(1, 1);
  v.SetVal(2, 2);
  EXPECT_EQ(v.CRCofData(), m.CRCofData());
}

}  // namespace
