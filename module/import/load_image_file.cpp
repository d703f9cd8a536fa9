#include "module/import/load_image_file.h"

#include <cstring>
#include <memory>
#include <vector>

#include "module/KRD_jcampdx.h"
#include "platform/io/textfile.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"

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

// Puts spectra into the cube order of a spectra list: point j of spectrum i at (j - 1) x n + (i - 1). The spectra
// are gathered a group of neighbours at a time and written when the group is full (or on Flush), one run of
// neighbouring cells per point: written alone, each spectrum would touch a cache line far from the last for
// every point, which costs as much as reading the spectrum.
class TCubeOrderWriter {
public:
  static constexpr Integer Group = 8;  // spectra per group: a 64-byte cache line of doubles

  explicit TCubeOrderWriter(TSpectraList& Target)
      : FCells(Target.Data()), FN(static_cast<std::size_t>(Target.NrOfColumns())),
        FPoints(static_cast<std::size_t>(Target.NrOfRows())), FStaged(FPoints * Group) {}

  // Takes the ordinates 1..points of the reader as spectrum I (1-based, one after the other).
  void Add(Integer I, const TJcampDx& Reader) {
    if (FCount == 0) FFirst = static_cast<std::size_t>(I - 1);
    double* const slot = FStaged.data() + FCount;
    for (std::size_t j = 0; j < FPoints; ++j) slot[j * Group] = Reader.GetSpecDataY(static_cast<Integer>(j + 1));
    if (++FCount == Group) Flush();
  }

  // Writes the spectra gathered so far.
  void Flush() noexcept {
    const std::size_t bytes = FCount * sizeof(double);
    for (std::size_t j = 0; j < FPoints; ++j) std::memcpy(FCells + j * FN + FFirst, FStaged.data() + j * Group, bytes);
    FCount = 0;
  }

private:
  double* FCells;
  std::size_t FN;
  std::size_t FPoints;
  std::vector<double> FStaged;  // point j of the group's spectrum m at j x Group + m
  std::size_t FFirst = 0;       // 0-based index of the group's first spectrum
  std::size_t FCount = 0;       // spectra gathered
};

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
      spectra->Resize(n, points);
      writer = std::make_unique<TCubeOrderWriter>(*spectra);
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

    writer->Add(i, *reader);
  }
  writer->Flush();
  CloseFile(F);

  Target.SwapCells(*spectra);
  Target.Changed();
  Info.NrOfSpectra = n;
  Info.NrOfPoints = points;
  Info.FirstX = reader->FirstX();
  Info.DeltaX = reader->DeltaX();
  Info.Title = reader->Title();
  return true;
}
