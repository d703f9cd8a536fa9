#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/crc/pixel_crc.h"

namespace {

std::string Times(const std::string& S, int N) {
  std::string r;
  for (int i = 0; i < N; ++i) r += S;
  return r;
}

TEST(MatrixChecksums, KnownStrings) {
  TMatrix zero(nullptr);
  EXPECT_EQ(zero.CRCofData(), Times("D202EF8D", 8));
  TMatrix one(nullptr);
  one.SetVal(1, 1, 1.0);
  EXPECT_EQ(one.CRCofData(), Times("D202EF8D", 6) + "6FBF1D91" + "6464C2B0");
  TMatrix two(nullptr);
  two.Resize(1, 2);  // one column: 1.0, then 2.0
  two.SetVal(1, 1, 1.0);
  two.SetVal(1, 2, 2.0);
  EXPECT_EQ(two.CRCofData(), Times("41D912FF", 6) + "5565F342" + "6FDB7953");
  TMatrix empty(nullptr);
  empty.Resize(0, 3);
  EXPECT_EQ(empty.CRCofData(), std::string(64, '0'));

  TIntMatrix mask(nullptr);
  mask.SetVal(1, 1, 1);
  EXPECT_EQ(mask.CRCofData(), "A505DF1B" + Times("D202EF8D", 3));
  TMat3D m3(nullptr);
  EXPECT_EQ(m3.CRCofData(), Times("D202EF8D", 8));
  TMat4D m4(nullptr);
  m4.SetVal(1, 1, 1, 1, 1.0);
  EXPECT_EQ(m4.CRCofData(), one.CRCofData());
}

constexpr detail::TCrcKernel kKernels[] = {detail::TCrcKernel::Table, detail::TCrcKernel::CarrylessMultiply,
                                           detail::TCrcKernel::WideCarrylessMultiply};

// The standard CRC-32 of the j-th bytes of the values in the checksum's order, computed directly.
class TReferenceCrc {
public:
  TReferenceCrc() { FReg.fill(0xFFFFFFFFu); }
  void Add(double v) {
    unsigned char b[8];
    std::memcpy(b, &v, 8);
    for (int j = 0; j < 8; ++j) FReg[j] = Crc32Step(b[j], FReg[j]);
  }
  std::string Text() const {
    std::string s;
    for (auto r : FReg) {
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(~r));
      s += hex;
    }
    return s;
  }

private:
  std::array<std::uint32_t, 8> FReg;
};

TEST(MatrixChecksums, CubeChecksumVisitsPixelsColumnFirstAndTimeSlotsInnermostWithEveryKernel) {
  struct Case {
    Integer X, Y, Z, T;
  };
  // Shapes around the tiles of columns the checksum works in (tall columns give narrower tiles, one column at
  // the extreme), around the runs of several image rows of a tile as wide as the image (the last run shorter,
  // rows too wide for more than one), and around the sixteen values per pixel that the carry-less kernel takes
  // per step, then random shapes. The wide kernel takes blocks of four pixels of a run: runs of 1 to 3 pixels
  // (3 x 1) and runs with pixels left over (5 x 1, 7 x 2) go partly or wholly through the 128-bit kernel.
  std::vector<Case> cases = {{1, 1, 1, 1},     {3, 2, 4, 3},     {17, 9, 5, 1}, {70, 3, 2, 2},  {2, 5000, 3, 1},
                             {40, 1000, 2, 1}, {3, 20000, 2, 1}, {64, 9, 17, 1}, {300, 2, 17, 1}, {5, 3, 15, 1},
                             {4, 3, 16, 1},    {7, 2, 17, 1},    {3, 3, 8, 4},  {9, 4, 33, 2},  {3, 1, 32, 1},
                             {5, 1, 48, 1}};
  SetRandSeed(11);
  for (int i = 0; i < 6; ++i)
    cases.push_back({Random(40) + 1, Random(40) + 1, Random(70) + 1, Random(3) + 1});
  const detail::TCrcKernel chosen = detail::ActiveCrcKernel();
  for (const detail::TCrcKernel kernel : kKernels) {
    if (!detail::CrcKernelAvailable(kernel)) continue;
    detail::SetCrcKernel(kernel);
    for (const Case c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kernel) << ": " << c.X << "x" << c.Y << "x" << c.Z << "x"
                                      << c.T);
      TMat4D m(nullptr);
      m.Resize(c.X, c.Y, c.Z, c.T);
      SetRandSeed(7);
      m.FillRandomGauss(0, 1e6);
      TReferenceCrc ref;
      for (Integer x = 1; x <= c.X; ++x)
        for (Integer y = 1; y <= c.Y; ++y)
          for (Integer z = 1; z <= c.Z; ++z)
            for (Integer t = 1; t <= c.T; ++t) ref.Add(m.GetVal(x, y, z, t));
      EXPECT_EQ(m.CRCofData(), ref.Text());
      m.SetDataID("other");
      EXPECT_EQ(m.CRCofData(), ref.Text());
    }
  }
  detail::SetCrcKernel(chosen);
}

