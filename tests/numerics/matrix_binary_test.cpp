#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/io/replace_file.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/support/mat4d_pattern.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FillPattern;
using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

constexpr std::size_t kRec = 4096;

template <class T>
void PutRaw(std::string& Bytes, std::size_t Offset, T Value) {
  std::memcpy(Bytes.data() + Offset, &Value, sizeof(T));
}

std::string HeaderRecord(Integer X, Integer Y, Integer Z, Integer T, const std::string& Id) {
  std::string r(kRec, '\0');
  PutRaw(r, 0, X);
  PutRaw(r, 4, Y);
  PutRaw(r, 8, Z);
  PutRaw(r, 12, T);
  r[16] = static_cast<char>(Id.size());
  r.replace(17, Id.size(), Id);
  return r;
}

// Data records holding Values from the start, the rest of the last record as the writers leave it: the
// values at the same positions of the record before it, or zeros.
template <class T>
std::string DataRecords(const std::vector<T>& Values) {
  const std::size_t per = kRec / sizeof(T);
  const std::size_t records = std::max<std::size_t>(1, (Values.size() + per - 1) / per);
  std::string r(records * kRec, '\0');
  for (std::size_t k = 0; k < records * per; ++k) {
    if (k < Values.size()) PutRaw(r, k * sizeof(T), Values[k]);
    else if (k >= per) PutRaw(r, k * sizeof(T), Values[k - per]);
  }
  return r;
}

// The cells in file order (column fastest, time slot outermost) of slots First..Last.
std::vector<double> FileOrder(const TMat4D& m, Integer First, Integer Last) {
  std::vector<double> v;
  for (Integer t = First; t <= Last; ++t)
    for (Integer z = 1; z <= m.NrOfLayers(); ++z)
      for (Integer y = 1; y <= m.NrOfRows(); ++y)
        for (Integer x = 1; x <= m.NrOfColumns(); ++x) v.push_back(m.GetVal(x, y, z, t));
  return v;
}

std::string ErrorOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

TEST(BinaryMatrixFile, TMatrixFileHoldsHeaderAndCellsColumnByColumn) {
  TempDir dir;
  TMatrix m(nullptr);
  m.Resize(2, 3);
  for (Integer c = 1; c <= 2; ++c)
    for (Integer r = 1; r <= 3; ++r) m.SetVal(c, r, 10.0 * c + r + 0.5);
  m.SetDataID("abc");
  m.SaveBinary(dir.File("m.bin"));
  EXPECT_EQ(ReadAllBytes(dir.File("m.bin")),
            HeaderRecord(2, 3, 0, 0, "abc") + DataRecords<double>({11.5, 12.5, 13.5, 21.5, 22.5, 23.5}));
}

TEST(BinaryMatrixFile, CubeFileEndsWithTheTailOfThePreviousRecord) {
  // 600 values: a full record, then 88 values followed by positions 89..512 of the first data record.
  TempDir dir;
  TMat4D m(nullptr);
  m.Resize(10, 10, 6, 1);
  FillPattern(m);
  m.SetDataID("cube");
  m.SaveBinary(dir.File("c.cube"), 0, 0);
  const std::string bytes = ReadAllBytes(dir.File("c.cube"));
  ASSERT_EQ(bytes.size(), 3 * kRec);
  EXPECT_EQ(bytes, HeaderRecord(10, 10, 6, 1, "cube") + DataRecords(FileOrder(m, 1, 1)));
  EXPECT_EQ(bytes.substr(2 * kRec + 88 * 8), bytes.substr(kRec + 88 * 8, kRec - 88 * 8));
}

