#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/KRD_jcampdx.h"
#include "module/import/load_image_file.h"
#include "platform/runtime/exceptions.h"
#include "tests/gen/jcamp_image.h"
#include "tests/support/child_process.h"
#include "tests/support/compressed_blocks.h"
#include "tests/support/memory_growth.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteAllBytes;

constexpr int NSpectra = 3;
constexpr int NPoints = 4;

// Ordinate k (1-based) of spectrum s as the file stores it; the matrix holds it times YFACTOR 0.5.
int StoredY(int s, int k) { return (k % 2 == 0 ? -1 : 1) * (s * 100 + k); }

std::string Packed(int v) { return (v < 0 ? "" : "+") + std::to_string(v); }

// A LINK file of Spectra spectra of four points, CR LF line ends, two table lines per spectrum.
std::string ImageText(int Spectra = NSpectra) {
  std::string t = "##TITLE=image\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=LINK\r\n##BLOCKS=" + std::to_string(Spectra) +
                  "\r\n##END=\r\n";
  for (int s = 1; s <= Spectra; ++s) {
    t += "##TITLE=pixel " + std::to_string(s) + "\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=INFRARED SPECTRUM\r\n";
    t += "##FIRSTX=1000\r\n##LASTX=994\r\n##DELTAX=-2\r\n##YFACTOR=0.5\r\n##NPOINTS=4\r\n##XYDATA=(X++(Y..Y))\r\n";
    t += "1000" + Packed(StoredY(s, 1)) + Packed(StoredY(s, 2)) + Packed(StoredY(s, 3)) + "\r\n";
    t += "994" + Packed(StoredY(s, 4)) + "\r\n##END=\r\n";
  }
  return t;
}

// A target already holding other spectra, which a refused load must leave as they are.
class ImageLoad : public ::testing::Test {
protected:
  ImageLoad() {
    target.Resize(2, 2);
    target.SetVal(1, 1, 11);
    target.SetVal(2, 2, 22);
    info.NrOfSpectra = 4;
    info.Title = "before";
    target.OnChange = [this](TObject*) { ++changes; };
  }
  void ExpectTargetUnchanged() {
    EXPECT_EQ(target.NrOfColumns(), 2);
    EXPECT_EQ(target.NrOfRows(), 2);
    EXPECT_EQ(target.GetVal(1, 1), 11);
    EXPECT_EQ(target.GetVal(2, 2), 22);
    EXPECT_EQ(info.NrOfSpectra, 4);
    EXPECT_EQ(info.Title, "before");
    EXPECT_EQ(changes, 0);
  }
  std::string Write(const std::string& Text) {
    WriteAllBytes(dir.File("img.dx"), Text);
    return dir.File("img.dx");
  }
  // Loads a generated image of Width x Height spectra of Points points and expects every cell to hold its spectrum's
  // value, each spectrum in its own column.
  void ExpectEverySpectrumInItsColumn(Integer Width, Integer Height, Integer Points,
                                      const std::string& Title = TJcampImageSpec().Title) {
    TJcampImageSpec spec;
    spec.Title = Title;
    spec.Width = Width;
    spec.Height = Height;
    spec.Points = Points;
    WriteJcampImageFile(dir.File("img.dx"), spec);
    ASSERT_TRUE(LoadImageFile(dir.File("img.dx"), target, info));
    const Integer n = Width * Height;
    ASSERT_EQ(target.NrOfColumns(), n);
    ASSERT_EQ(target.NrOfRows(), Points);
    int wrong = 0;
    for (Integer s = 1; s <= n; ++s)
      for (Integer k = 1; k <= Points; ++k)
        if (target.GetVal(s, k) != static_cast<double>(JcampImageStoredY(spec, s, k)) * spec.YFactor) ++wrong;
    EXPECT_EQ(wrong, 0);
  }

  TempDir dir;
  TSpectraList target{nullptr};
  TImageFileInfo info;
  int changes = 0;
};

