// The host's check of a written data set, on data sets made with the suite's writers.

#include "host/dataset_check.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/support/temp_dir.h"

namespace {

// A 3 x 2 x 4 cube with a ramp of values, its mask with one masked pixel, and a header with the cube's checksum.
class DataSetCheckTest : public ::testing::Test {
public:
  void SetUp() override {
    Cube.Resize(3, 2, 4, 1);
    for (Integer x = 1; x <= 3; ++x)
      for (Integer y = 1; y <= 2; ++y)
        for (Integer l = 1; l <= 4; ++l) Cube.SetVal(x, y, l, 1, x + 10.0 * y + 100.0 * l);
    Mask.Resize(3, 2);
    Mask.SetVal(2, 1, 1);
    Meta.ResizeContainers(3, 2, 4, 1);
    Meta.Clear();
    Meta.DFileSampleID = "ramp";
    Meta.DataCubeCRC = Cube.CRCofData();
  }
  void Write() {
    Cube.SaveBinary(Base + ".cube", 0, 0);
    Mask.SaveBinary(Base + ".imsk");
    WriteDataSetHeader(Base + ".qrnl", Meta, Cube);
  }
  testsupport::TempDir Dir;
  std::string Base = Dir.File("run7");
  TMat4D Cube{nullptr};
  TIntMatrix Mask{nullptr};
  TMetaData Meta{nullptr};
};

TEST_F(DataSetCheckTest, ASoundDataSetPassesWithItsSizesAndRange) {
  Write();
  const detail::TDataSetCheck c = detail::CheckDataSet(Base);
  EXPECT_TRUE(c.Ok()) << c.Problem;
  EXPECT_EQ(c.CubeX, 3);
  EXPECT_EQ(c.CubeY, 2);
  EXPECT_EQ(c.CubeL, 4);
  EXPECT_EQ(c.CubeT, 1);
  EXPECT_EQ(c.SizeL, 4);
  EXPECT_EQ(c.MaskedPixels, 1);
  EXPECT_EQ(c.MinValue, 111.0);
  EXPECT_EQ(c.MaxValue, 423.0);
  EXPECT_EQ(c.HeaderCrc, c.CubeCrc);
  EXPECT_EQ(c.SampleID, "ramp");
  EXPECT_NE(c.Summary().find("matches the header"), std::string::npos);
}

TEST_F(DataSetCheckTest, EachFaultOfTheDataSetIsNamed) {
  struct TCase {
    const char* Name;
    std::function<void(DataSetCheckTest&)> Spoil;
    const char* Problem;
  };
  const TCase cases[] = {
      {"missing mask", [](DataSetCheckTest& t) { std::filesystem::remove(t.Base + ".imsk"); }, "missing "},
      {"missing header", [](DataSetCheckTest& t) { std::filesystem::remove(t.Base + ".qrnl"); }, "missing "},
      {"cube changed after the header",
       [](DataSetCheckTest& t) {
         t.Cube.SetVal(1, 1, 1, 1, -5);
         t.Cube.SaveBinary(t.Base + ".cube", 0, 0);
       },
       "checksum"},
      {"mask of another size",
       [](DataSetCheckTest& t) {
         t.Mask.Resize(2, 2);
         t.Mask.SaveBinary(t.Base + ".imsk");
       },
       "mask's size"},
      {"header of another size",
       [](DataSetCheckTest& t) {
         t.Meta.ResizeContainers(3, 2, 5, 1);
         TMat4D other(nullptr);
         other.Resize(3, 2, 5, 1);
         WriteDataSetHeader(t.Base + ".qrnl", t.Meta, other);
       },
       "header's sizes"},
      {"temporary left behind",
       [](DataSetCheckTest& t) { std::ofstream(t.Dir.File(".run7.cube.123-1.tmp")) << "x"; },
       "temporary file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Write();
    c.Spoil(*this);
    const detail::TDataSetCheck check = detail::CheckDataSet(Base);
    EXPECT_FALSE(check.Ok());
    EXPECT_NE(check.Problem.find(c.Problem), std::string::npos) << check.Problem;
    std::filesystem::remove(Dir.File(".run7.cube.123-1.tmp"));
  }
}

}  // namespace