TEST(BinaryMatrixFile, MaskFileOfDenseAndSparseMatrixAreTheSame) {
  TempDir dir;
  TIntMatrix dense(nullptr);
  dense.Resize(3, 2);
  dense.SetVal(1, 2, -7);
  dense.SetVal(3, 1, 5);
  dense.SetDataID("mask");
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 4));
  sparse->SetVal(1, 2, -7);
  sparse->SetVal(3, 1, 5);
  sparse->SetDataID("mask");
  dense.SaveBinary(dir.File("d.imsk"));
  sparse->SaveBinary(dir.File("s.imsk"));
  const std::string expected = HeaderRecord(3, 2, 0, 0, "mask") + DataRecords<Integer>({0, -7, 0, 0, 5, 0});
  EXPECT_EQ(ReadAllBytes(dir.File("d.imsk")), expected);
  EXPECT_EQ(ReadAllBytes(dir.File("s.imsk")), expected);
}

TEST(BinaryMatrixFile, DataIdIsCutTo255BytesAndEmptyMatrixGetsOneZeroRecord) {
  TempDir dir;
  TMatrix m(nullptr);
  m.Resize(0, 4);
  m.SetDataID(std::string(300, 'x'));
  m.SaveBinary(dir.File("e.bin"));
  EXPECT_EQ(ReadAllBytes(dir.File("e.bin")), HeaderRecord(0, 4, 0, 0, std::string(255, 'x')) + std::string(kRec, '\0'));
  TMatrix back(nullptr);
  back.LoadBinary(dir.File("e.bin"));
  EXPECT_EQ(back.NrOfColumns(), 0);
  EXPECT_EQ(back.NrOfRows(), 4);
  EXPECT_EQ(back.DataID(), std::string(255, 'x'));
}

TEST(BinaryMatrixFile, TwoDimensionalMatricesComeBackWhole) {
  TempDir dir;
  TMatrix m(nullptr);
  m.Resize(7, 300);  // 2100 values: five records, the last partial
  for (Integer c = 1; c <= 7; ++c)
    for (Integer r = 1; r <= 300; ++r) m.SetVal(c, r, c * 0.25 - r);
  m.SetDataID("spectra");
  m.SaveBinary(dir.File("m.bin"));
  TMatrix back(nullptr);
  int changes = 0;
  back.OnChange = [&](TObject*) { ++changes; };
  back.LoadBinary(dir.File("m.bin"));
  EXPECT_EQ(back.NrOfColumns(), 7);
  EXPECT_EQ(back.NrOfRows(), 300);
  EXPECT_EQ(back.DataID(), "spectra");
  EXPECT_EQ(back.CRCofData(), m.CRCofData());
  EXPECT_EQ(changes, 1 + 2100);  // the resize, then every cell

  TIntMatrix mask(nullptr);
  mask.Resize(40, 30);  // 1200 values: two records
  for (Integer c = 1; c <= 40; ++c)
    for (Integer r = 1; r <= 30; ++r) mask.SetVal(c, r, c * r - 100);
  mask.SaveBinary(dir.File("m.imsk"));
  TIntMatrix dense(nullptr);
  dense.LoadBinary(dir.File("m.imsk"));
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 10));
  sparse->LoadBinary(dir.File("m.imsk"));
  EXPECT_EQ(dense.CRCofData(), mask.CRCofData());
  EXPECT_EQ(sparse->CRCofData(), mask.CRCofData());
  EXPECT_EQ(sparse->SparseNumElem(), 1200);  // zeros included
}

TEST(BinaryMatrixFile, HeaderReadersTellTheKindOfFile) {
  TempDir dir;
  TMat4D cube(nullptr);
  cube.Resize(3, 4, 5, 2);
  cube.SetDataID("c");
  cube.SaveBinary(dir.File("c.cube"), 0, 0);
  TMatrix m(nullptr);
  Integer cols = 0, rows = 0, layers = 0, slots = 0;
  std::string id;
  EXPECT_FALSE(m.ReadBinaryHeader(dir.File("c.cube"), cols, rows, id));
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(id, "c");
  EXPECT_TRUE(cube.ReadBinaryHeader(dir.File("c.cube"), cols, rows, layers, slots, id));
  EXPECT_EQ(layers, 5);
  EXPECT_EQ(slots, 2);
  EXPECT_EQ(ErrorOf([&] { m.LoadBinary(dir.File("c.cube")); }),
            "Component \"\": binary matrix data has wrong format");
  m.SaveBinary(dir.File("m.bin"));
  EXPECT_FALSE(cube.ReadBinaryHeader(dir.File("m.bin"), cols, rows, layers, slots, id));
  EXPECT_EQ(layers, 0);
}