TEST_F(ImageLoad, ReadsEverySpectrumIntoItsColumnAndReportsProgressPerSpectrum) {
  std::vector<double> progress;
  int pumps = 0;
  TImageLoadFeedback feedback;
  feedback.OnProgress = [&](double p) { progress.push_back(p); };
  feedback.OnSpectrum = [&] {
    ++pumps;
    return true;
  };
  ASSERT_TRUE(LoadImageFile(Write(ImageText()), target, info, feedback));
  ASSERT_EQ(target.NrOfColumns(), NSpectra);
  ASSERT_EQ(target.NrOfRows(), NPoints);
  for (int s = 1; s <= NSpectra; ++s)
    for (int k = 1; k <= NPoints; ++k) EXPECT_EQ(target.GetVal(s, k), StoredY(s, k) * 0.5) << s << "," << k;
  EXPECT_EQ(info.NrOfSpectra, NSpectra);
  EXPECT_EQ(info.NrOfPoints, NPoints);
  EXPECT_EQ(info.FirstX, 1000);
  EXPECT_EQ(info.DeltaX, -2);
  EXPECT_EQ(info.Title, "pixel 3");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pumps, NSpectra);
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress[0], 0);
  EXPECT_DOUBLE_EQ(progress[1], 100.0 / 3);
  EXPECT_EQ(progress[3], 100);
}

TEST_F(ImageLoad, EverySpectrumOfALargerImageKeepsItsColumn) {
  for (const int n : {8, 9, 19}) {
    ASSERT_TRUE(LoadImageFile(Write(ImageText(n)), target, info));
    ASSERT_EQ(target.NrOfColumns(), n);
    for (int s = 1; s <= n; ++s)
      for (int k = 1; k <= NPoints; ++k) EXPECT_EQ(target.GetVal(s, k), StoredY(s, k) * 0.5) << n << ":" << s << "," << k;
  }
}

// The spectra of a small image are gathered eight at a time; those of an image of at least a large cell block (2
// MiB) whose cells get small pages in groups of 128, staged spectrum by spectrum and written eight points side by
// side: here more cells than need no bytes, and a NUL in every block's title, which ends the text that the load
// reads ahead. Every spectrum lands in its own column: whole groups and a part, points that are no multiple of
// eight, and spectra so long that a group is staged in more than a large block.
TEST_F(ImageLoad, SmallAndLargeImagesKeepEverySpectrumInItsColumn) {
  const std::string nul = std::string("pixel ") + '\0' + " of an image";
  const struct {
    const char* Label;
    Integer Width, Height, Points;
    std::string Title;
  } cases[] = {
      {"small: 37 groups of 8 and a part", 20, 15, 40, nul},
      {"large: four groups of 128 and a part, 1,152,000 cells", 24, 24, 2000, nul},
      {"large: a part of a group, 9001 points, 1,089,121 cells", 11, 11, 9001, nul},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ExpectEverySpectrumInItsColumn(c.Width, c.Height, c.Points, c.Title);
  }
}

