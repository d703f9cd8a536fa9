#include "module/import/load_image_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "module/KRD_jcampdx.h"
#include "platform/io/textfile.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/matrix/allocation.h"

namespace {

// The least a block can take: "##TITLE=" and "##JCAMP-DX=" on lines of their own.
constexpr Int64 MinBlockBytes = 20;
// The least an ordinate of a packed table can take: a sign and a digit.
constexpr Int64 MinPointBytes = 2;

[[noreturn]] void Refuse(const std::string& Block, const std::string& Reason) {
  throw EKRDJcampError(Block + ": " + Reason);
}

// ReadNextBlock with the name of the block in front of the reader's own errors.
Integer ReadBlock(TJcampDx& Reader, TextFile& F, const std::string& Block) {
  try {
    return Reader.ReadNextBlock(F);
  } catch (const EKRDJcampError& e) {
    Refuse(Block, e.Message());
  }
}

// Refuses what ReadNextBlock found instead of a block.
void CheckBlockFound(Integer Result, const detail::TJcampBlockInfo& Found, const std::string& Block,
                     const std::string& Missing) {
  if (Found.LinkBlocks) return;
  if (Result == -99) Refuse(Block, Missing);
  if (Result == -1) Refuse(Block, "the line after ##TITLE= is no ##JCAMP-DX= line");
}

void CheckSameValue(const std::string& Block, const char* Label, double Value, double First) {
  if (Value != First)
    Refuse(Block, std::string(Label) + " " + FloatToStr(Value) + " differs from the first spectrum block's " +
                      FloatToStr(First));
}

// Puts spectra into the cube order of a spectra list: point j of spectrum i at (j - 1) x n + (i - 1). Written one
// by one as they arrive, the spectra put one cell into a cache line of every point's run, and the next spectrum
// writes beside it: fast while the cache keeps those lines. The runs lie n x 8 bytes apart, though, and when n
// holds a large power of two their lines fall on a few cache sets, so each is evicted before the next spectrum
// writes beside it. Such spectra are therefore gathered a group at a time, each as it arrives, and written into
// the cells when the group is full (or at the end): one run of the group's neighbouring cells per point.
//
// The cells of a smaller list are zeroed when they are had, so all their pages are taken at once; the cells of a
// large block (detail::kLargeCellBlock) are freshly mapped, read 0 until written, and with huge pages the first
// write takes memory for the whole list too (ReserveSpectra). Such a list's spectra are written one by one where
// the cache keeps a line of every point's run (RunLinesCached); else its group is one cache line of each run,
// eight spectra, staged point by point in a block of the group's size and copied a line per point, a copy of a
// size the compiler knows for a full group. That measured fastest at these sizes, and a first load takes the
// fewest page faults.
//
// A large list on small pages takes a page of memory only where it is first written. Written in small groups, the
// first spectra alone would touch a page of every point's run and so take memory for the whole list that the file
// only claims; its groups are therefore of 128 spectra, which fill 1 KiB of each run, a quarter of a small page, so
// that the memory in use stays proportional to the spectra read. Such a group is staged spectrum by spectrum, so
// that staging takes memory only as the spectra arrive too, in a block of at least one large cell block: mapped
// freshly, read 0 without being zeroed and backed by a huge page where the system offers them, so that it takes
// one page fault instead of hundreds of small ones on every first load of a process.
class TCubeOrderWriter {
public:
  static constexpr Integer Group = 128;   // spectra per group of a large list on small pages
  static constexpr Integer LineGroup = 8;  // of a list written by lines: a 64-byte cache line of doubles

  // HugePages: whether huge pages may back the list's cells. Throws std::bad_alloc when the group's cells cannot
  // be had.
  TCubeOrderWriter(TSpectraList& Target, bool HugePages)
      : FCells(Target.Data()), FN(static_cast<std::size_t>(Target.NrOfColumns())),
        FPoints(static_cast<std::size_t>(Target.NrOfRows())), FWay(WayFor(FN, FPoints, HugePages)),
        FGroup(std::min<std::size_t>(FWay == TWay::Runs ? Group : LineGroup, FN)), FStaged(NewStaging()) {}

  // Takes the ordinates 1..points of the reader as spectrum I (1-based, one after the other).
  void Add(Integer I, const TJcampDx& Reader) {
    if (FCount == 0) FFirst = static_cast<std::size_t>(I - 1);
    switch (FWay) {
      case TWay::Direct: {
        double* const cell = FCells + (I - 1);
        for (std::size_t j = 0; j < FPoints; ++j) cell[j * FN] = Reader.GetSpecDataY(static_cast<Integer>(j + 1));
        return;
      }
      case TWay::Lines: {
        double* const slot = FStaged.data() + FCount;
        for (std::size_t j = 0; j < FPoints; ++j)
          slot[j * LineGroup] = Reader.GetSpecDataY(static_cast<Integer>(j + 1));
        break;
      }
      case TWay::Runs: {
        double* const spectrum = FStaged.data() + FCount * FPoints;
        for (std::size_t j = 0; j < FPoints; ++j) spectrum[j] = Reader.GetSpecDataY(static_cast<Integer>(j + 1));
        break;
      }
    }
    if (++FCount == FGroup) Flush();
  }

