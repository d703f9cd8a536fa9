#pragma once
// The record layout of the binary matrix file, shared by TMatrix, TIntMatrix and TMat4D.
//
// The file is a sequence of 4096-byte records, numbers little-endian. Record 0 is the header: NumX, NumY, NumZ,
// NumT as signed 32-bit integers at offsets 0, 4, 8, 12 (NumZ = NumT = 0 in a two-dimensional file), the DataID
// as a length byte at 16 and its text from 17 (at most 255 bytes), zeros elsewhere; readers ignore every byte
// after the text. Records 1 and following hold the values, 512 Doubles or 1024 Int32 each, one after another
// across record boundaries: the value with 0-based index k lies in record k div P + 1 at position k mod P.
// The last record is always written whole, and a file has at least one data record: 4096 * (1 + max(1,
// ceil(n / P))) bytes for n values.

#include <cstring>
#include <string>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/io/recordfile.h"
#include "platform/runtime/types.h"

namespace detail {

// The message of a binary matrix file whose header or size does not fit its class.
inline constexpr const char* kWrongFormat = "binary matrix data has wrong format";

inline constexpr Integer kBinaryRecordSize = 4096;

struct TBinaryMatrixHeader {
  Integer NumX = 0;
  Integer NumY = 0;
  Integer NumZ = 0;
  Integer NumT = 0;
  std::string DataID;
};

// Record 0 as written: the counts and the DataID (cut to 255 bytes before a UTF-8 sequence that the cut would
// split), every other byte 0. Record holds kBinaryRecordSize bytes.
void EncodeBinaryHeader(const TBinaryMatrixHeader& Header, Byte* Record);
// The counts and the DataID of record 0; Record holds kBinaryRecordSize bytes.
TBinaryMatrixHeader DecodeBinaryHeader(const Byte* Record);
// Reads record 0 of F (positioned there) and decodes it; a file shorter than one record raises error 100.
// Record, when given, receives the raw bytes.
TBinaryMatrixHeader ReadBinaryHeaderRecord(TRecordFile& F, Byte* Record = nullptr);

// The data records that follow the header for Values values of PerRecord each: max(1, ceil(Values / PerRecord)).
Int64 BinaryDataRecords(Int64 Values, Int64 PerRecord) noexcept;
// The product of the four counts of a four-dimensional header, or -1 when one of them is below 1 or the
// product does not fit 64 bits.
Int64 BinaryCubeValues(const TBinaryMatrixHeader& Header) noexcept;
// True when F holds the header and every data record of Values values of PerRecord each.
bool BinaryFileHoldsValues(TRecordFile& F, Int64 Values, Int64 PerRecord);

// Writes values into consecutive data records with the file's rules for the last record. It stands in for one
// record buffer that is written each time it is full: the positions of the last record after the last value
// keep what that buffer held there, the values of the record written before it, or of the buffer's first
// content when it is the only one. Whole records are written straight from the caller's memory when they can
// be, the rest through a buffer of many records, so that transfers are large.
class TBinaryRecordWriter {
public:
  // F is positioned at the first record to write. Start: the record's first content (kBinaryRecordSize bytes,
  // nullptr for zeros); StartBytes: the bytes of it that stand before the first new value and are kept.
  TBinaryRecordWriter(TRecordFile& F, const Byte* Start, Int64 StartBytes);
  TBinaryRecordWriter(const TBinaryRecordWriter&) = delete;
  TBinaryRecordWriter& operator=(const TBinaryRecordWriter&) = delete;

  // The next Count bytes of values in file order (a whole number of values).
  void Put(const void* Bytes, Int64 Count);
  // Writes what is buffered, the last record whole; with no value at all, the first content once.
  void Finish();

private:
  void Flush();

  TRecordFile& FFile;
  std::vector<Byte> FBuf;
  std::vector<Byte> FPrev;  // the record written last, or the first content
  Int64 FFill = 0;
  bool FWroteAny = false;
};

// Reads values from consecutive data records, starting at value index First of PerValue bytes each.
class TBinaryRecordReader {
public:
  TBinaryRecordReader(TRecordFile& F, Int64 First, Int64 PerValue);
  TBinaryRecordReader(const TBinaryRecordReader&) = delete;
  TBinaryRecordReader& operator=(const TBinaryRecordReader&) = delete;

  // The next Count bytes of values in file order.
  void Take(void* Bytes, Int64 Count);

private:
  TRecordFile& FFile;
  std::vector<Byte> FRec;
  Int64 FPos;  // bytes of FRec already taken; kBinaryRecordSize when it is used up
};

// Writes the file into the temporary file of Target, which is there and still empty (made by Open or CreateEmpty;
// it is opened again by its name, neither emptied nor renamed): Header as record 0, then WriteValues puts the
// values into a TBinaryRecordWriter, which is finished. The caller commits Target. A failing write names Target
// (TReplacementFile::WriteByName). Target sees the bytes pass (TReplacementFile::Wrote).
template <class F>
void WriteBinaryMatrixFile(TReplacementFile& Target, const TBinaryMatrixHeader& Header, F&& WriteValues) {
  if (!Target.Pending()) RaiseInOutError(Target.Target(), ENOENT);
  Target.WriteByName([&] {
    TRecordFile file(kBinaryRecordSize);
    file.Reset(Target.Name(), fmOpenReadWrite);
    file.WatchWrites([&Target](Int64 At, const void* Bytes, Int64 Count) { Target.Wrote(At, Bytes, Count); });
    std::vector<Byte> header(kBinaryRecordSize);
    EncodeBinaryHeader(Header, header.data());
    file.BlockWrite(header.data(), 1);
    TBinaryRecordWriter writer(file, nullptr, 0);
    WriteValues(writer);
    writer.Finish();
    file.CloseFile();
  });
}

// Creates FName anew through a temporary file written as above, then put in FName's place. Any failure leaves an
// existing FName as it was.
template <class F>
void WriteBinaryMatrixFile(const std::string& FName, const TBinaryMatrixHeader& Header, F&& WriteValues) {
  TReplacementFile target(FName);
  if (const int e = target.CreateEmpty(); e != 0) RaiseInOutError(FName, e);
  WriteBinaryMatrixFile(target, Header, std::forward<F>(WriteValues));
  if (const int e = target.Commit(); e != 0) RaiseInOutError(FName, e);
}

}  // namespace detail