// A smaller list is written spectrum by spectrum where the cache keeps a line of every point's run, else eight
// spectra at a time a line per point: spectra a power of two apart, and a few spectra of many points (a group and a
// part). A large list of more cells than need no bytes, whose file has the text for them, is written as a smaller
// one. Every spectrum lands in its own column.
TEST_F(ImageLoad, EveryWayOfWritingTheCellsKeepsEverySpectrumInItsColumn) {
  const struct {
    const char* Label;
    Integer Width, Height, Points;
  } cases[] = {
      {"small, spectra written one by one", 10, 10, 300},
      {"small, 256 spectra a power of two apart: 32 groups of 8", 16, 16, 250},
      {"small, 9 spectra of 5000 points: a group of 8 and a part", 3, 3, 5000},
      {"large, 1,152,000 cells, its text read ahead: 72 groups of 8", 24, 24, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ExpectEverySpectrumInItsColumn(c.Width, c.Height, c.Points);
  }
}

TEST_F(ImageLoad, ASingleSpectrumIsAnImage) {
  std::string text = ImageText();
  text.replace(text.find("##BLOCKS=3"), 10, "##BLOCKS=1");
  ASSERT_TRUE(LoadImageFile(Write(text), target, info));
  EXPECT_EQ(target.NrOfColumns(), 1);
  EXPECT_EQ(target.GetVal(1, 4), StoredY(1, 4) * 0.5);
  EXPECT_EQ(info.Title, "pixel 1");
}

TEST_F(ImageLoad, CancellingLeavesTheTargetAsItWas) {
  int pumps = 0;
  TImageLoadFeedback feedback;
  feedback.OnSpectrum = [&] { return ++pumps < 2; };
  EXPECT_FALSE(LoadImageFile(Write(ImageText()), target, info, feedback));
  EXPECT_EQ(pumps, 2);
  ExpectTargetUnchanged();
}

TEST_F(ImageLoad, AFileThatCannotBeOpenedRaisesTheIoError) {
  EXPECT_THROW(LoadImageFile(dir.File("missing.dx"), target, info), EInOutError);
  ExpectTargetUnchanged();
}

TEST_F(ImageLoad, MalformedFilesAreRefusedWithTheBlockAndTheReason) {
  const struct {
    const char* name;
    int block;  // the spectrum block whose text changes; 0 the start of the file
    std::string from, to;
    std::string message;  // "{size}" stands for the file's size in bytes
  } cases[] = {
      {"empty file", 0, ImageText(), "", "first block: no ##TITLE= line: the file holds no JCAMP-DX block"},
      {"no LINK block", 0, "##DATA TYPE=LINK\r\n", "",
       "first block: no LINK block with a BLOCKS value: the file announces no spectra"},
      {"LINK without JCAMP-DX line", 0, "##JCAMP-DX=4.24\r\n", "",
       "first block: the line after ##TITLE= is no ##JCAMP-DX= line"},
      {"no spectrum", 0, "##BLOCKS=3", "##BLOCKS=0", "LINK block: BLOCKS is 0: the file announces no spectrum"},
      {"BLOCKS no integer", 0, "##BLOCKS=3", "##BLOCKS=3x", "first block: BLOCKS value is no integer: \"3x\""},
      {"BLOCKS beyond the file", 0, "##BLOCKS=3", "##BLOCKS=900",
       "LINK block: BLOCKS 900 is more blocks than the file's {size} bytes can hold"},
      {"fewer blocks than announced", 0, "##BLOCKS=3", "##BLOCKS=4",
       "spectrum block 4 of 4: missing: the file ends after 3 of the 4 spectrum blocks that BLOCKS announces"},
      {"block without JCAMP-DX line", 2, "##JCAMP-DX=4.24\r\n", "\r\n",
       "spectrum block 2 of 3: the line after ##TITLE= is no ##JCAMP-DX= line"},
      {"no NPOINTS", 2, "##NPOINTS=4\r\n", "", "spectrum block 2 of 3: no NPOINTS"},
      {"NPOINTS 0", 1, "##NPOINTS=4", "##NPOINTS=0",
       "spectrum block 1 of 3: NPOINTS is 0: a spectrum needs at least one point"},
      {"NPOINTS negative", 1, "##NPOINTS=4", "##NPOINTS=-4",
       "spectrum block 1 of 3: NPOINTS value -4 is a negative count"},
      {"spectra beyond the file", 1, "##NPOINTS=4", "##NPOINTS=200",
       "spectrum block 1 of 3: 3 spectra of 200 points are more than the file's {size} bytes can hold"},
      {"table form with a blank", 2, "##XYDATA=(X++(Y..Y))", "##XYDATA= (X++(Y..Y))",
       "spectrum block 2 of 3: no ##XYDATA=(X++(Y..Y)) table for its 4 points"},
      {"fewer points than NPOINTS", 3, "994" + Packed(StoredY(3, 4)), "994",
       "spectrum block 3 of 3: 3 data points where NPOINTS announces 4"},
      {"NPOINTS differs", 2, "##NPOINTS=4", "##NPOINTS=3", "spectrum block 2 of 3: NPOINTS 3 differs from the "
                                                           "first spectrum block's 4"},
      {"FIRSTX differs", 3, "##FIRSTX=1000", "##FIRSTX=999.5",
       "spectrum block 3 of 3: FIRSTX 999.5 differs from the first spectrum block's 1000"},
      {"DELTAX differs", 2, "##DELTAX=-2", "##DELTAX=-2.5",
       "spectrum block 2 of 3: DELTAX -2.5 differs from the first spectrum block's -2"},
      {"DELTAX 0", 1, "##DELTAX=-2", "##DELTAX=0", "spectrum block 1 of 3: DELTAX is 0 or missing"},
      {"DELTAX missing", 1, "##DELTAX=-2\r\n", "", "spectrum block 1 of 3: DELTAX is 0 or missing"},
      {"blank between numbers", 2, "1000+", "1000 +", "spectrum block 2 of 3: error during Jcamp/dx decoding: 1000"},
      {"lone sign", 2, "\r\n994", "+\r\n994", "spectrum block 2 of 3: error during Jcamp/dx decoding: +"},
      {"NPOINTS no integer", 3, "##NPOINTS=4", "##NPOINTS=four",
       "spectrum block 3 of 3: NPOINTS value is no integer: \"four\""},
      {"YFACTOR empty", 2, "##YFACTOR=0.5", "##YFACTOR=", "spectrum block 2 of 3: YFACTOR value is no number: \"\""},
      {"FIRSTX no number", 1, "##FIRSTX=1000", "##FIRSTX=x1000",
       "spectrum block 1 of 3: FIRSTX value is no number: \"x1000\""},
      {"DELTAX empty", 3, "##DELTAX=-2", "##DELTAX=", "spectrum block 3 of 3: DELTAX value is no number: \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = ImageText();
    const std::size_t start = c.block == 0 ? 0 : text.find("##TITLE=pixel " + std::to_string(c.block));
    const std::size_t at = text.find(c.from, start);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    std::string message = c.message;
    if (const auto p = message.find("{size}"); p != std::string::npos)
      message.replace(p, 6, std::to_string(text.size()));
    try {
      LoadImageFile(Write(text), target, info);
      ADD_FAILURE() << "not refused";
    } catch (const EKRDJcampError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    ExpectTargetUnchanged();
  }
}

TEST_F(ImageLoad, OtherJcampFilesAreRefusedCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(JDX_TEST_DATA_DIR) + "/jcamp")) {
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_THROW(LoadImageFile(entry.path().string(), target, info), EKRDJcampError);
    ExpectTargetUnchanged();
  }
}

// The start of an image file whose LINK block claims Spectra spectra, followed by Blocks spectrum blocks that claim
// Points points each and hold the first PointsWritten of them (ordinates +1, two bytes a point, a thousand to a
// line); nothing follows.
std::string ClaimingImageStart(Int64 Spectra, int Points, int PointsWritten, int Blocks = 1) {
  std::string block = "##JCAMP-DX=4.24\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##FIRSTX=1000\r\n##DELTAX=-2\r\n##NPOINTS=" +
                      std::to_string(Points) + "\r\n##XYDATA=(X++(Y..Y))\r\n";
  for (int k = 0; k < PointsWritten; k += 1000) {
    block += std::to_string(1000 - 2 * k);
    for (int p = k; p < std::min(PointsWritten, k + 1000); ++p) block += "+1";
    block += "\r\n";
  }
  block += "##END=\r\n";
  std::string t = "##TITLE=image\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=LINK\r\n##BLOCKS=" + std::to_string(Spectra) +
                  "\r\n##END=\r\n";
  for (int b = 1; b <= Blocks; ++b) t += "##TITLE=pixel " + std::to_string(b) + "\r\n" + block;
  return t;
}

// Files that claim spectra they do not hold: sparse files, their text at the start and zeros behind it. The load
// refuses each, and its memory grows with the spectra it read, not with the claim, which would take the cells
// of every spectrum at once. Each load runs in a child process whose address space is capped and that an alarm
// ends.
TEST(ImageLoadMemory, AFileTakesTheMemoryOfWhatItHoldsNotOfWhatItClaims) {
  const struct {
    const char* Label;
    Int64 Spectra;
    int Points;
    int PointsWritten;  // of the first spectrum block; fewer than Points fail that block
    Int64 FileBytes;
  } cases[] = {
      // 10 million spectra of 5 points, 400 MB of cells.
      {"many spectra", 10000000, 5, 5, Int64(256) << 20},
      // 1000 spectra of 100000 points, 800 MB of cells in runs of 8000 bytes: a page of every run for the first
      // spectrum alone would be 400 MB.
      {"long spectra", 1000, 100000, 100000, Int64(256) << 20},
      // One spectrum claiming 100 million points (800 MB) and holding three.
      {"points the first block lacks", 1, 100000000, 3, Int64(256) << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir dir;
    const std::string name = dir.File("claims.dx");
    testsupport::WriteSparse(name, c.FileBytes, 0, ClaimingImageStart(c.Spectra, c.Points, c.PointsWritten));
    EXPECT_TRUE(testsupport::PassesInChild(
        [&]() -> std::string {
          testsupport::CapChildMemory(Int64(3) << 30);
          const testsupport::TMemoryGrowth growth;
          TSpectraList target(nullptr);
          TImageFileInfo info;
          try {
            LoadImageFile(name, target, info);
            return "loaded";
          } catch (const Exception&) {
          }
          const long long grown = growth.Peak();
          return grown < (Int64(48) << 20) ? "" : "the memory grew by " + std::to_string(grown) + " bytes";
        },
        30));
  }
}

// A sparse file whose first 300 spectrum blocks of 20000 points are there and whose claim of 1000 spectra is not:
// its cells get small pages, and the memory grows with the spectra read, a group of 128 at a time. A group fills
// 1 KiB of each point's run of 8000 bytes, so that the pages its first write takes hold about five times the
// group's bytes, and the staged spectra add their own: before each spectrum is read the growth stays below eight
// times the bytes of the spectra read so far and 8 MiB. Written in smaller groups, the first of them would take a
// page of every run, 80 MB for a few spectra. In a child process.
TEST(ImageLoadMemory, TheMemoryGrowsWithTheSpectraReadAGroupAtATime) {
  constexpr int Spectra = 1000, Points = 20000, Blocks = 300;
  TempDir dir;
  const std::string name = dir.File("claims.dx");
  testsupport::WriteSparse(name, Int64(Spectra) * Points * 2 + (Int64(1) << 20), 0,
                           ClaimingImageStart(Spectra, Points, Points, Blocks));
  EXPECT_TRUE(testsupport::PassesInChild(
      [&]() -> std::string {
        testsupport::CapChildMemory(Int64(3) << 30);
        std::string wrong;
        Integer read = 0;  // spectra read whole
        TImageLoadFeedback feedback;
        const testsupport::TMemoryGrowth growth;
        feedback.OnSpectrum = [&] {
          const long long grown = growth.Peak();
          const long long bound = 8 * Int64(read) * Points * 8 + (Int64(8) << 20);
          if (wrong.empty() && grown > bound)
            wrong = "after " + std::to_string(read) + " spectra the memory grew by " + std::to_string(grown) +
                    " bytes, more than " + std::to_string(bound);
          ++read;
          return true;
        };
        TSpectraList target(nullptr);
        TImageFileInfo info;
        try {
          LoadImageFile(name, target, info, feedback);
          return "loaded";
        } catch (const Exception&) {
        }
        if (read != Blocks + 1) return "the load stopped at spectrum " + std::to_string(read);
        return wrong;
      },
      30));
}

// The mappings of at least Bytes that want no huge pages (the flag "nh" of /proc/self/smaps): the cells of a large
// list are one while the spectra fill them, unless the file holds what it claims.
int NoHugePageMappingsOf(Int64 Bytes) {
  std::ifstream maps("/proc/self/smaps");
  int found = 0;
  Int64 size = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.compare(0, 5, "Size:") == 0) size = std::stoll(line.substr(5)) * 1024;
    if (line.compare(0, 8, "VmFlags:") == 0 && size >= Bytes && (line + " ").find(" nh ") != std::string::npos)
      ++found;
  }
  return found;
}

