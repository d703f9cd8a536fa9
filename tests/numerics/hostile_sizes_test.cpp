// Files that state sizes they do not hold: every vector and matrix loader refuses them before it allocates, and
// leaves the object as it was.

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "suite/numerics/KRD_math2.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_growth.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

template <class T>
std::string Bytes(std::initializer_list<T> Values) {
  std::string s;
  for (const T v : Values) s.append(reinterpret_cast<const char*>(&v), sizeof v);
  return s;
}

// A binary matrix file: the header record with the four counts, then Records data records of zeros.
std::string BinaryFile(Integer NumX, Integer NumY, int Records) {
  std::string s(4096 * static_cast<std::size_t>(1 + Records), '\0');
  const Integer counts[] = {NumX, NumY, 0, 0};
  std::memcpy(s.data(), counts, sizeof counts);
  return s;
}

std::string XmlFile(const char* Body) {
  return std::string("<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"x\">\r\n") + Body + "\r\n</matrix>\r\n";
}

// The object's state as text: its size and checksum.
template <class M>
std::string MatrixState(const M& m) {
  return std::to_string(m.NrOfColumns()) + "x" + std::to_string(m.NrOfRows()) + " " + m.CRCofData();
}
template <class V>
std::string VectorState(const V& v) {
  return std::to_string(v.NrOfElem()) + " " + v.CRCofData();
}

// Loads the file into a small object holding values; whether the load succeeded, and the state before and after.
struct TOutcome {
  bool Loaded = false;
  std::string Before, After;
};
using TLoad = std::function<TOutcome(const std::string& File)>;

template <class M>
TOutcome IntoMatrix(const std::function<bool(M&)>& Load) {
  M m(nullptr);
  m.Resize(6, 2);
  m.SetVal(2, 1, 7);
  TOutcome o;
  o.Before = MatrixState(m);
  try {
    o.Loaded = Load(m);
  } catch (const EKRDMatrixError&) {
    o.Loaded = false;
  }
  o.After = MatrixState(m);
  return o;
}

template <class V>
TOutcome IntoVector(const std::function<bool(V&)>& Load) {
  V v(nullptr);
  v.Resize(3);
  v.SetVal(2, 5);
  TOutcome o;
  o.Before = VectorState(v);
  o.Loaded = Load(v);
  o.After = VectorState(v);
  return o;
}

template <class X>
TLoad FromStream(std::function<bool(X&, TStream*)> Load) {
  return [Load](const std::string& File) {
    const std::string bytes = testsupport::ReadAllBytes(File);
    const auto run = [&](X& x) {
      TMemoryStream s;
      testsupport::Load(s, bytes);
      return Load(x, &s);
    };
    if constexpr (std::is_base_of_v<TVector, X> || std::is_base_of_v<TIntVector, X>)
      return IntoVector<X>(run);
    else
      return IntoMatrix<X>(run);
  };
}

template <class M>
TLoad MatrixFromFile(std::function<void(M&, const std::string&)> Load) {
  return [Load](const std::string& File) {
    return IntoMatrix<M>([&](M& m) {
      Load(m, File);
      return true;
    });
  };
}

template <class M>
TLoad MatrixFromFileResult(std::function<bool(M&, const std::string&)> Load) {
  return [Load](const std::string& File) { return IntoMatrix<M>([&](M& m) { return Load(m, File); }); };
}

template <class V>
TLoad VectorFromFile() {
  return [](const std::string& File) { return IntoVector<V>([&](V& v) { return v.LoadFromFile(File, true); }); };
}

TEST(HostileSizes, EveryLoaderRefusesSizesTheFileDoesNotHoldAndKeepsTheObject) {
  const auto binary = [](auto& m, const std::string& f) { m.LoadBinary(f); };
  const auto table = [](auto& m, const std::string& f) { return m.LoadFromFile(f, true); };
  const auto xml = [](auto& m, const std::string& f) { return m.LoadFromXMLFile(f, ""); };
  const auto stream = [](auto& x, TStream* s) { return x.LoadFromStream(s, true); };
  const struct {
    const char* Name;
    std::string File;
    TLoad Load;
  } cases[] = {
      // Low index above high: no value needed, but the size asked for is the high index.
      {"TVector text", "2147483647 2147483646", VectorFromFile<TVector>()},
      {"TIntVector text", "2147483647 2147483646", VectorFromFile<TIntVector>()},
      {"TVector stream", Bytes<double>({2147483647.0, 2147483646.0}), FromStream<TVector>(stream)},
      {"TIntVector stream", Bytes<Integer>({2147483647, 2147483646}), FromStream<TIntVector>(stream)},
      // A count of 0 holds no value; the store still keeps a column (or a row) of the other count.
      {"TMatrix binary 2^31-1 x 0", BinaryFile(2147483647, 0, 1), MatrixFromFile<TMatrix>(binary)},
      {"TIntMatrix binary 0 x 2^31-1", BinaryFile(0, 2147483647, 1), MatrixFromFile<TIntMatrix>(binary)},
      {"TMatrix binary 2^21 x 0", BinaryFile(1 << 21, 0, 1), MatrixFromFile<TMatrix>(binary)},
      {"TMatrix table 0 x 2e9", "1 2000000000\r\n1 0\r\n", MatrixFromFileResult<TMatrix>(table)},
      {"TIntMatrix table 0 columns, 2^21 rows", "1 2097152\r\n1 0\r\n", MatrixFromFileResult<TIntMatrix>(table)},
      {"TMatrix XML 0 x 2e9", XmlFile("<numcols>0</numcols><numrows>2000000000</numrows>"),
       MatrixFromFileResult<TMatrix>(xml)},
      {"TIntMatrix XML 0 x 2^28", XmlFile("<numcols>0</numcols><numrows>268435456</numrows>"),
       MatrixFromFileResult<TIntMatrix>(xml)},
      // Within the cap of 2^28 cells, one value placed at the far corner.
      {"TMatrix stream corner cell", Bytes<double>({16384, 16384, 16384, 16384, 1}), FromStream<TMatrix>(stream)},
      {"TIntMatrix stream corner cell", Bytes<Integer>({16384, 16384, 16384, 16384, 1}),
       FromStream<TIntMatrix>(stream)},
      {"TMatrix stream 0 x 2^28", Bytes<double>({1, 268435456, 1, 0}), FromStream<TMatrix>(stream)},
  };
  testsupport::TempDir dir;
  const std::string file = dir.File("hostile");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    testsupport::WriteAllBytes(file, c.File);
    const TOutcome o = c.Load(file);
    EXPECT_FALSE(o.Loaded);
    EXPECT_EQ(o.After, o.Before);
  }
}