TEST(BinaryMatrixFile, TimeSlotRangesOfSavingAndLoading) {
  TempDir dir;
  TMat4D m(nullptr);
  m.Resize(3, 2, 4, 4);
  FillPattern(m);
  m.SetName("Cube");
  struct Case {
    Integer Start, End, First, Last;
  };
  for (const Case c : {Case{0, 0, 1, 4}, {2, 0, 1, 4}, {0, 3, 1, 4}, {2, 3, 2, 3}, {3, 9, 3, 4}, {4, 4, 4, 4}}) {
    SCOPED_TRACE(testing::Message() << c.Start << ".." << c.End);
    m.SaveBinary(dir.File("s.cube"), c.Start, c.End);
    EXPECT_EQ(ReadAllBytes(dir.File("s.cube")),
              HeaderRecord(3, 2, 4, c.Last - c.First + 1, "") + DataRecords(FileOrder(m, c.First, c.Last)));
  }
  m.SaveBinary(dir.File("all.cube"), 0, 0);
  for (const Case c : {Case{0, 0, 1, 4}, {2, 3, 2, 3}, {4, 0, 1, 4}, {4, 7, 4, 4}}) {
    SCOPED_TRACE(testing::Message() << c.Start << ".." << c.End);
    TMat4D back(nullptr);
    back.LoadBinary(dir.File("all.cube"), c.Start, c.End);
    EXPECT_EQ(back.NrOfTimeSlots(), c.Last - c.First + 1);
    EXPECT_EQ(FileOrder(back, 1, back.NrOfTimeSlots()), FileOrder(m, c.First, c.Last));
  }
  struct Range {
    Integer Start, End;
  };
  for (const Range r : {Range{5, 9}, {5, 0}}) {
    EXPECT_EQ(ErrorOf([&] { m.SaveBinary(dir.File("new.cube"), r.Start, r.End); }),
              "Component \"Cube\": specified time slot beyond data range");
    EXPECT_EQ(ErrorOf([&] { m.LoadBinary(dir.File("all.cube"), r.Start, r.End); }),
              "Component \"Cube\": specified time slot beyond data range");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.cube")));
  EXPECT_EQ(ErrorOf([&] { m.SaveBinary(dir.File("new.cube"), 3, 2); }),
            "Component \"Cube\": specified time slot range is empty");
  EXPECT_EQ(ErrorOf([&] { m.AppendToBinaryFile(dir.File("all.cube"), 3, 2); }),
            "Component \"Cube\": specified time slot range is empty");
  EXPECT_EQ(ErrorOf([&] { m.LoadBinary(dir.File("all.cube"), 3, 2); }),
            "Component \"Cube\": specified time slot range is empty");
}

TEST(BinaryMatrixFile, AppendedSlotsGiveTheFileOfOneSave) {
  TempDir dir;
  struct Case {
    Integer X, Y, Z;
  };
  // 600 values per slot: the append continues a partial record; 512: it starts a new record.
  for (const Case c : {Case{10, 10, 6}, {8, 8, 8}}) {
    SCOPED_TRACE(c.X * c.Y * c.Z);
    TMat4D m(nullptr);
    m.Resize(c.X, c.Y, c.Z, 3);
    FillPattern(m);
    m.SaveBinary(dir.File("whole.cube"), 0, 0);
    m.SaveBinary(dir.File("grown.cube"), 1, 1);
    m.AppendToBinaryFile(dir.File("grown.cube"), 2, 3);
    EXPECT_EQ(ReadAllBytes(dir.File("grown.cube")), ReadAllBytes(dir.File("whole.cube")));
  }
  TMat4D other(nullptr);
  other.Resize(8, 8, 7, 1);
  EXPECT_EQ(ErrorOf([&] { other.AppendToBinaryFile(dir.File("grown.cube"), 0, 0); }),
            "Component \"\": X,Y,Z of matrices do not match");
}

TEST(BinaryMatrixFile, LayersComeFromTheirPlaceInTheFile) {
  TempDir dir;
  TMat4D m(nullptr);
  m.Resize(5, 3, 4, 2);
  FillPattern(m);
  m.SaveBinary(dir.File("c.cube"), 0, 0);

  TMat4D into(nullptr);
  into.Resize(5, 3, 4, 2);
  into.ReadLayer(dir.File("c.cube"), 2, 1);
  TDouble2DArray data;
  into.ReadLayer(dir.File("c.cube"), 3, 2, data);
  ASSERT_EQ(data.size(), 5u);
  for (Integer x = 1; x <= 5; ++x) {
    ASSERT_EQ(data[x - 1].size(), 3u);
    for (Integer y = 1; y <= 3; ++y) {
      EXPECT_EQ(into.GetVal(x, y, 2, 1), m.GetVal(x, y, 2, 1));
      EXPECT_EQ(into.GetVal(x, y, 1, 1), 0);
      EXPECT_EQ(data[x - 1][y - 1], m.GetVal(x, y, 3, 2));
    }
  }
  // A matrix smaller than the file takes the cells it holds and no more.
  TMat4D small(nullptr);
  small.Resize(2, 2, 3, 1);
  small.ReadLayer(dir.File("c.cube"), 3, 2);
  small.ReadLayer(dir.File("c.cube"), 3, 1);
  EXPECT_EQ(small.GetVal(2, 2, 3, 1), m.GetVal(2, 2, 3, 1));
  struct Refusal {
    Integer Layer, Slot;
    const char* Reason;
  };
  for (const Refusal r : {Refusal{5, 1, "specified layer beyond data range"},
                          {4, 1, "specified layer beyond data range"},
                          {0, 1, "specified layer beyond data range"},
                          {1, 3, "specified time slot beyond data range"},
                          {1, 0, "specified time slot beyond data range"}}) {
    SCOPED_TRACE(testing::Message() << r.Layer << "/" << r.Slot);
    EXPECT_EQ(ErrorOf([&] { small.ReadLayer(dir.File("c.cube"), r.Layer, r.Slot); }),
              std::string("Component \"\": ") + r.Reason);
  }
  EXPECT_NO_THROW(small.ReadLayer(dir.File("c.cube"), 4, 1, data));  // checked against the file only
}

TEST(BinaryMatrixFile, ReadBinaryHandsOutEveryValueAndKeepsTheMatrix) {
  TempDir dir;
  TMat4D m(nullptr);
  m.Resize(3, 2, 2, 3);
  FillPattern(m);
  m.SaveBinary(dir.File("c.cube"), 0, 0);
  TMat4D reader(nullptr);
  std::vector<double> seen;
  reader.OnReadElement = [&](TObject* Sender, Integer x, Integer y, Integer z, Integer t, double v) {
    EXPECT_EQ(Sender, &reader);
    EXPECT_EQ(v, m.GetVal(x, y, z, t + 1));
    seen.push_back(v);
  };
  reader.ReadBinary(dir.File("c.cube"), 2, 3);
  EXPECT_EQ(seen, FileOrder(m, 2, 3));
  EXPECT_EQ(reader.NrOfColumns(), 1);
}

TEST(BinaryMatrixFile, ProgressFiresAboutOneHundredTimesEndingAt100) {
  TempDir dir;
  struct Case {
    Integer Cols, Layers;
    std::size_t Events;
  };
  for (const Case c : {Case{50, 1, 50}, {100, 100, 100}, {7, 1, 7}}) {
    SCOPED_TRACE(c.Cols * c.Layers);
    TMat4D m(nullptr);
    m.Resize(c.Cols, 1, c.Layers, 1);
    std::vector<Integer> save, load, crc;
    m.OnPercentDone = [&](TObject*, Integer p) { save.push_back(p); };
    m.SaveBinary(dir.File("p.cube"), 0, 0);
    m.OnPercentDone = [&](TObject*, Integer p) { load.push_back(p); };
    m.LoadBinary(dir.File("p.cube"), 0, 0);
    EXPECT_EQ(save.size(), c.Events);
    EXPECT_EQ(save.back(), 100);
    EXPECT_EQ(load, save);
    m.OnPercentDone = [&](TObject* Sender, Integer p) {
      EXPECT_EQ(Sender, &m);
      crc.push_back(p);
    };
    std::as_const(m).CRCofData();  // per pixel; a reading member, so the checksum of a const cube reports too
    EXPECT_EQ(crc.size(), std::min<std::size_t>(c.Cols, 100));
  }
  // 8 values: every one counts, 12.5 rounds to 12 and 37.5 to 38.
  TIntMatrix mask(nullptr);
  mask.Resize(2, 4);
  std::vector<Integer> p;
  mask.OnPercentDone = [&](TObject*, Integer v) { p.push_back(v); };
  mask.SaveBinary(dir.File("p.imsk"));
  EXPECT_EQ(p, (std::vector<Integer>{12, 25, 38, 50, 62, 75, 88, 100}));
}

TEST(BinaryMatrixFile, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  TMat4D m(nullptr);
  m.Resize(40, 40, 2, 1);
  m.SaveBinary(dir.File("c.cube"), 0, 0);
  const std::string before = ReadAllBytes(dir.File("c.cube"));
  m.Fill(3);
  m.OnPercentDone = [](TObject*, Integer p) {
    if (p == 50) throw EKRDError("stopped");
  };
  EXPECT_EQ(ErrorOf([&] { m.SaveBinary(dir.File("c.cube"), 0, 0); }), "stopped");
  EXPECT_EQ(ReadAllBytes(dir.File("c.cube")), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);
}

// Bad files: each loader raises and leaves its matrix as it was.
TEST(BinaryMatrixFile, BadFilesRaiseAndLeaveTheMatrix) {
  TempDir dir;
  const std::string zeros(kRec, '\0');
  struct Case {
    const char* What;
    std::string Bytes;
    std::string MatrixError;  // TMatrix.LoadBinary
    std::string CubeError;    // TMat4D.LoadBinary
  };
  const std::string wrong = "Component \"\": binary matrix data has wrong format";
  const std::string shortFile = "Read beyond end of file (I/O error 100)";
  const std::string shortCube = "Component \"\": binary matrix file is shorter than its header announces";
  const std::vector<Case> cases = {
      {"empty file", "", shortFile, shortFile},
      {"half a header", HeaderRecord(2, 2, 1, 1, "").substr(0, 100), shortFile, shortFile},
      {"header only", HeaderRecord(2, 2, 0, 0, ""), shortFile, wrong},
      {"cube header only", HeaderRecord(2, 2, 1, 1, ""), wrong, shortCube},
      {"fewer records than announced", HeaderRecord(60, 60, 0, 0, "") + zeros + zeros, shortFile, wrong},
      {"cube with fewer records", HeaderRecord(60, 60, 1, 1, "") + zeros + zeros, wrong, shortCube},
      {"negative columns", HeaderRecord(-2, 2, 0, 0, "") + zeros, wrong, wrong},
      {"zero layers", HeaderRecord(2, 2, 0, 3, "") + zeros, wrong, wrong},
      {"negative time slots", HeaderRecord(2, 2, 2, -1, "") + zeros, wrong, wrong},
      {"product beyond 64 bits", HeaderRecord(INT_MAX, INT_MAX, INT_MAX, INT_MAX, "") + zeros, wrong, wrong},
      {"huge sizes in a small file", HeaderRecord(INT_MAX, INT_MAX, 0, 0, "") + zeros, shortFile, wrong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteAllBytes(dir.File("bad"), c.Bytes);
    TMatrix m(nullptr);
    m.Resize(2, 1);
    m.SetVal(2, 1, 9);
    m.SetDataID("kept");
    EXPECT_EQ(ErrorOf([&] { m.LoadBinary(dir.File("bad")); }).substr(0, c.MatrixError.size()), c.MatrixError);
    EXPECT_EQ(m.NrOfColumns(), 2);
    EXPECT_EQ(m.GetVal(2, 1), 9);
    EXPECT_EQ(m.DataID(), "kept");
    TIntMatrix im(nullptr);
    EXPECT_EQ(ErrorOf([&] { im.LoadBinary(dir.File("bad")); }).substr(0, c.MatrixError.size()), c.MatrixError);
    TMat4D cube(nullptr);
    cube.Resize(2, 1, 1, 1);
    cube.SetVal(2, 1, 1, 1, 9);
    EXPECT_EQ(ErrorOf([&] { cube.LoadBinary(dir.File("bad"), 0, 0); }).substr(0, c.CubeError.size()), c.CubeError);
    EXPECT_EQ(cube.NrOfColumns(), 2);
    EXPECT_EQ(cube.GetVal(2, 1, 1, 1), 9);
  }
  // The other cube readers report a short file as the platform's error.
  WriteAllBytes(dir.File("bad"), HeaderRecord(40, 40, 1, 1, "") + zeros);
  TMat4D cube(nullptr);
  TDouble2DArray data{{1.0}};
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { cube.ReadBinary(dir.File("bad"), 0, 0); }, [&] { cube.ReadLayer(dir.File("bad"), 1, 1); },
           [&] { cube.ReadLayer(dir.File("bad"), 1, 1, data); }})
    EXPECT_EQ(ErrorOf(read).substr(0, shortFile.size()), shortFile);
  EXPECT_EQ(data, TDouble2DArray{{1.0}});
  cube.Resize(40, 40, 1, 1);
  EXPECT_EQ(ErrorOf([&] { cube.AppendToBinaryFile(dir.File("bad"), 0, 0); }).substr(0, shortFile.size()), shortFile);
  EXPECT_EQ(ReadAllBytes(dir.File("bad")).size(), 2 * kRec);
}

