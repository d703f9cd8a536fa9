// Files that the suite wrote read back on a file system that compresses them: there their blocks on the disk take
// far fewer bytes than the files hold, and the readers must not take that for the holes of a sparse file. The
// test program's fstat reports such blocks while a test asks for it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "suite/numerics/KRD_math2.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/curvefit_support.h"
#include "tests/support/compressed_blocks.h"
#include "tests/support/temp_dir.h"

namespace {

// The size of the file Name and the bytes that its blocks take on the disk, as the opened file tells them.
std::pair<Int64, Int64> SizeAndBlockBytes(const std::string& Name) {
  struct stat st {};
  const int fd = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  const bool told = fd >= 0 && ::fstat(fd, &st) == 0;
  if (fd >= 0) ::close(fd);
  return told ? std::pair<Int64, Int64>{st.st_size, static_cast<Int64>(st.st_blocks) * 512}
              : std::pair<Int64, Int64>{-1, -1};
}

// Each writer's file claims more cells than need no bytes (2^20, the XML files 2^24), far more than a sixteenth of
// its bytes: every reader must take the cells from what the file holds as it is read.
TEST(CompressedFiles, EveryFileThatTheSuiteWritesLoadsBack) {
  testsupport::TempDir dir;
  const struct {
    const char* Label;
    std::function<void(const std::string&)> Write;
    std::function<std::string(const std::string&)> Load;  // "" when the file loaded back whole
  } cases[] = {
      {"TVector text of 1100000 zeros",
       [](const std::string& File) {
         TVector v(nullptr);
         v.Resize(1100000);
         v.Fill(0);
         v.SetVal(1100000, 2.5);
         ASSERT_TRUE(v.StoreOnFile(1, 1100000, 4, File));
       },
       [](const std::string& File) -> std::string {
         TVector v(nullptr);
         if (!v.LoadFromFile(File, true)) return "refused";
         return v.NrOfElem() == 1100000 && v.GetVal(1100000) == 2.5 ? "" : "other values";
       }},
      {"TMatrix table of 1100 x 1000",
       [](const std::string& File) {
         TMatrix m(nullptr);
         m.Resize(1100, 1000);
         m.SetVal(1100, 1000, -1.5);
         ASSERT_TRUE(m.StoreOnFile(1, 1, 1100, 1000, File));
       },
       [](const std::string& File) -> std::string {
         TMatrix m(nullptr);
         if (!m.LoadFromFile(File, true)) return "refused";
         return m.NrOfColumns() == 1100 && m.NrOfRows() == 1000 && m.GetVal(1100, 1000) == -1.5 ? ""
                                                                                                 : "other values";
       }},
      {"TIntMatrix XML of 4097 x 4096, every 32nd cell set",
       [](const std::string& File) {
         TIntMatrix m(nullptr);
         m.Resize(4097, 4096);
         for (Integer r = 1; r <= 4096; ++r)
           for (Integer c = 1 + r % 32; c <= 4097; c += 32) m.SetVal(c, r, c);
         m.SaveAsXMLFile(File, "big");
       },
       [](const std::string& File) -> std::string {
         TIntMatrix m(nullptr);
         if (!m.LoadFromXMLFile(File, "big")) return "refused";
         // Row 4095 holds the columns 32, 64, ... 4096.
         return m.NrOfColumns() == 4097 && m.NrOfRows() == 4096 && m.GetVal(32, 4095) == 32 &&
                        m.GetVal(33, 4095) == 0 && m.GetVal(4096, 4095) == 4096
                    ? ""
                    : "other values";
       }},
      {"TCurveFit table of 1048577 rows",
       [](const std::string& File) {
         TCurveFit fit(nullptr);
         for (Integer i = 0; i <= 1 << 20; ++i) fit.EnterStatValue(i % 7, 0);
         ASSERT_EQ(fit.ExportAsASC(File, "pairs", 0), "");
       },
       [](const std::string& File) -> std::string {
         TCurveFit fit(nullptr);
         try {
           if (fit.ImportASC(File) != 0) return "refused";
         } catch (const EKRDMath2Error& e) {
           return e.Message();
         }
         return fit.NumData() == (1 << 20) + 1 && fit.GetDataX(1 << 20) == ((1 << 20) - 1) % 7 ? "" : "other values";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string file = dir.File("written");
    c.Write(file);
    const testsupport::TCompressedBlocks compressing;
    const auto [size, blockBytes] = SizeAndBlockBytes(file);
    ASSERT_LE(blockBytes, size / 16) << "the blocks of a compressed file";
    EXPECT_EQ(c.Load(file), "");
  }
}

}  // namespace
