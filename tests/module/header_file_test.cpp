#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "platform/runtime/datetime.h"
#include "tests/support/temp_dir.h"

namespace {

class HeaderFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  }
  void TearDown() override { detail::SetClock({}); }

  // The meta data an import of 2 x 3 pixels with 4 layers, first x 4000 and delta x -2 leaves.
  static void FillImportExample(TMetaData& M) {
    M.ResizeContainers(2, 3, 4, 1);
    M.Clear();
    for (Integer l = 1; l <= 4; ++l) {
      M.SclCoeffs[dimL]->SetVal(1, l, -2.0);
      M.SclOffset[dimL]->SetVal(l, 4000.0);
      M.SclCoeffsInv[dimL]->SetVal(1, l, -0.5);
      M.SclOffsetInv[dimL]->SetVal(l, 2000.0);
      M.ReverseFlag[dimL]->SetBit(l, true);
      M.PropLabels[dimL]->SetString(1, l, "1/cm");
      M.LayerCType->SetVal(l, ctIRspec);
    }
    M.DFileAuthor = "Jane Roe";
    M.DFileSampleID = "S-17";
    M.DFileProtocol = "<html><body>loaded\nimported</body></html>";
    M.DataCubeCRC = "00112233";
  }

  std::string WriteHeader(const TMetaData& M, const std::string& Name, Integer nx, Integer ny, Integer nz,
                          Integer nt) {
    TMat4D cube(nullptr);
    cube.Resize(nx, ny, nz, nt);
    const std::string file = Dir.File(Name);
    WriteDataSetHeader(file, M, cube);
    return file;
  }

  testsupport::TempDir Dir;
};

TEST_F(HeaderFileTest, ImportExampleIsWrittenByteForByte) {
  TMetaData m(nullptr);
  FillImportExample(m);
  const std::string expected =
      "\\version 4\r\n"
      "\\datetime 2024-03-05 14:07:09\r\n"
      "\\sizex 2\r\n"
      "\\sizey 3\r\n"
      "\\sizel 4\r\n"
      "\\sizet 1\r\n"
      "\\description 2\r\n"
      "<html><body>loaded\r\nimported</body></html>\r\n"
      "\\author Jane Roe\r\n"
      "\\filetype 0\r\n"
      "\\tilepos -1 -1\r\n"
      "\\layertecdat 1\r\n"
      "0 0 0 0 \r\n"
      "\\sampleid S-17\r\n"
      "\\axidx East-West\r\n"
      "\\axidy North-South\r\n"
      "\\axidl Layers\r\n"
      "\\axidt Time Slots\r\n"
      "\\datacrc 00112233\r\n"
      "\\propsx 1\r\n"
      "1;2:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\propsy 1\r\n"
      "1;3:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\propsl 1\r\n"
      "1;4:irspec:-2.0000000E+00  4.0000000E+03;-5.0000000E-01  2.0000000E+03:R:1:1/cm\r\n"
      "\\propst 1\r\n"
      "1:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\maskids 0\r\n"
      "\\linkedfiles 0\r\n"
      "\\photos 0\r\n";
  EXPECT_EQ(detail::DataSetHeaderText(m, 2, 3, 4, 1), expected);
  EXPECT_EQ(testsupport::ReadAllBytes(WriteHeader(m, "run7.qrnl", 2, 3, 4, 1)), expected);
}