TEST(BinaryMatrixFile, MissingFileRaisesTheSystemsError) {
  TempDir dir;
  TMat4D cube(nullptr);
  try {
    cube.LoadBinary(dir.File("none.cube"), 0, 0);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
  }
}

// A writer of several files hands the matrices its own temporary files: each is written where it is, the same bytes
// as a save by name, and nothing else is created, renamed or put under the target's name until the caller commits.
TEST(BinaryMatrixFile, SavingIntoATemporaryFileWritesItInPlace) {
  TempDir dir;
  TMat4D cube(nullptr);
  cube.Resize(4, 3, 5, 2);
  FillPattern(cube);
  TIntMatrix mask(nullptr);
  mask.Resize(4, 3);
  mask.SetVal(2, 3, 9);
  cube.SaveBinary(dir.File("ref.cube"), 0, 0);
  mask.SaveBinary(dir.File("ref.imsk"));
  detail::TReplacementFile cubeFile(dir.File("c.cube")), maskFile(dir.File("c.imsk"));
  ASSERT_EQ(cubeFile.CreateEmpty(), 0);
  ASSERT_EQ(maskFile.CreateEmpty(), 0);
  struct stat before {};
  ASSERT_EQ(stat(cubeFile.Name().c_str(), &before), 0);
  cube.SaveBinary(cubeFile, 0, 0);
  mask.SaveBinary(maskFile);
  struct stat after {};
  ASSERT_EQ(stat(cubeFile.Name().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 4);
  EXPECT_EQ(ReadAllBytes(cubeFile.Name()), ReadAllBytes(dir.File("ref.cube")));
  EXPECT_EQ(ReadAllBytes(maskFile.Name()), ReadAllBytes(dir.File("ref.imsk")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("c.cube")));
  ASSERT_EQ(cubeFile.Commit(), 0);
  EXPECT_EQ(ReadAllBytes(dir.File("c.cube")), ReadAllBytes(dir.File("ref.cube")));
}

}  // namespace