// The kernels straight on runs of random values: slices at random places (not one stride apart, none aligned)
// and runs of pixels and slices of every length around the blocks and steps the kernels take, each kernel that
// this processor runs against the table form.
TEST(MatrixChecksums, EveryKernelGivesTheTableFormsRegistersOnRandomRuns) {
  SetRandSeed(5);
  // Random bits in every byte; the top bit of the exponent clear, so that no value is a NaN.
  std::vector<double> cells(40000);
  for (double& v : cells) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = bits << 16 | static_cast<std::uint64_t>(Random(65536));
    v = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 62));
  }
  const std::size_t pixelCounts[] = {1, 2, 3, 4, 5, 7, 8, 9, 13, 32, 67};
  const std::size_t sliceCounts[] = {1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 80, 101};
  for (const std::size_t pixels : pixelCounts)
    for (const std::size_t slices : sliceCounts) {
      std::vector<std::size_t> offsets(slices);
      for (std::size_t& o : offsets) o = static_cast<std::size_t>(Random(static_cast<Integer>(cells.size() - 200)));
      const double* base = cells.data() + 1 + static_cast<std::size_t>(Random(100));
      std::vector<std::uint32_t> table(pixels * 8);
      detail::PixelCrcRegisters(detail::TCrcKernel::Table, base, offsets.data(), slices, pixels, table.data());
      for (const detail::TCrcKernel kernel : kKernels) {
        if (!detail::CrcKernelAvailable(kernel)) continue;
        SCOPED_TRACE(testing::Message() << static_cast<int>(kernel) << ": " << pixels << " pixels, " << slices
                                        << " slices");
        std::vector<std::uint32_t> got(pixels * 8, 0xA5A5A5A5u);
        detail::PixelCrcRegisters(kernel, base, offsets.data(), slices, pixels, got.data());
        EXPECT_EQ(got, table);
      }
    }
}

TEST(MatrixChecksums, ThreeDimensionalOrderAndSparseMaskAsGetValReadsIt) {
  TMat3D m(nullptr);
  m.Resize(3, 4, 5);
  TReferenceCrc ref;
  for (Integer x = 1; x <= 3; ++x)
    for (Integer y = 1; y <= 4; ++y)
      for (Integer z = 1; z <= 5; ++z) {
        m.SetVal(x, y, z, x * 100 + y * 10 + z);
        ref.Add(x * 100 + y * 10 + z);
      }
  EXPECT_EQ(m.CRCofData(), ref.Text());

  TIntMatrix dense(nullptr);
  dense.Resize(4, 3);
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 2));
  for (auto [c, r, v] : {std::tuple{1, 2, 5}, {3, 3, -1}, {4, 1, 70000}}) {
    dense.SetVal(c, r, v);
    sparse->SetVal(c, r, v);
  }
  EXPECT_EQ(sparse->CRCofData(), dense.CRCofData());
  dense.SetVal(1, 1, 1);
  EXPECT_NE(sparse->CRCofData(), dense.CRCofData());
}

}  // namespace