TEST_F(HeaderFileTest, RunsSplitWhereAPropertyChangesAndLongFormsAppear) {
  TMetaData m(nullptr);
  m.ResizeContainers(3, 1, 11, 1);
  m.Clear();
  m.SclXShift[dimX]->SetVal(2, 0.5);
  m.SclFactor[dimX]->SetVal(2, 2.0);
  m.SclCoeffs[dimX]->SetVal(3, 2, -0.25);
  m.SclCoeffsInv[dimX]->SetVal(1, 3, 1e-120);  // not compared: index 3 joins no run either way
  m.PropLabels[dimX]->SetString(1, 3, "um");
  m.LayerCType->SetVal(11, ctRaman + 256 * 3);
  m.GroupNr->SetVal(11, 2);
  for (Integer i = 1; i <= 11; ++i) m.LayerTechData->SetVal(i, i);
  std::vector<std::string> lines;
  m.GetAxProps(dimX, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::",
                       "2::CP 5.000000E-01 2.000000E+00 0.000000E+00 1.000000E+00 0.000000E+00 -2.500000E-01 "
                       "0.000000E+00 0.000000E+00 0.000000E+00; 1.0000000E+00  0.0000000E+00:N::",
                       "3:: 1.0000000E+00  0.0000000E+00;**************  0.0000000E+00:N::um"}));
  m.GetAxProps(dimL, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1;10:undefined: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N:1:",
                       "11:raman;3: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N:2:"}));
  const std::string text = detail::DataSetHeaderText(m, 3, 1, 11, 1);
  EXPECT_NE(text.find("\\layertecdat 2\r\n1 2 3 4 5 6 7 8 9 10 \r\n11 \r\n\\sampleid"), std::string::npos);
}

