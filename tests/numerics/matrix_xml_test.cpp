#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/file_cells.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// The 2 x 2 matrix 0 1.5 / -2 0 with DataID "Test".
void MakeSmall(TMatrix& m) {
  m.Resize(2, 2);
  m.SetVal(2, 1, 1.5);
  m.SetVal(1, 2, -2);
  m.SetDataID("Test");
}

const std::string SmallText =
    Lines({"<?xml version=\"1.0\"?>", "", "<!-- TMatrix / KRD Component Suite -->",
           "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"Test\">", "<numcols>2</numcols>",
           "<numrows>2</numrows>", "<cell ix=\"2\" iy=\"1\">1.5</cell>", "<cell ix=\"1\" iy=\"2\">-2</cell>",
           "</matrix>"});

TEST(MatrixXml, SmallMatrixWritesNineLinesByFileAndStream) {
  TempDir dir;
  TMatrix m(nullptr);
  MakeSmall(m);
  m.SaveAsXMLFile(dir.File("m.xml"), "");
  EXPECT_EQ(ReadAllBytes(dir.File("m.xml")), SmallText);

  TMemoryStream s;
  m.WriteToXMLStream(s, true, "");
  EXPECT_EQ(testsupport::BytesOf(s), SmallText);
  TMemoryStream noHeader;
  m.WriteToXMLStream(noHeader, false, "other");
  std::string expected = SmallText.substr(SmallText.find("\r\n") + 2);
  expected.replace(expected.find("Test"), 4, "other");
  EXPECT_EQ(testsupport::BytesOf(noHeader), expected);
}

TEST(MatrixXml, EachKindWritesItsRootCountsAndCellOrder) {
  TIntMatrix im(nullptr);
  im.Resize(2, 1);
  im.SetVal(1, 1, INT_MAX);
  im.SetVal(2, 1, -7);
  TMemoryStream s2;
  im.WriteToXMLStream(s2, false, "i");
  EXPECT_EQ(testsupport::BytesOf(s2),
            Lines({"", "<!-- TIntMatrix / KRD Component Suite -->",
                   "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"i\">", "<numcols>2</numcols>",
                   "<numrows>1</numrows>", "<cell ix=\"1\" iy=\"1\">2147483647</cell>",
                   "<cell ix=\"2\" iy=\"1\">-7</cell>", "</matrix>"}));

  TMat3D m3(nullptr);
  m3.Resize(2, 1, 2);
  m3.SetVal(2, 1, 1, 0.0001);
  m3.SetVal(1, 1, 2, 5e-5);
  m3.SetVal(1, 1, 1, -0.0);  // left out like 0
  TMemoryStream s3;
  m3.WriteToXMLStream(s3, false, "c");
  EXPECT_EQ(testsupport::BytesOf(s3),
            Lines({"", "<!-- TMat3D / KRD Component Suite -->",
                   "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"3\" id=\"c\">", "<numcols>2</numcols>",
                   "<numrows>1</numrows>", "<numplanes>2</numplanes>",
                   "<cell ix=\"2\" iy=\"1\" iz=\"1\">0.0001</cell>", "<cell ix=\"1\" iy=\"1\" iz=\"2\">5E-5</cell>",
                   "</matrix>"}));

  TempDir dir;
  TMat4D m4(nullptr);
  m4.Resize(1, 2, 1, 2);
  m4.SetVal(1, 2, 1, 1, 1.25e20);
  m4.SetVal(1, 1, 1, 2, 1e15);
  m4.SetVal(1, 2, 1, 2, std::numeric_limits<double>::quiet_NaN());
  m4.SetDataID("cube");
  m4.SaveAsXMLFile(dir.File("c.xml"), "");
  EXPECT_EQ(ReadAllBytes(dir.File("c.xml")),
            Lines({"<?xml version=\"1.0\"?>", "", "<!-- TMat4D / KRD Component Suite -->",
                   "<matrix sig=\"RURIRiruv\" vers=\"1.0\" dim=\"4\" id=\"cube\">", "<numcols>1</numcols>",
                   "<numrows>2</numrows>", "<numplanes>1</numplanes>", "<numtimeslots>2</numtimeslots>",
                   "<cell ix=\"1\" iy=\"2\" il=\"1\" it=\"1\">1.25E20</cell>",
                   "<cell ix=\"1\" iy=\"1\" il=\"1\" it=\"2\">1E15</cell>",
                   "<cell ix=\"1\" iy=\"2\" il=\"1\" it=\"2\">NAN</cell>", "</matrix>"}));
}