  // Writes the spectra gathered so far.
  void Flush() noexcept {
    if (FCount == 0) return;
    if (FWay == TWay::Lines)
      FlushLines();
    else
      FlushRuns();
    FCount = 0;
  }

private:
  enum class TWay : std::uint8_t {
    Direct,  // a list taken whole whose runs' lines the cache keeps: each spectrum written as it arrives
    Lines,   // a list taken whole of other runs: groups of a cache line, staged point by point
    Runs,    // a large list on small pages: groups of Group, staged by spectrum
  };

  // Whether the cache keeps a line of every point's run of a smaller list while the spectra are written one by one.
  // The runs lie Stride = n x 8 bytes apart: their lines fall on WayBytes / 2^z sets of a cache whose ways hold
  // WayBytes each (2^z the greatest power of two in Stride, at least a line, at most a way), Ways lines a set, as
  // in the second-level caches of the processors of these years (at least 64 KiB a way, 8 ways). Half of that is
  // left to the reader's own lines. A list of fewer spectra than a line holds keeps all its runs in a few lines.
  static bool RunLinesCached(std::size_t N, std::size_t Points) {
    constexpr std::size_t LineBytes = 64, WayBytes = std::size_t{64} << 10, Ways = 8;
    const std::size_t stride = N * sizeof(double);
    if (stride < LineBytes) return true;
    const std::size_t power = std::clamp<std::size_t>(stride & (~stride + 1), LineBytes, WayBytes);
    return Points <= WayBytes / power * Ways / 2;
  }

  // A list whose memory is taken whole (a smaller one, a large one with huge pages) is written as the cache keeps
  // its runs' lines; a large one on small pages by groups of Group.
  static TWay WayFor(std::size_t N, std::size_t Points, bool HugePages) {
    if (!HugePages && N * Points >= detail::kLargeCellBlock / sizeof(double)) return TWay::Runs;
    return RunLinesCached(N, Points) ? TWay::Direct : TWay::Lines;
  }

  // A smaller list's staged points lie as their runs do: each point's part is one copy.
  void FlushLines() noexcept {
    const double* const staged = FStaged.data();
    double* const cells = FCells + FFirst;
    const std::size_t n = FN, points = FPoints;
    if (FCount == LineGroup) {
      for (std::size_t j = 0; j < points; ++j)
        std::memcpy(cells + j * n, staged + j * LineGroup, LineGroup * sizeof(double));
    } else {
      const std::size_t bytes = FCount * sizeof(double);
      for (std::size_t j = 0; j < points; ++j) std::memcpy(cells + j * n, staged + j * LineGroup, bytes);
    }
  }

  // A large list's staged spectra, eight points at a time: each spectrum's cache line of them is read once, and
  // eight runs are written side by side.
  void FlushRuns() noexcept {
    constexpr std::size_t Points = 8;
    const double* const staged = FStaged.data();
    std::size_t j = 0;
    for (; j + Points <= FPoints; j += Points) {
      double* const run = FCells + j * FN + FFirst;
      for (std::size_t m = 0; m < FCount; ++m) {
        const double* const from = staged + m * FPoints + j;
        for (std::size_t p = 0; p < Points; ++p) run[p * FN + m] = from[p];
      }
    }
    for (; j < FPoints; ++j) {
      double* const run = FCells + j * FN + FFirst;
      for (std::size_t m = 0; m < FCount; ++m) run[m] = staged[m * FPoints + j];
    }
  }

  // The staging block: none for spectra written directly, one group's cells, for a large list at least a large
  // block's.
  detail::TCellVector<double> NewStaging() {
    switch (FWay) {
      case TWay::Direct: return {};
      case TWay::Lines: return detail::NewCells<double>(FPoints * LineGroup);
      case TWay::Runs: break;
    }
    return detail::NewCells<double>(std::max(FPoints * FGroup, detail::kLargeCellBlock / sizeof(double)));
  }