// One line per ten technical values, a full last line included: the count announces exactly the lines that follow.
TEST_F(HeaderFileTest, TechnicalDataTakeOneLinePerTenValues) {
  const struct {
    Integer Values;
    std::string Block;
  } cases[] = {
      {10, "\\layertecdat 1\r\n1 2 3 4 5 6 7 8 9 10 \r\n\\sampleid"},
      {20, "\\layertecdat 2\r\n1 2 3 4 5 6 7 8 9 10 \r\n11 12 13 14 15 16 17 18 19 20 \r\n\\sampleid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Values);
    TMetaData m(nullptr);
    m.ResizeContainers(1, 1, c.Values, 1);
    m.Clear();
    for (Integer i = 1; i <= c.Values; ++i) m.LayerTechData->SetVal(i, i);
    EXPECT_NE(detail::DataSetHeaderText(m, 1, 1, c.Values, 1).find(c.Block), std::string::npos);
  }
}

// The photo pixels of a calibration point are written as whole numbers, rounded to the nearest with halves to the
// even neighbour (a header read back can hold fractions); the image coordinates keep five significant digits.
TEST_F(HeaderFileTest, PhotoPixelsAreWrittenRoundedHalvesToEven) {
  TMetaData m(nullptr);
  FillImportExample(m);
  m.NumPhotos = 1;
  TPhotoInfo& p = m.Photos[1];
  p.FName = "p.png";
  p.Layer = 2;
  p.TSlot = 1;
  p.CalPoints = std::make_unique<TMatrix>(nullptr);
  p.CalPoints->Resize(4, 2);
  const double points[2][4] = {{1.5, 2.25, 12.7, -3.5}, {0, 0, 2.5, -0.4}};
  for (Integer r = 1; r <= 2; ++r)
    for (Integer c = 1; c <= 4; ++c) p.CalPoints->SetVal(c, r, points[r - 1][c - 1]);
  const std::string text = detail::DataSetHeaderText(m, 2, 3, 4, 1);
  const std::string photos = "\\photos 1\r\n1;2;p.png;[1.5000,2.2500,13,-4] [0.0000,0.0000,2,0] \r\n";
  ASSERT_GE(text.size(), photos.size());
  EXPECT_EQ(text.substr(text.size() - photos.size()), photos);
}

// Everything the header carries, with values that survive its number formats exactly.
void FillFull(TMetaData& M) {
  M.ResizeContainers(3, 2, 6, 2);
  M.Clear();
  M.DFileAuthor = "A. Author";
  M.DFileSampleID = "sample 9";
  M.DFileProtocol = "<html><body><p>one</p><p>two</p></body></html>";
  M.DFileType = iftDarkFrames;
  M.DataCubeCRC = "ABCDEF0123456789";
  M.DFileAxIds = {"x axis", "y axis", "wavenumber", "time"};
  M.TilePosition = TPoint{3, -4};
  M.SclXShift[dimX]->SetVal(2, 0.5);
  M.SclFactor[dimX]->SetVal(2, 2.0);
  M.SclCoeffs[dimX]->SetVal(2, 2, 0.25);
  M.SclOffsetInv[dimX]->SetVal(2, -1.5);
  M.SclCoeffsInv[dimX]->SetVal(1, 2, 4.0);
  M.PropLabels[dimX]->SetString(1, 3, "um");
  M.ReverseFlag[dimY]->SetBit(2, true);
  for (Integer l = 1; l <= 6; ++l) {
    M.SclCoeffs[dimL]->SetVal(1, l, l <= 3 ? -2.0 : 4.0);
    M.SclOffset[dimL]->SetVal(l, l <= 3 ? 4000.0 : 100.0);
    M.SclCoeffsInv[dimL]->SetVal(1, l, l <= 3 ? -0.5 : 0.25);
    M.SclOffsetInv[dimL]->SetVal(l, l <= 3 ? 2000.0 : -25.0);
    M.PropLabels[dimL]->SetString(1, l, l <= 3 ? "1/cm" : "a.u.");
    M.LayerCType->SetVal(l, l <= 3 ? ctIRspec : l <= 5 ? ctRaman + 256 : ctPixMask);
    M.GroupNr->SetVal(l, l <= 3 ? 1 : l <= 5 ? 2 : 3);
    M.LayerTechData->SetVal(l, 100 * l - 350);
  }
  M.MaskIDs[2] = "dust";
  M.MaskIDs[17] = "edge";
  M.LinkedFiles[1] = "a.scll";
  M.LinkedFiles[10] = "b.txt";
  M.NumPhotos = 2;
  TPhotoInfo& p = M.Photos[1];
  p.FName = "photo1.png";
  p.Layer = 3;
  p.TSlot = 2;
  p.CalPoints = std::make_unique<TMatrix>(nullptr);
  p.CalPoints->Resize(4, 3);
  const double points[3][4] = {{0, 0, 0, 0}, {10, 0, 20, 0}, {0, 12.5, 0, 25}};
  for (Integer r = 1; r <= 3; ++r)
    for (Integer c = 1; c <= 4; ++c) p.CalPoints->SetVal(c, r, points[r - 1][c - 1]);
  M.Photos[2].FName = "photo2.png";
  M.Photos[2].Layer = 1;
  M.Photos[2].TSlot = 1;
}

TEST_F(HeaderFileTest, FullMetaDataSurvivesTheRoundTrip) {
  TMetaData m(nullptr);
  FillFull(m);
  const std::string file = WriteHeader(m, "full.qrnl", 3, 2, 6, 2);

  TMetaData back(nullptr);
  back.ResizeContainers(3, 2, 6, 2);
  back.Clear();
  EXPECT_EQ(back.LoadMetaData(file), 0);
  EXPECT_EQ(back.DataFName, "full.qrnl");
  EXPECT_EQ(back.DataFPath + back.DataFName, file);
  EXPECT_NEAR(back.DFileDate, m.DFileDate, 1e-9);
  for (auto field : {&TMetaData::DFileAuthor, &TMetaData::DFileSampleID, &TMetaData::DFileProtocol,
                     &TMetaData::DataCubeCRC})
    EXPECT_EQ(back.*field, m.*field);
  EXPECT_EQ(back.DFileAxIds, m.DFileAxIds);
  EXPECT_EQ(back.DFileType, iftDarkFrames);
  EXPECT_EQ(back.TilePosition, m.TilePosition);
  EXPECT_EQ(back.SizeL, 6);
  for (TDims d : {dimX, dimY, dimL, dimT}) {
    for (Integer i = 1; i <= m.SclOffset[d]->NrOfElem(); ++i) {
      SCOPED_TRACE(testing::Message() << "axis " << d << " index " << i);
      EXPECT_EQ(back.SclOffset[d]->GetVal(i), m.SclOffset[d]->GetVal(i));
      EXPECT_EQ(back.SclFactor[d]->GetVal(i), m.SclFactor[d]->GetVal(i));
      EXPECT_EQ(back.SclXShift[d]->GetVal(i), m.SclXShift[d]->GetVal(i));
      EXPECT_EQ(back.SclOffsetInv[d]->GetVal(i), m.SclOffsetInv[d]->GetVal(i));
      EXPECT_EQ(back.SclFactorInv[d]->GetVal(i), m.SclFactorInv[d]->GetVal(i));
      EXPECT_EQ(back.SclXShiftInv[d]->GetVal(i), m.SclXShiftInv[d]->GetVal(i));
      for (Integer n = 1; n <= 6; ++n) {
        EXPECT_EQ(back.SclCoeffs[d]->GetVal(n, i), m.SclCoeffs[d]->GetVal(n, i));
        EXPECT_EQ(back.SclCoeffsInv[d]->GetVal(n, i), m.SclCoeffsInv[d]->GetVal(n, i));
      }
      EXPECT_EQ(back.ReverseFlag[d]->GetBit(i), m.ReverseFlag[d]->GetBit(i));
      EXPECT_EQ(back.PropLabels[d]->GetString(1, i), m.PropLabels[d]->GetString(1, i));
      EXPECT_EQ(back.IndexToWorld(d, i), m.IndexToWorld(d, i));
    }
  }
  for (Integer l = 1; l <= 6; ++l) {
    EXPECT_EQ(back.LayerCType->GetVal(l), m.LayerCType->GetVal(l));
    EXPECT_EQ(back.GroupNr->GetVal(l), m.GroupNr->GetVal(l));
    EXPECT_EQ(back.LayerTechData->GetVal(l), m.LayerTechData->GetVal(l));
  }
  for (Integer i = 1; i <= 32; ++i) EXPECT_EQ(back.MaskIDs[i], m.MaskIDs[i]);
  for (Integer i = 1; i <= 10; ++i) EXPECT_EQ(back.LinkedFiles[i], m.LinkedFiles[i]);
  ASSERT_EQ(back.NumPhotos, 2);
  EXPECT_EQ(back.Photos[1].FName, "photo1.png");
  EXPECT_EQ(back.Photos[1].Layer, 3);
  EXPECT_EQ(back.Photos[1].TSlot, 2);
  ASSERT_TRUE(back.Photos[1].CalPoints);
  ASSERT_EQ(back.Photos[1].CalPoints->NrOfRows(), 3);
  for (Integer r = 1; r <= 3; ++r)
    for (Integer c = 1; c <= 4; ++c)
      EXPECT_EQ(back.Photos[1].CalPoints->GetVal(c, r), m.Photos[1].CalPoints->GetVal(c, r));
  ASSERT_TRUE(back.Photos[1].PTF && back.Photos[1].PTFInv);
  EXPECT_EQ(back.Photos[1].PTF->NrOfColumns(), 3);
  EXPECT_EQ(back.Photos[1].PTF->NrOfRows(), 2);
  // A photo written without calibration points reads back with one point at the origin.
  ASSERT_TRUE(back.Photos[2].CalPoints);
  EXPECT_EQ(back.Photos[2].CalPoints->NrOfRows(), 1);
  for (Integer c = 1; c <= 4; ++c) EXPECT_EQ(back.Photos[2].CalPoints->GetVal(c, 1), 0.0);

  // Written again, the header is the same byte for byte but for the point the second photo gained.
  std::string again = testsupport::ReadAllBytes(file);
  const std::string bare = "1;1;photo2.png;\r\n";
  ASSERT_NE(again.find(bare), std::string::npos);
  again.replace(again.find(bare), bare.size(), "1;1;photo2.png;[0.0000,0.0000,0,0] \r\n");
  EXPECT_EQ(detail::DataSetHeaderText(back, 3, 2, 6, 2), again);
}

TEST_F(HeaderFileTest, SingleLineValuesCannotAddHeaderLines) {
  TMetaData m(nullptr);
  FillImportExample(m);
  m.DFileAuthor = "Jane\r\n\\sizex 99";
  m.DFileSampleID = "a\rb";
  m.MaskIDs[1] = "x\ny";
  m.PropLabels[dimL]->SetString(1, 1, "1/\ncm");
  m.DFileProtocol = "one\rtwo\r\nthree\n";
  const std::string file = WriteHeader(m, "h.qrnl", 2, 3, 4, 1);
  TMetaData back(nullptr);
  back.ResizeContainers(2, 3, 4, 1);
  back.Clear();
  EXPECT_EQ(back.LoadMetaData(file), 0);
  EXPECT_EQ(back.SizeX, 2);
  EXPECT_EQ(back.DFileAuthor, "Jane  \\sizex 99");
  EXPECT_EQ(back.DFileSampleID, "a b");
  EXPECT_EQ(back.MaskIDs[1], "x y");
  EXPECT_EQ(back.PropLabels[dimL]->GetString(1, 1), "1/ cm");
  EXPECT_EQ(back.DFileProtocol, "<html><body>onetwothree</body></html>");
  EXPECT_NE(testsupport::ReadAllBytes(file).find("\\description 4\r\none\r\ntwo\r\nthree\r\n\r\n\\author"),
            std::string::npos);
}

// A field's own separator in the texts that end their field, and numbers that the writer cannot write as numbers
// (an exponent of three digits, a non-finite value): each such number reads as 0, and the fields beside it keep
// their values.
TEST_F(HeaderFileTest, SeparatorsInLastFieldsAndUnwritableNumbersReadBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TMetaData m(nullptr);
  FillImportExample(m);
  m.PropLabels[dimX]->SetString(1, 1, "counts:s");
  m.SclCoeffs[dimX]->SetVal(1, 2, 3e200);
  m.SclOffset[dimX]->SetVal(2, 7.5);
  m.SclOffsetInv[dimX]->SetVal(2, nan);
  m.SclCoeffsInv[dimX]->SetVal(1, 2, 0.25);
  m.SclXShift[dimY]->SetVal(1, std::numeric_limits<double>::infinity());
  m.SclFactor[dimY]->SetVal(1, 2.0);
  m.SclCoeffs[dimY]->SetVal(2, 1, -1.5);
  m.NumPhotos = 1;
  m.Photos[1].FName = "run;7.png";
  m.Photos[1].CalPoints = std::make_unique<TMatrix>(nullptr);
  m.Photos[1].CalPoints->Resize(4, 2);
  for (Integer c = 1; c <= 4; ++c) {
    m.Photos[1].CalPoints->SetVal(c, 1, c == 1 ? nan : c);
    m.Photos[1].CalPoints->SetVal(c, 2, 10 * c);
  }
  const std::string file = WriteHeader(m, "h.qrnl", 2, 3, 4, 1);
  TMetaData back(nullptr);
  back.ResizeContainers(2, 3, 4, 1);
  back.Clear();
  EXPECT_EQ(back.LoadMetaData(file), 0);
  EXPECT_EQ(back.PropLabels[dimX]->GetString(1, 1), "counts:s");
  EXPECT_EQ(back.SclCoeffs[dimX]->GetVal(1, 2), 0.0);
  EXPECT_EQ(back.SclOffset[dimX]->GetVal(2), 7.5);
  EXPECT_EQ(back.SclFactor[dimX]->GetVal(2), 1.0);
  EXPECT_EQ(back.SclOffsetInv[dimX]->GetVal(2), 0.0);
  EXPECT_EQ(back.SclCoeffsInv[dimX]->GetVal(1, 2), 0.25);
  EXPECT_EQ(back.SclXShift[dimY]->GetVal(1), 0.0);
  EXPECT_EQ(back.SclFactor[dimY]->GetVal(1), 2.0);
  EXPECT_EQ(back.SclCoeffs[dimY]->GetVal(1, 1), 1.0);
  EXPECT_EQ(back.SclCoeffs[dimY]->GetVal(2, 1), -1.5);
  EXPECT_EQ(back.Photos[1].FName, "run;7.png");
  ASSERT_EQ(back.Photos[1].CalPoints->NrOfRows(), 2);
  for (Integer c = 1; c <= 4; ++c) {
    EXPECT_EQ(back.Photos[1].CalPoints->GetVal(c, 1), c == 1 ? 0.0 : c) << c;
    EXPECT_EQ(back.Photos[1].CalPoints->GetVal(c, 2), 10.0 * c) << c;
  }
}

TEST_F(HeaderFileTest, ReaderCopesWithOddAndBrokenHeaders) {
  const std::string props1 = " 1.0000000E+00  0.0000000E+00";
  const struct {
    const char* name;
    std::string text;
    Integer result;
    std::function<void(const TMetaData&)> check;
  } cases[] = {
      {"keyword in the wrong case", "\\version 4\r\n\\Version 4\r\n\\author  x \r\n", -2,
       [](const TMetaData& m) { EXPECT_EQ(m.DFileAuthor, "x"); }},
      {"date not in the format", "\\datetime 2024-13-45 99:00:00\r\n", -3,
       [](const TMetaData& m) { EXPECT_EQ(m.DFileDate, 0.0); }},
      {"unknown content type still applied", "\\version 4\r\n\\propsl 1\r\n2;3:nosuch:" + props1 + ":N:1:x\r\n", -1,
       [](const TMetaData& m) {
         EXPECT_EQ(m.LayerCType->GetVal(3), 0);
         EXPECT_EQ(m.PropLabels[dimL]->GetString(1, 3), "x");
         EXPECT_EQ(m.SclCoeffsInv[dimL]->GetVal(1, 3), 1.0);
       }},
      {"mask slot out of range skipped", "\\maskids 2\r\n3:water\r\n40:foo\r\n", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.MaskIDs[3], "water");
         EXPECT_EQ(m.CountBadPixLayer(), 1);
       }},
      {"description cut by the end of the file", "\\description 5\r\none", 0,
       [](const TMetaData& m) { EXPECT_EQ(m.DFileProtocol, "<html><body>one</body></html>"); }},
      {"fewer photo lines than announced", "\\photos 30\r\n1;2;a.png;[1,2,3,4] \r\n", 0,
       [](const TMetaData& m) {
         ASSERT_EQ(m.NumPhotos, 1);
         EXPECT_EQ(m.Photos[1].CalPoints->GetVal(4, 1), 4.0);
         EXPECT_FALSE(m.Photos[2].CalPoints);
       }},
      {"range beyond the axis clamped", "\\propsx 1\r\n0;2000000000:: 2.0000000E+00  0.0000000E+00;:R::um\r\n", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.SclCoeffs[dimX]->GetVal(1, 2), 2.0);
         EXPECT_EQ(m.SclCoeffsInv[dimX]->GetVal(1, 2), 0.5);
         EXPECT_TRUE(m.ReverseFlag[dimX]->GetBit(2));
         EXPECT_FALSE(m.ReverseFlag[dimX]->GetBit(0));
       }},
      {"version 1: label fifth, groups counted by range lines",
       "\\propsl 3\r\n1;2:irspec:" + props1 + ":N:1/cm\r\n3;4:raman:" + props1 + ":N:a.u.\r\n5:color:" + props1 +
           ":N:rgb\r\n",
       0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.GroupNr->GetVal(2), 1);
         EXPECT_EQ(m.GroupNr->GetVal(3), 2);
         EXPECT_EQ(m.GroupNr->GetVal(5), 1);
         EXPECT_EQ(m.PropLabels[dimL]->GetString(1, 4), "a.u.");
         EXPECT_EQ(m.LayerCType->GetVal(5), ctColor);
       }},
      {"old mask key and a derivative order",
       "\\version 2\r\n\\propsl 2\r\n1:BadPixMask:" + props1 + ":N:4:\r\n2:raman;2:" + props1 + ":N:3:\r\n", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.LayerCType->GetVal(1), ctPixMask);
         EXPECT_EQ(m.GroupNr->GetVal(1), 4);
         EXPECT_EQ(m.LayerCType->GetVal(2), ctRaman + 512);
         EXPECT_EQ(m.GroupNr->GetVal(2), 3);
       }},
      {"missing fields read as empty", "\\propsx 1\r\n2\r\n", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.SclCoeffs[dimX]->GetVal(1, 2), 0.0);
         EXPECT_EQ(m.SclCoeffsInv[dimX]->GetVal(1, 2), 1.0);
         EXPECT_EQ(m.PropLabels[dimX]->GetString(1, 2), "");
       }},
      {"asterisks in a range line", "\\propsx 1\r\n1;2::************* 5.0000000E+00:N::\r\n", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.SclCoeffs[dimX]->GetVal(1, 2), 0.0);
         EXPECT_EQ(m.SclOffset[dimX]->GetVal(2), 5.0);
       }},
      {"technical data cut short", "\\layertecdat 5\r\n7 -8", 0,
       [](const TMetaData& m) {
         EXPECT_EQ(m.LayerTechData->GetVal(1), 7);
         EXPECT_EQ(m.LayerTechData->GetVal(2), -8);
         EXPECT_EQ(m.LayerTechData->GetVal(3), 0);
       }},
      {"the last problem wins", "\\datetime nonsense\r\n\\unknown\r\n", -2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Dir.File("bad.qrnl");
    testsupport::WriteAllBytes(file, c.text);
    TMetaData m(nullptr);
    m.ResizeContainers(2, 1, 5, 1);
    m.Clear();
    m.LayerTechData->Fill(9);
    EXPECT_EQ(m.LoadMetaData(file), c.result);
    if (c.check) c.check(m);
  }
}