TEST(MatrixXml, SparseIntMatrixWritesLikeTheDenseOneAndReadsBackSparse) {
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 2));
  sparse->SetVal(3, 1, 4);
  sparse->SetVal(1, 2, -1);
  sparse->SetVal(2, 1, 0);  // a stored zero is left out
  TIntMatrix dense(nullptr);
  dense.Resize(3, 2);
  dense.SetVal(3, 1, 4);
  dense.SetVal(1, 2, -1);
  TMemoryStream a, b;
  sparse->WriteToXMLStream(a, false, "x");
  dense.WriteToXMLStream(b, false, "x");
  EXPECT_EQ(testsupport::BytesOf(a), testsupport::BytesOf(b));

  a.SetPosition(0);
  std::unique_ptr<TIntMatrix> back(TIntMatrix::CreateSparse(nullptr, 1));
  back->SetVal(9, 9, 5);
  ASSERT_TRUE(back->ReadFromXMLStream(a, ""));
  EXPECT_TRUE(back->IsSparse());
  EXPECT_EQ(back->NrOfColumns(), 3);
  EXPECT_EQ(back->NrOfRows(), 2);
  EXPECT_EQ(back->SparseNumElem(), 2);
  EXPECT_EQ(back->GetVal(3, 1), 4);
  EXPECT_EQ(back->GetVal(1, 2), -1);
}

TEST(MatrixXml, RoundTripsOfEachKindThroughFileAndStream) {
  TempDir dir;
  const double values[] = {1.5, -2.25e-7, 123456789012345.0, 1e300, -DBL_MAX, 4.9e-324,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  TMatrix m(nullptr);
  m.Resize(4, 2);
  for (int k = 0; k < 8; ++k) m.SetVal(k % 4 + 1, k / 4 + 1, values[k]);
  m.SaveAsXMLFile(dir.File("m.xml"), "M");
  TMatrix mb(nullptr);
  ASSERT_TRUE(mb.LoadFromXMLFile(dir.File("m.xml"), "m"));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(mb.GetVal(k % 4 + 1, k / 4 + 1), values[k]) << k;

  TMat3D m3(nullptr);
  m3.Resize(2, 3, 4);
  m3.FillRandomUniform(-10, 10);
  m3.SetVal(2, 3, 4, std::round(m3.GetVal(2, 3, 4) * 1e6) / 1e6);
  TMemoryStream s;
  m3.WriteToXMLStream(s, true, "");
  s.SetPosition(0);
  TMat3D m3b(nullptr);
  ASSERT_TRUE(m3b.ReadFromXMLStream(s, ""));
  ASSERT_EQ(m3b.NrOfLayers(), 4);
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 3; ++y)
      for (Integer z = 1; z <= 4; ++z) EXPECT_NEAR(m3b.GetVal(x, y, z), m3.GetVal(x, y, z), 1e-13);
  EXPECT_EQ(m3b.GetVal(2, 3, 4), m3.GetVal(2, 3, 4));

  TMat4D m4(nullptr);
  m4.Resize(2, 1, 3, 2);
  m4.SetVal(2, 1, 3, 2, -0.5);
  m4.SetVal(1, 1, 2, 1, std::numeric_limits<double>::quiet_NaN());
  m4.SaveAsXMLFile(dir.File("c.xml"), "");
  TMat4D m4b(nullptr);
  m4b.Resize(5, 5, 5, 5);
  m4b.Fill(7);
  ASSERT_TRUE(m4b.LoadFromXMLFile(dir.File("c.xml"), ""));
  EXPECT_EQ(m4b.CellCount(), 12);
  EXPECT_EQ(m4b.GetVal(2, 1, 3, 2), -0.5);
  EXPECT_TRUE(std::isnan(m4b.GetVal(1, 1, 2, 1)));
  EXPECT_EQ(m4b.GetVal(1, 1, 1, 1), 0);

  TIntMatrix im(nullptr);
  im.Resize(2, 2);
  im.SetVal(1, 1, INT_MIN);
  im.SetVal(2, 2, INT_MAX);
  im.SaveAsXMLFile(dir.File("i.xml"), "ints");
  TIntMatrix imb(nullptr);
  ASSERT_TRUE(imb.LoadFromXMLFile(dir.File("i.xml"), "INTS"));
  EXPECT_EQ(imb.GetVal(1, 1), INT_MIN);
  EXPECT_EQ(imb.GetVal(2, 2), INT_MAX);
  EXPECT_EQ(imb.DataID(), "ints");
}