// Sparse files whose size backs a claim that their blocks on the disk do not hold: their holes read as zeros, so
// the values end (or stop being values) long before the claim. The stores they claim, 512 MiB and more, are never
// made, and the memory stays small. Each load runs in a child process whose address space is capped and that an
// alarm ends: after two minutes, as the curve fit reads the 257 MiB of its file line by line, which takes about half
// a minute under the sanitizers alone and more where every core is busy.
TEST(HostileSizes, ASparseFileHoldsOnlyTheBytesOfItsBlocks) {
  const auto xml = [](auto& m, const std::string& f) { return m.LoadFromXMLFile(f, ""); };
  const auto table = [](auto& m, const std::string& f) { return m.LoadFromFile(f, true); };
  const TLoad curveFit = [](const std::string& File) {
    return IntoMatrix<TMatrix>([&](TMatrix&) {
      TCurveFit fit(nullptr);
      try {
        fit.ImportASC(File);
      } catch (const EKRDMath2Error& e) {
        return e.Message() !=
               "TCurveFit.ImportASC: \"" + File + "\" ends after 1 of the 67108864 rows that it claims.";
      } catch (const EKRDMatrixError&) {
        return true;  // the store of the claim was asked for
      }
      return true;
    });
  };
  const struct {
    const char* Name;
    std::string Start;
    Int64 Size;  // of the file
    TLoad Load;
  } cases[] = {
      {"TMatrix XML 8192 x 8192", XmlFile("<numcols>8192</numcols><numrows>8192</numrows>"),
       Int64(160) << 20, MatrixFromFileResult<TMatrix>(xml)},
      {"TVector text of 2^26 elements", "67108864 67108864\r\n1\r\n", Int64(160) << 20, VectorFromFile<TVector>()},
      {"TMatrix table 8192 x 8192", "8192 8192\r\n8192 8192\r\n1\r\n", Int64(160) << 20,
       MatrixFromFileResult<TMatrix>(table)},
      // 1 GiB of pairs: beyond the address space of the child.
      {"TCurveFit table of 2^26 rows", "t\n2\n67108864\nFALSE FALSE FALSE\n1 2\n", Int64(257) << 20, curveFit},
  };
  testsupport::TempDir dir;
  const std::string file = dir.File("sparse");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(file);
    testsupport::WriteSparse(file, c.Size, 0, c.Start);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      testsupport::CapChildMemory(Int64(1) << 30);
      const testsupport::TMemoryGrowth growth;
      const TOutcome o = c.Load(file);
      if (o.Loaded) return "loaded";
      if (o.After != o.Before) return "the object changed";
      const long long grown = growth.Peak();
      return grown < (Int64(48) << 20) ? "" : "the memory grew by " + std::to_string(grown) + " bytes";
    }, 120));
  }
}

// Files whose cells are not all written still load while the store stays small: a matrix of one count 0, a block
// away from the first cell.
TEST(HostileSizes, SmallStoresNeedNoBytesForTheirCells) {
  testsupport::TempDir dir;
  TMatrix wide(nullptr);
  wide.Resize(5000, 0);
  wide.SaveBinary(dir.File("wide.bin"));
  TMatrix back(nullptr);
  back.LoadBinary(dir.File("wide.bin"));
  EXPECT_EQ(back.NrOfColumns(), 5000);
  EXPECT_EQ(back.NrOfRows(), 0);

  // The XML file leaves out the zero cells: a mostly empty matrix of 2^21 cells saved there loads back.
  TMatrix sparse(nullptr);
  sparse.Resize(2048, 1024);
  sparse.SetVal(2048, 1024, 3.5);
  sparse.SaveAsXMLFile(dir.File("sparse.xml"), "s");
  TMatrix sparseBack(nullptr);
  ASSERT_TRUE(sparseBack.LoadFromXMLFile(dir.File("sparse.xml"), ""));
  EXPECT_EQ(sparseBack.NrOfColumns(), 2048);
  EXPECT_EQ(sparseBack.GetVal(2048, 1024), 3.5);

  TIntMatrix corner(nullptr);
  corner.Resize(1000, 1000);
  corner.SetVal(1000, 1000, -4);
  ASSERT_TRUE(corner.StoreOnFile(1000, 1000, 1000, 1000, dir.File("corner.txt")));
  TIntMatrix into(nullptr);
  ASSERT_TRUE(into.LoadFromFile(dir.File("corner.txt"), true));
  EXPECT_EQ(into.NrOfColumns(), 1000);
  EXPECT_EQ(into.GetVal(1000, 1000), -4);
}

}  // namespace
