#pragma once
// Writing the data-set header, base path + ".qrnl": 8-bit text, every line ended by CR LF. A keyword line is
// "\", the keyword, one blank and the value; "description", "layertecdat", "props?", "maskids", "linkedfiles" and
// "photos" announce a number of plain lines that follow. The data-set writer calls WriteDataSetHeader as its
// header step; the cube gives the sizes. TMetaData::LoadMetaData reads every header written here.
//
// Values that must stay on one line (author, sample id, axis names, checksum, unit labels, mask names, linked
// file names, photo file names) have every CR and LF replaced by a blank; the protocol's line ends are made
// CR LF and its line count counts those lines.

#include <string>

#include "module/commdata/metadata.h"
#include "platform/io/replace_file.h"
#include "suite/numerics/KRD_matrix.h"

// Creates (or replaces) the header file FName through a temporary file renamed over it. A file that cannot be
// created or written raises EInOutError and leaves an existing FName as it was.
void WriteDataSetHeader(const std::string& FName, const TMetaData& MetaData, const TMat4D& Cube);
// The same text written into Target's temporary file (created, still empty), which the caller commits.
void WriteDataSetHeader(detail::TReplacementFile& Target, const TMetaData& MetaData, const TMat4D& Cube);

namespace detail {
// The whole header text for a cube of NumX x NumY x NumZ x NumT cells.
std::string DataSetHeaderText(const TMetaData& MetaData, Integer NumX, Integer NumY, Integer NumZ, Integer NumT);
// S with every CR and LF replaced by a blank.
std::string SingleLine(std::string_view S);
}  // namespace detail