TEST_F(HeaderFileTest, AFailedReadLeavesTheMetaDataAsItWas) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"size no integer", "\\author new\r\n\\sizex abc\r\n"},
      {"mask line without slot", "\\author new\r\n\\maskids 1\r\nnocolon\r\n"},
      {"index no integer", "\\author new\r\n\\propsx 1\r\nfirst:: 1 0:N::\r\n"},
      {"photo line without time slot", "\\author new\r\n\\photos 1\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Dir.File("broken.qrnl");
    testsupport::WriteAllBytes(file, c.text);
    TMetaData m(nullptr);
    FillFull(m);
    m.DataFName = "old.qrnl";
    EXPECT_THROW(m.LoadMetaData(file), EConvertError);
    EXPECT_EQ(m.DFileAuthor, "A. Author");
    EXPECT_EQ(m.DataFName, "old.qrnl");
    EXPECT_EQ(m.NumPhotos, 2);
    EXPECT_TRUE(m.Photos[1].CalPoints);
  }
  TMetaData m(nullptr);
  EXPECT_THROW(m.LoadMetaData(Dir.File("missing.qrnl")), EInOutError);
  EXPECT_EQ(m.DataFName, "noname.qrnl");
}

TEST_F(HeaderFileTest, AHeaderThatCannotBeCreatedRaisesAnInputOutputError) {
  TMetaData m(nullptr);
  FillImportExample(m);
  TMat4D cube(nullptr);
  EXPECT_THROW(WriteDataSetHeader(Dir.File("no/such/dir/x.qrnl"), m, cube), EInOutError);
}

}  // namespace