  double* FCells;
  std::size_t FN;
  std::size_t FPoints;
  TWay FWay;
  std::size_t FGroup;                   // spectra per group: Group or LineGroup, or n when fewer
  // Spectrum m of the group, point j: j x LineGroup + m by line, else m x points + j.
  detail::TCellVector<double> FStaged;
  std::size_t FFirst = 0;               // 0-based index of the group's first spectrum
  std::size_t FCount = 0;               // spectra gathered
};

// The cells of n spectra of Points points for the list Spectra, fresh and untouched, and the writer that fills
// them; a list and a group that the memory cannot hold are refused naming the file, the block and the claim.
//
// A first write into the cells takes a page of memory: 2 MiB where huge pages back them, which spares the page
// faults of 512 small ones and, in a virtual machine, most of the load's time. Every group of spectra writes a
// little of every point's run, so with huge pages the first group takes memory for the whole list at once, as
// much as the file claims. They back the cells only where the file has the bytes for the list, by the rule of the
// suite's readers (a byte of text a cell, detail::TextCellsBackedByFile): taken with the first spectrum, or read
// ahead of it. A file is judged by the text it gives, never by its blocks on the disk, so that an image in a
// compressed folder gets the pages it gets in a plain one, and a sparse file, whose holes read as no text, the
// small pages that its spectra take as they arrive.
std::unique_ptr<TCubeOrderWriter> ReserveSpectra(TSpectraList& Spectra, Integer n, Integer Points, const TextFile& F,
                                                 const std::string& Block) {
  const bool held = detail::TextCellsBackedByFile(F, static_cast<Int64>(n) * Points);
  try {
    Spectra.Reserve(n, Points, held);
    return std::make_unique<TCubeOrderWriter>(Spectra, held);
  } catch (const EKRDMatrixError&) {
  } catch (const std::bad_alloc&) {
  }
  Refuse(Block, "\"" + F.FileName() + "\" claims " + IntToStr(n) + " spectra of " + IntToStr(Points) + " points, " +
                    IntToStr(static_cast<Int64>(n) * Points * 8) + " bytes of cells, more than the memory left");
}

}  // namespace

bool LoadImageFile(std::string_view FileName, TSpectraList& Target, TImageFileInfo& Info,
                   const TImageLoadFeedback& Feedback) {
  TextFile F;
  AssignFile(F, FileName);
  Reset(F);
  const Int64 size = detail::TextFileSize(F);
  const auto reader = std::make_unique<TJcampDx>(nullptr);
  const detail::TJcampBlockInfo& found = reader->BlockInfo();

  const std::string first = "first block";
  const Integer n = ReadBlock(*reader, F, first);
  CheckBlockFound(n, found, first, "no ##TITLE= line: the file holds no JCAMP-DX block");
  if (!found.LinkBlocks) Refuse(first, "no LINK block with a BLOCKS value: the file announces no spectra");
  if (n < 1) Refuse("LINK block", "BLOCKS is " + IntToStr(n) + ": the file announces no spectrum");
  if (n > size / MinBlockBytes)
    Refuse("LINK block", "BLOCKS " + IntToStr(n) + " is more blocks than the file's " + IntToStr(size) +
                             " bytes can hold");

  if (Feedback.OnProgress) Feedback.OnProgress(0);
  const auto spectra = std::make_unique<TSpectraList>(nullptr);
  std::unique_ptr<TCubeOrderWriter> writer;
  Integer points = 0;
  double firstX = 0;
  double deltaX = 0;
  for (Integer i = 1; i <= n; ++i) {
    if (Feedback.OnProgress) Feedback.OnProgress(static_cast<double>(i) / n * 100);
    if (Feedback.OnSpectrum && !Feedback.OnSpectrum()) return false;

    const std::string block = "spectrum block " + IntToStr(i) + " of " + IntToStr(n);
    const Integer result = ReadBlock(*reader, F, block);
    CheckBlockFound(result, found, block,
                    "missing: the file ends after " + IntToStr(i - 1) + " of the " + IntToStr(n) +
                        " spectrum blocks that BLOCKS announces");
    if (!found.HasNPoints) Refuse(block, "no NPOINTS");
    const Integer np = reader->SpecLeng();
    if (np < 1) Refuse(block, "NPOINTS is " + IntToStr(np) + ": a spectrum needs at least one point");
    if (i == 1) {
      points = np;
      firstX = reader->FirstX();
      deltaX = reader->DeltaX();
      if (deltaX == 0) Refuse(block, "DELTAX is 0 or missing");
      if (static_cast<Int64>(n) * points > size / MinPointBytes)
        Refuse(block, IntToStr(n) + " spectra of " + IntToStr(points) + " points are more than the file's " +
                          IntToStr(size) + " bytes can hold");
    } else {
      if (np != points)
        Refuse(block, "NPOINTS " + IntToStr(np) + " differs from the first spectrum block's " + IntToStr(points));
      CheckSameValue(block, "FIRSTX", reader->FirstX(), firstX);
      CheckSameValue(block, "DELTAX", reader->DeltaX(), deltaX);
    }
    if (!found.TableEntered)
      Refuse(block, "no ##XYDATA=(X++(Y..Y)) table for its " + IntToStr(points) + " points");
    if (found.PointsRead < points)
      Refuse(block, IntToStr(found.PointsRead) + " data points where NPOINTS announces " + IntToStr(points));
    // The cells are had once the first spectrum is whole, and take memory only as the spectra fill them.
    if (i == 1) writer = ReserveSpectra(*spectra, n, points, F, block);

    writer->Add(i, *reader);
  }
  writer->Flush();
  CloseFile(F);
  spectra->AllowHugePages();

  Target.SwapCells(*spectra);
  Target.Changed();
  Info.NrOfSpectra = n;
  Info.NrOfPoints = points;
  Info.FirstX = reader->FirstX();
  Info.DeltaX = reader->DeltaX();
  Info.Title = reader->Title();
  return true;
}
