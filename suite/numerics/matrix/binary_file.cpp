#include "suite/numerics/matrix/binary_file.h"

#include <algorithm>
#include <bit>

#include "suite/foundation/stringl/trimpad.h"

namespace detail {

static_assert(std::endian::native == std::endian::little, "the file's numbers are the memory's bytes");

namespace {

// Records per buffered transfer: 1 MiB.
constexpr Int64 kChunkRecords = 256;

void PutInt32(Byte* p, Integer v) { std::memcpy(p, &v, 4); }
Integer GetInt32(const Byte* p) {
  Integer v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

void EncodeBinaryHeader(const TBinaryMatrixHeader& Header, Byte* Record) {
  std::memset(Record, 0, kBinaryRecordSize);
  PutInt32(Record + 0, Header.NumX);
  PutInt32(Record + 4, Header.NumY);
  PutInt32(Record + 8, Header.NumZ);
  PutInt32(Record + 12, Header.NumT);
  const std::string id = ShortString(Header.DataID, 255);
  Record[16] = static_cast<Byte>(id.size());
  std::memcpy(Record + 17, id.data(), id.size());
}

TBinaryMatrixHeader DecodeBinaryHeader(const Byte* Record) {
  TBinaryMatrixHeader h;
  h.NumX = GetInt32(Record + 0);
  h.NumY = GetInt32(Record + 4);
  h.NumZ = GetInt32(Record + 8);
  h.NumT = GetInt32(Record + 12);
  h.DataID.assign(reinterpret_cast<const char*>(Record + 17), Record[16]);
  return h;
}

TBinaryMatrixHeader ReadBinaryHeaderRecord(TRecordFile& F, Byte* Record) {
  std::vector<Byte> rec(kBinaryRecordSize);
  F.BlockRead(rec.data(), 1);
  if (Record != nullptr) std::copy(rec.begin(), rec.end(), Record);
  return DecodeBinaryHeader(rec.data());
}

Int64 BinaryDataRecords(Int64 Values, Int64 PerRecord) noexcept {
  return std::max<Int64>(1, Values / PerRecord + (Values % PerRecord != 0 ? 1 : 0));
}

Int64 BinaryCubeValues(const TBinaryMatrixHeader& Header) noexcept {
  Int64 n = 1;
  for (const Integer c : {Header.NumX, Header.NumY, Header.NumZ, Header.NumT}) {
    if (c < 1 || __builtin_mul_overflow(n, static_cast<Int64>(c), &n)) return -1;
  }
  return n;
}

bool BinaryFileHoldsValues(TRecordFile& F, Int64 Values, Int64 PerRecord) {
  return F.FileSize() - 1 >= BinaryDataRecords(Values, PerRecord);
}

TBinaryRecordWriter::TBinaryRecordWriter(TRecordFile& F, const Byte* Start, Int64 StartBytes)
    : FFile(F), FBuf(static_cast<std::size_t>(kChunkRecords * kBinaryRecordSize)), FPrev(kBinaryRecordSize) {
  if (Start != nullptr) std::copy_n(Start, kBinaryRecordSize, FPrev.begin());
  std::copy_n(FPrev.begin(), StartBytes, FBuf.begin());
  FFill = StartBytes;
}

void TBinaryRecordWriter::Flush() {
  const Int64 records = FFill / kBinaryRecordSize;
  if (records == 0) return;
  FFile.BlockWrite(FBuf.data(), records);
  const Byte* last = FBuf.data() + (records - 1) * kBinaryRecordSize;
  std::copy_n(last, kBinaryRecordSize, FPrev.begin());
  const Int64 rest = FFill - records * kBinaryRecordSize;
  std::copy_n(FBuf.data() + records * kBinaryRecordSize, rest, FBuf.begin());
  FFill = rest;
  FWroteAny = true;
}

void TBinaryRecordWriter::Put(const void* Bytes, Int64 Count) {
  const Byte* p = static_cast<const Byte*>(Bytes);
  const Int64 capacity = static_cast<Int64>(FBuf.size());
  while (Count > 0) {
    if (FFill % kBinaryRecordSize == 0 && Count >= kBinaryRecordSize) {
      Flush();
      const Int64 records = Count / kBinaryRecordSize;
      FFile.BlockWrite(p, records);
      const Int64 bytes = records * kBinaryRecordSize;
      std::copy_n(p + bytes - kBinaryRecordSize, kBinaryRecordSize, FPrev.begin());
      FWroteAny = true;
      p += bytes;
      Count -= bytes;
      continue;
    }
    // Fill up the record in progress (or take a rest shorter than a record).
    const Int64 recordEnd = (FFill / kBinaryRecordSize + 1) * kBinaryRecordSize;
    const Int64 take = std::min(Count, recordEnd - FFill);
    std::copy_n(p, take, FBuf.data() + FFill);
    FFill += take;
    p += take;
    Count -= take;
    if (FFill == capacity) Flush();
  }
}

void TBinaryRecordWriter::Finish() {
  const Int64 used = FFill % kBinaryRecordSize;
  if (used > 0) {
    std::copy(FPrev.begin() + used, FPrev.end(), FBuf.begin() + FFill);
    FFill += kBinaryRecordSize - used;
  } else if (FFill == 0 && !FWroteAny) {
    std::copy(FPrev.begin(), FPrev.end(), FBuf.begin());
    FFill = kBinaryRecordSize;
  }
  Flush();
}

TBinaryRecordReader::TBinaryRecordReader(TRecordFile& F, Int64 First, Int64 PerValue)
    : FFile(F), FRec(kBinaryRecordSize), FPos(kBinaryRecordSize) {
  const Int64 perRecord = kBinaryRecordSize / PerValue;
  FFile.Seek(First / perRecord + 1);
  if (First % perRecord != 0) {
    FFile.BlockRead(FRec.data(), 1);
    FPos = (First % perRecord) * PerValue;
  }
}

void TBinaryRecordReader::Take(void* Bytes, Int64 Count) {
  Byte* p = static_cast<Byte*>(Bytes);
  while (Count > 0) {
    if (FPos < kBinaryRecordSize) {
      const Int64 take = std::min(Count, kBinaryRecordSize - FPos);
      std::copy_n(FRec.data() + FPos, take, p);
      FPos += take;
      p += take;
      Count -= take;
    } else if (Count >= kBinaryRecordSize) {
      const Int64 records = Count / kBinaryRecordSize;
      FFile.BlockRead(p, records);
      p += records * kBinaryRecordSize;
      Count -= records * kBinaryRecordSize;
    } else {
      FFile.BlockRead(FRec.data(), 1);
      FPos = 0;
    }
  }
}

}  // namespace detail