TEST(MatrixXml, DataIdPicksTheMatrixAndBecomesLowerCase) {
  TMatrix m(nullptr);
  MakeSmall(m);
  TMemoryStream s;
  m.WriteToXMLStream(s, true, "");
  for (const char* id : {"", "TEST", "test"}) {
    SCOPED_TRACE(id);
    s.SetPosition(0);
    TMatrix r(nullptr);
    ChangeCounter changes(r);
    ASSERT_TRUE(r.ReadFromXMLStream(s, id));
    EXPECT_EQ(r.DataID(), "test");
    EXPECT_EQ(r.GetVal(2, 1), 1.5);
    EXPECT_EQ(r.GetVal(1, 2), -2);
    EXPECT_EQ(r.GetVal(1, 1), 0);
    EXPECT_EQ(changes.Take(), 1);
  }
  s.SetPosition(0);
  TMatrix r(nullptr);
  r.SetVal(1, 1, 9);
  r.SetDataID("keep");
  ChangeCounter changes(r);
  EXPECT_FALSE(r.ReadFromXMLStream(s, "other"));
  EXPECT_EQ(r.DataID(), "keep");
  EXPECT_EQ(r.GetVal(1, 1), 9);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(MatrixXml, ReaderSkipsRootsOfOtherDimensionsAndReadsMatricesInTurn) {
  TempDir dir;
  TMat3D m3(nullptr);
  m3.Resize(1, 1, 2);
  m3.SetVal(1, 1, 2, 3);
  TMatrix a(nullptr), b(nullptr);
  MakeSmall(a);
  b.Resize(1, 1);
  b.SetVal(1, 1, 8);
  TextFile f;
  AssignFile(f, dir.File("many.xml"));
  Rewrite(f);
  m3.WriteToOpenXMLFile(f, true, "cube");
  a.WriteToOpenXMLFile(f, false, "first");
  b.WriteToOpenXMLFile(f, false, "second");
  CloseFile(f);

  Reset(f);
  TMatrix r(nullptr);
  ASSERT_TRUE(r.ReadFromOpenXMLFile(f, ""));
  EXPECT_EQ(r.DataID(), "first");
  EXPECT_EQ(r.GetVal(2, 1), 1.5);
  ASSERT_TRUE(r.ReadFromOpenXMLFile(f, ""));
  EXPECT_EQ(r.DataID(), "second");
  EXPECT_EQ(r.NrOfColumns(), 1);
  EXPECT_EQ(r.GetVal(1, 1), 8);
  EXPECT_FALSE(r.ReadFromOpenXMLFile(f, ""));
  Reset(f);
  ASSERT_TRUE(r.ReadFromOpenXMLFile(f, "SECOND"));
  EXPECT_EQ(r.GetVal(1, 1), 8);
  CloseFile(f);
}

TEST(MatrixXml, FileCountsReplaceTheMatrixAndUnlistedCellsReadZero) {
  struct Case {
    const char* Body;
    Integer Cols, Rows;
  } cases[] = {
      {"<numcols>3</numcols><numrows>3</numrows><cell ix=\"3\" iy=\"3\">1</cell>", 3, 3},
      {"<numcols>4</numcols>\r\n<numrows>5</numrows>", 4, 5},
      {"<numrows>1</numrows><cell ix=\"2\" iy=\"1\">1</cell>", 2, 1},  // columns as the matrix had them
      {"<numcols>0</numcols>", 0, 2},
      {"<cell ix=\"9\" iy=\"9\">1</cell>", 2, 2},  // cells outside the counts are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    TMemoryStream s;
    testsupport::Load(s, std::string("<matrix sig=\"RURIRiruv\" dim=\"2\">\n") + c.Body + "</matrix>");
    TMatrix m(nullptr);
    m.Resize(2, 2);
    m.Fill(6);
    ASSERT_TRUE(m.ReadFromXMLStream(s, ""));
    EXPECT_EQ(m.NrOfColumns(), c.Cols);
    EXPECT_EQ(m.NrOfRows(), c.Rows);
    double sum = 0;
    for (Integer x = 1; x <= m.NrOfColumns(); ++x)
      for (Integer y = 1; y <= m.NrOfRows(); ++y) sum += m.GetVal(x, y);
    EXPECT_LE(sum, 1);
  }
}

TEST(MatrixXml, BadFilesLeaveTheMatrixAsItWas) {
  const std::string root = "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"bad\">\r\n";
  const std::string good = "<numcols>2</numcols><numrows>2</numrows><cell ix=\"1\" iy=\"1\">5</cell>";
  struct Case {
    const char* What;
    std::string Text;
  } cases[] = {
      {"no root line", "<matrix sig=\"other\" dim=\"2\">" + good + "</matrix>"},
      {"root of another dimension", "<matrix sig=\"RURIRiruv\" dim=\"3\">" + good + "</matrix>"},
      {"no end tag", root + good},
      {"unknown element", root + good + "<row>1</row></matrix>"},
      {"comma in a value", root + good + "<cell ix=\"2\" iy=\"1\">2,5</cell></matrix>"},
      {"empty value", root + good + "<cell ix=\"2\" iy=\"1\"></cell></matrix>"},
      {"missing index", root + good + "<cell ix=\"2\">1</cell></matrix>"},
      {"bad index", root + good + "<cell ix=\"2x\" iy=\"1\">1</cell></matrix>"},
      {"negative count", root + "<numcols>-1</numcols></matrix>"},
      {"count that is no number", root + "<numcols>two</numcols></matrix>"},
      {"count beyond the Integer range", root + "<numcols>4294967298</numcols></matrix>"},
      {"more cells than the cap", root + "<numcols>65536</numcols><numrows>65536</numrows></matrix>"},
      {"count after a cell", root + good + "<numcols>3</numcols></matrix>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TMemoryStream s;
    testsupport::Load(s, c.Text);
    TMatrix m(nullptr);
    m.Resize(3, 1);
    m.SetVal(3, 1, 7);
    m.SetDataID("mine");
    EXPECT_FALSE(m.ReadFromXMLStream(s, ""));
    EXPECT_EQ(m.NrOfColumns(), 3);
    EXPECT_EQ(m.NrOfRows(), 1);
    EXPECT_EQ(m.GetVal(3, 1), 7);
    EXPECT_EQ(m.DataID(), "mine");
  }
}

TEST(MatrixXml, BadFilesOfTheOtherKindsAndMissingFiles) {
  TempDir dir;
  WriteAllBytes(dir.File("planes.xml"),
                "<matrix sig=\"RURIRiruv\" dim=\"3\"><numplanes>0</numplanes></matrix>");
  WriteAllBytes(dir.File("slots.xml"),
                "<matrix sig=\"RURIRiruv\" dim=\"4\"><numtimeslots>2</numtimeslots><cell ix=\"1\" iy=\"1\" il=\"1\" "
                "it=\"2\">1</cell>");
  WriteAllBytes(dir.File("ints.xml"),
                "<matrix sig=\"RURIRiruv\" dim=\"2\"><cell ix=\"1\" iy=\"1\">1.5</cell></matrix>");
  TMat3D m3(nullptr);
  m3.Resize(2, 2, 2);
  m3.SetVal(2, 2, 2, 1);
  EXPECT_FALSE(m3.LoadFromXMLFile(dir.File("planes.xml"), ""));
  EXPECT_EQ(m3.NrOfLayers(), 2);
  EXPECT_EQ(m3.GetVal(2, 2, 2), 1);
  TMat4D m4(nullptr);
  m4.Fill(3);
  EXPECT_FALSE(m4.LoadFromXMLFile(dir.File("slots.xml"), ""));
  EXPECT_EQ(m4.CellCount(), 1);
  EXPECT_EQ(m4.GetVal(1, 1, 1, 1), 3);
  TIntMatrix im(nullptr);
  EXPECT_FALSE(im.LoadFromXMLFile(dir.File("ints.xml"), ""));
  EXPECT_EQ(im.GetVal(1, 1), 0);
  EXPECT_FALSE(im.LoadFromXMLFile(dir.File("missing.xml"), ""));
}

// A matrix of just above the cells that need no bytes (2^24 + 1 cells) gets its store only once the bytes read
// behind the root line account for its cells: the cells read before wait in a list, the one that completes the
// bytes makes the store, the ones behind it go into the store. Blanks stand for the bytes that the zero cells, left
// out, would take in a written file. Where the end tag comes before those bytes, the file is refused.
TEST(MatrixXml, AMatrixThatNeedsBytesForItsCellsKeepsTheCellsReadBeforeItsStore) {
  constexpr Integer Cols = 24929, Rows = 673;
  static_assert(Int64(Cols) * Rows == detail::XmlCellsWithoutBytes + 1);
  struct TCell {
    Integer Col, Row, Value;
  };
  const TCell before[] = {{1, 1, 11}, {Cols, Rows, 12}, {7, 300, 13}};
  const TCell makesStore = {Cols, 1, 14};
  const TCell behind[] = {{1, Rows, 15}, {100, 100, -16}};
  const auto cellLine = [](const TCell& c) {
    return "<cell ix=\"" + std::to_string(c.Col) + "\" iy=\"" + std::to_string(c.Row) + "\">" +
           std::to_string(c.Value) + "</cell>\r\n";
  };
  std::string head = "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"big\">\r\n<numcols>" +
                     std::to_string(Cols) + "</numcols>\r\n<numrows>" + std::to_string(Rows) + "</numrows>\r\n";
  for (const TCell& c : before) head += cellLine(c);
  const std::string blankLine = std::string(1022, ' ') + "\r\n";
  std::string blanks;
  while (blanks.size() < std::size_t(Cols) * Rows) blanks += blankLine;
  std::string tail = cellLine(makesStore);
  for (const TCell& c : behind) tail += cellLine(c);
  tail += "</matrix>\r\n";

  TempDir dir;
  WriteAllBytes(dir.File("big.xml"), head + blanks + tail);
  TIntMatrix m(nullptr);
  ASSERT_TRUE(m.LoadFromXMLFile(dir.File("big.xml"), ""));
  ASSERT_EQ(m.NrOfColumns(), Cols);
  ASSERT_EQ(m.NrOfRows(), Rows);
  Int64 set = 0;
  for (Integer r = 1; r <= Rows; ++r)
    for (Integer c = 1; c <= Cols; ++c) set += m.CellRef(c, r) != 0;
  EXPECT_EQ(set, 6);
  for (const TCell& c : before) EXPECT_EQ(m.GetVal(c.Col, c.Row), c.Value) << "read before the store";
  EXPECT_EQ(m.GetVal(makesStore.Col, makesStore.Row), makesStore.Value) << "the cell that makes the store";
  for (const TCell& c : behind) EXPECT_EQ(m.GetVal(c.Col, c.Row), c.Value) << "read into the store";

  // The same bytes behind the end tag: what was read does not account for the cells.
  WriteAllBytes(dir.File("short.xml"), head + tail + blanks);
  TIntMatrix kept(nullptr);
  kept.Resize(2, 1);
  kept.SetVal(2, 1, 5);
  EXPECT_FALSE(kept.LoadFromXMLFile(dir.File("short.xml"), ""));
  EXPECT_EQ(kept.NrOfColumns(), 2);
  EXPECT_EQ(kept.GetVal(2, 1), 5);
}

TEST(MatrixXml, SaveIntoAMissingFolderRaises) {
  TempDir dir;
  TMatrix m(nullptr);
  EXPECT_THROW(m.SaveAsXMLFile(dir.File("no/m.xml"), ""), EInOutError);
}

}  // namespace
