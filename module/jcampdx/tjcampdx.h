#pragma once
// TJcampDx: a reader of JCAMP-DX text files, one block at a time, for the image files of the FT-IR microscope
// (a LINK block announcing the number of blocks, then one infrared-spectrum block per pixel).
//
// It reads the subset these files use: labelled header lines "##LABEL=value" and an (X++(Y..Y)) table whose
// values are packed (numbers joined by their signs, no blanks, no decimal points). The abscissa values of the
// table are not used: point k lies at FirstX + (k - 1) * DeltaX. Blanks between numbers and the AFFN, SQZ, DIF
// and DUP forms are not read: such a line raises the decoding error.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/textfile.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/numerics/matrix/tmatrix.h"

enum TSpectrumType : Byte { stIR, stNMR, stUV, stMS, stRaman, stLink, stUnknown };
enum TXUnits : Byte { xuInvCm, xuMicrons, xuNanom, xuSeconds, xuUnknown };
enum TYUnits : Byte { yuTmitt, yuReflect, yuAbsorb, yuKubMunk, yuArbit, yuUnknown };

namespace detail {
// What the last ReadNextBlock met in its block, for callers that must tell a label of the block itself from a
// value kept from an earlier block.
struct TJcampBlockInfo {
  bool LinkBlocks = false;    // a LINK block whose BLOCKS label ended the reading
  bool HasNPoints = false;    // the block has its own NPOINTS label
  bool TableEntered = false;  // an "(X++(Y..Y))" table was started
  Int64 PointsRead = 0;       // ordinates of the (last) table, also those beyond NPOINTS that were dropped
};

// The size in bytes of the file F reads (or, when F is closed, of the file bound to it), the largest Int64 when the
// system cannot tell it. Counts from a file are checked against it before anything is allocated for them.
Int64 TextFileSize(const TextFile& F);
}  // namespace detail

class TJcampDx : public TComponent {
public:
  // Creates the data matrix (1 x 1) and clears the fields.
  explicit TJcampDx(TComponent* AOwner);

  // Empties the texts, sets the kinds and units to unknown, the numbers to 0 and YFactor to 1 (a file without
  // YFACTOR thus keeps its ordinates), and sets every cell of the data matrix to 0 without changing its size.
  void ClearData();

  // Reads lines from F's current position (F open for input) and returns
  //   -99  no TITLE line before the end of the file, or the TITLE line is the file's last line;
  //   -1   the line after the TITLE line is no JCAMP-DX line;
  //   0    a block was read up to its END label or to the end of the file;
  //   n    the BLOCKS value n of a LINK block: reading stops right after that line, and the next call skips
  //        the rest of the LINK block while it looks for the next TITLE.
  // F is left after the last line consumed. Fields not labelled in the block keep their values (ClearData is
  // not called). A data line that is not packed raises EKRDJcampError "error during Jcamp/dx decoding: ..."
  // with the text of the number being read; a BLOCKS or NPOINTS value that is no integer or negative, a FIRSTX, DELTAX or
  // YFACTOR value that is empty or no number (blanks around the number are allowed), and an NPOINTS that the
  // file's size cannot hold (every point takes at least two bytes: a sign and a digit), raise EKRDJcampError
  // naming the label. The block is then abandoned where the error occurred.
  Integer ReadNextBlock(TextFile& F);

  // The ordinate of point ix (1-based), 0 outside 1..the data matrix's rows.
  double GetSpecDataY(Integer ix) const noexcept { return FXYData->GetVal(2, ix); }

  Integer SpecLeng() const noexcept { return FNPoints; }
  TSpectrumType SpecType() const noexcept { return FSpecType; }
  double FirstX() const noexcept { return FFirstX; }
  double DeltaX() const noexcept { return FDeltaX; }
  const std::string& Title() const noexcept { return FTitle; }

  // The last block's own labels and table; reset by every ReadNextBlock.
  const detail::TJcampBlockInfo& BlockInfo() const noexcept { return FBlockInfo; }

private:
  void HandleLabel(std::string_view Label, std::string_view Value, const TextFile& F, bool& Link, bool& InTable,
                   bool& Done, Integer& Result);
  void SetNPoints(std::string_view Value, const TextFile& F);
  void ReadDataLine(std::string_view Line);

  std::string FTitle;
  TSpectrumType FSpecType = stUnknown;
  std::string FOrigin;
  std::string FOwner;
  TDateTime FDtTime = 0;
  std::string FSpectrometer;
  std::string FParams;
  TXUnits FXUnits = xuUnknown;
  TYUnits FYUnits = yuUnknown;
  double FXFactor = 0;
  double FDeltaX = 0;
  double FYFactor = 1;
  double FFirstX = 0;
  double FLastX = 0;
  Integer FNPoints = 0;
  double FFirstY = 0;
  double FMaxY = 0;
  double FMinY = 0;
  TMatrix* FXYData;  // 2 columns (1 abscissa, 2 ordinate) x FNPoints rows; owned as a component

  detail::TJcampBlockInfo FBlockInfo;
  std::uint64_t FSizeOpenId = 0;  // the opening of a file whose size FSizeBytes is (TextFile::OpenId)
  Int64 FSizeBytes = 0;
  std::string FLine;  // the lines that do not lie whole in the file's buffer, kept across calls for its capacity
};
