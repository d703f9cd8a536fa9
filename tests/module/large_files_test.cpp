// Files beyond what 32 bits count: their sizes and positions are 64-bit in every build, and what a 32-bit address
// space cannot hold is refused, the object left as it was: a matrix with the matrices' memory error, an image
// with the load's refusal that names its claim. The large files are sparse: only their text and the values a test
// reads take room on the disk.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "module/KRD_jcampdx.h"
#include "module/import/load_image_file.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/support/memory_growth.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::WriteSparse;

std::string DoubleBytes(double Value) { return std::string(reinterpret_cast<const char*>(&Value), sizeof Value); }

// A binary cube file of NumX x NumY x NumZ x 1 values, all 0: the header record, then the data records.
constexpr Integer NumX = 1024, NumY = 1024, NumZ = 640;
constexpr Int64 LayerBytes = Int64(NumX) * NumY * 8;
constexpr Int64 CubeFileBytes = 4096 + LayerBytes * NumZ;  // 5 GiB and 4 KiB

std::string CubeFile(const testsupport::TempDir& Dir) {
  const std::string name = Dir.File("large.cube");
  const Integer counts[] = {NumX, NumY, NumZ, 1};
  std::string header(reinterpret_cast<const char*>(counts), sizeof counts);
  header += '\0';  // an empty DataID
  WriteSparse(name, CubeFileBytes, 0, header);
  return name;
}

TEST(LargeFiles, ALayerBeyondFourGiBOfACubeFileIsReadFromItsPlace) {
  testsupport::TempDir dir;
  const std::string name = CubeFile(dir);
  const Int64 lastLayer = 4096 + LayerBytes * (NumZ - 1);
  WriteSparse(name, CubeFileBytes, lastLayer, DoubleBytes(1.5));
  WriteSparse(name, CubeFileBytes, lastLayer + (Int64(NumX) * 1 + 2) * 8, DoubleBytes(7.25));
  WriteSparse(name, CubeFileBytes, CubeFileBytes - 8, DoubleBytes(-2.5));

  TMat4D cube(nullptr);
  Integer nx = 0, ny = 0, nz = 0, nt = 0;
  std::string id = "x";
  EXPECT_TRUE(cube.ReadBinaryHeader(name, nx, ny, nz, nt, id));
  EXPECT_EQ(nx, NumX);
  EXPECT_EQ(ny, NumY);
  EXPECT_EQ(nz, NumZ);
  EXPECT_EQ(nt, 1);
  TDouble2DArray layer;
  cube.ReadLayer(name, NumZ, 1, layer);
  ASSERT_EQ(layer.size(), static_cast<std::size_t>(NumX));
  ASSERT_EQ(layer[0].size(), static_cast<std::size_t>(NumY));
  EXPECT_EQ(layer[0][0], 1.5);
  EXPECT_EQ(layer[2][1], 7.25);
  EXPECT_EQ(layer[NumX - 1][NumY - 1], -2.5);
  EXPECT_EQ(layer[1][0], 0.0);
  cube.ReadLayer(name, NumZ - 1, 1, layer);
  EXPECT_EQ(layer[0][0], 0.0);
}

TEST(LargeFiles, WhatAThirtyTwoBitAddressSpaceCannotHoldIsRefusedWithTheMemoryError) {
  if (sizeof(void*) > 4) GTEST_SKIP() << "the address space holds these cells";
  testsupport::TempDir dir;

  TMat4D cube(nullptr);
  cube.SetName("Cube");
  cube.Resize(2, 1, 1, 1);
  cube.SetVal(2, 1, 1, 1, 3.0);
  try {
    cube.LoadBinary(CubeFile(dir), 1, 1);
    ADD_FAILURE() << "a cube of 5 GiB was loaded";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"Cube\": cannot resize, memory low");
  }
  EXPECT_EQ(cube.CellCount(), 2);
  EXPECT_EQ(cube.GetVal(2, 1, 1, 1), 3.0);

  // 20000 spectra of 15000 points, 2.4 GB of cells, in a file long enough to hold them; the first spectrum whole.
  const std::string image = dir.File("large.dx");
  std::string text = "##TITLE=image\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=LINK\r\n##BLOCKS=20000\r\n##END=\r\n"
                     "##TITLE=pixel 1\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##FIRSTX=1000\r\n"
                     "##LASTX=-28998\r\n##DELTAX=-2\r\n##NPOINTS=15000\r\n##XYDATA=(X++(Y..Y))\r\n";
  for (int line = 0; line < 15; ++line) {
    text += std::to_string(1000 - 2000 * line);
    for (int p = 0; p < 1000; ++p) text += "+1";
    text += "\r\n";
  }
  WriteSparse(image, Int64(1) << 30, 0, text + "##END=\r\n");
  TSpectraList spectra(nullptr);
  spectra.Resize(2, 2);
  spectra.SetVal(2, 2, 22);
  TImageFileInfo info;
  try {
    LoadImageFile(image, spectra, info);
    ADD_FAILURE() << "an image of 2.4 GB was loaded";
  } catch (const EKRDJcampError& e) {
    EXPECT_EQ(e.Message(), "spectrum block 1 of 20000: \"" + image +
                               "\" claims 20000 spectra of 15000 points, 2400000000 bytes of cells, more than the "
                               "memory left");
  }
  EXPECT_EQ(spectra.NrOfColumns(), 2);
  EXPECT_EQ(spectra.GetVal(2, 2), 22.0);
  EXPECT_EQ(info.NrOfSpectra, 0);
}

}  // namespace