// Whether the system marks a mapping advised to take no huge pages, as NoHugePageMappingsOf reads it: not where it
// has none, nor under a user-mode emulator (the 32-bit build's tests), which passes no such advice on.
bool TakesHugePageAdvice() {
  constexpr std::size_t Bytes = std::size_t{4} << 20;
  const int before = NoHugePageMappingsOf(static_cast<Int64>(Bytes));
  void* const block = ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  const bool taken =
      ::madvise(block, Bytes, MADV_NOHUGEPAGE) == 0 && NoHugePageMappingsOf(static_cast<Int64>(Bytes)) > before;
  ::munmap(block, Bytes);
  return taken;
}

// Huge pages back a large list where the file has the text for its cells (a byte a cell, as the suite's text
// readers count), read ahead of the first spectrum: an image of 24 x 24 spectra of 2000 points (1,152,000 cells,
// more than need no bytes) takes them from its first spectrum on, on a file system that compresses it (its blocks
// a sixteenth of its bytes) as on a plain one. The same image cut after its first megabyte, zeros behind (a sparse
// file of the whole image's size), is advised against them while its spectra fill the cells. The advice on the
// cells is looked at before the second spectrum and before the last one are read.
TEST(ImageLoadMemory, HugePagesBackALargeListWhoseFileHoldsTheTextForItWhateverTheFileTakesOnTheDisk) {
  if (!TakesHugePageAdvice()) GTEST_SKIP() << "the system takes no advice on huge pages (none, or an emulator)";
  TJcampImageSpec spec;
  spec.Width = 24;
  spec.Height = 24;
  spec.Points = 2000;
  const Integer spectra = spec.Width * spec.Height;
  const Int64 cellBytes = Int64(spectra) * spec.Points * 8;
  TempDir dir;
  const std::string whole = dir.File("image.dx");
  const Int64 size = WriteJcampImageFile(whole, spec);
  std::string text(std::size_t{1} << 20, '\0');
  std::ifstream(whole, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
  const std::string cut = dir.File("cut.dx");
  testsupport::WriteSparse(cut, size, 0, text);
  const struct {
    const char* Label;
    const std::string& File;
    bool Compressed;
    int AtSecond;  // mappings of the cells advised against huge pages
    int AtLast;
  } cases[] = {
      {"plain", whole, false, 0, 0},
      {"compressed", whole, true, 0, 0},
      {"text cut short", cut, false, 1, -1},  // refused at the zeros, before the last spectrum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const int before = NoHugePageMappingsOf(cellBytes);
    int atSecond = -1, atLast = -1;
    Integer i = 0;
    TImageLoadFeedback feedback;
    feedback.OnSpectrum = [&] {
      ++i;
      if (i == 2) atSecond = NoHugePageMappingsOf(cellBytes) - before;
      if (i == spectra) atLast = NoHugePageMappingsOf(cellBytes) - before;
      return true;
    };
    TSpectraList target(nullptr);
    TImageFileInfo info;
    bool loaded = false;
    try {
      const testsupport::TCompressedBlocks blocks(c.Compressed);
      loaded = LoadImageFile(c.File, target, info, feedback);
    } catch (const Exception&) {
    }
    EXPECT_EQ(loaded, c.AtLast == 0);
    EXPECT_EQ(atSecond, c.AtSecond) << "the cells want huge pages where the file has the text for them";
    EXPECT_EQ(atLast, c.AtLast);
  }
}

// A claim beyond the memory that the process may have is refused naming the file, the block and the claim: the
// spectra's cells, or the points of one spectrum that the reader holds. The target keeps its spectra. Files of
// 8 GiB, sparse; each load in a child process whose address space is capped at 1 GiB more.
TEST(ImageLoadMemory, AClaimBeyondTheMemoryLeftIsRefusedNamingTheFileAndTheClaim) {
#if defined(JDX_TESTS_UNDER_ASAN)
  GTEST_SKIP() << "the address space is not capped under AddressSanitizer";
#endif
  const struct {
    const char* Label;
    Int64 Spectra;
    int Points, PointsWritten;
    std::string Message;  // behind the block; "{file}" the file's name
  } cases[] = {
      {"400 million spectra of 5 points", 400000000, 5, 5,
       "spectrum block 1 of 400000000: \"{file}\" claims 400000000 spectra of 5 points, 16000000000 bytes of cells, "
       "more than the memory left"},
      {"a spectrum of a billion points", 1, 1000000000, 3,
       "spectrum block 1 of 1: \"{file}\" claims NPOINTS 1000000000, 16000000000 bytes of points, more than the "
       "memory left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir dir;
    const std::string name = dir.File("claims.dx");
    testsupport::WriteSparse(name, Int64(8) << 30, 0, ClaimingImageStart(c.Spectra, c.Points, c.PointsWritten));
    std::string expected = c.Message;
    expected.replace(expected.find("{file}"), 6, name);
    EXPECT_TRUE(testsupport::PassesInChild(
        [&]() -> std::string {
          testsupport::CapChildMemory(Int64(1) << 30);
          TSpectraList target(nullptr);
          target.Resize(2, 2);
          target.SetVal(2, 2, 22);
          TImageFileInfo info;
          try {
            LoadImageFile(name, target, info);
            return "loaded";
          } catch (const EKRDJcampError& e) {
            if (e.Message() != expected) return e.Message();
          }
          return target.NrOfColumns() == 2 && target.GetVal(2, 2) == 22 ? "" : "the target changed";
        },
        30));
  }
}

}  // namespace
