// The binary matrix file of TMat4D: whole files, ranges of time slots, single layers and appended slots.

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/binary_file.h"
#include "suite/numerics/matrix/percent_steps.h"
#include "suite/numerics/matrix/tmat4d.h"

namespace {

using detail::kBinaryRecordSize;

constexpr Int64 kPerRecord = kBinaryRecordSize / 8;
constexpr const char* kSlotBeyond = "specified time slot beyond data range";

[[noreturn]] void Fail(const TMat4D* M, const std::string& Reason) {
  detail::RaiseComponentError<EKRDMatrixError>(M, Reason);
}

// The first slot and the number of slots that TSlotStart, TSlotEnd choose of Available.
struct TSlotChoice {
  Integer First;
  Integer Count;
};

TSlotChoice ChooseSlots(const TMat4D* M, Integer TSlotStart, Integer TSlotEnd, Integer Available) {
  if (TSlotStart > Available) Fail(M, kSlotBeyond);
  if (TSlotStart < 1 || TSlotEnd < 1) return {1, Available};
  const Integer last = std::min(TSlotEnd, Available);
  if (last < TSlotStart) Fail(M, "specified time slot range is empty");
  return {TSlotStart, last - TSlotStart + 1};
}

// An open cube file with its header checked: every count 1 or more and Values, their product, within 64 bits.
struct TCubeFile {
  TRecordFile File{kBinaryRecordSize};
  detail::TBinaryMatrixHeader Header;
  Int64 Values = 0;
  std::vector<Byte> HeaderRecord = std::vector<Byte>(kBinaryRecordSize);

  TCubeFile(const TMat4D* M, const std::string& FName, Word Mode) {
    File.Reset(FName, Mode);
    Header = detail::ReadBinaryHeaderRecord(File, HeaderRecord.data());
    Values = detail::BinaryCubeValues(Header);
    if (Values < 0) Fail(M, detail::kWrongFormat);
  }
  Int64 SlotValues() const { return Values / Header.NumT; }
  bool Complete() { return detail::BinaryFileHoldsValues(File, Values, kPerRecord); }
  // Raises error 100 unless the file holds every record that its header announces.
  void RequireComplete() {
    if (!Complete()) File.RaiseReadBeyondEnd();
  }
};

// Reads the Count values (0-based First onward in the file) with the progress of Count values and hands each
// stretch to Process(first value index within the read, count, values).
template <class ProcessF>
void ReadValues(TMat4D* M, TCubeFile& Cube, Int64 First, Int64 Count, ProcessF&& Process) {
  detail::TBinaryRecordReader reader(Cube.File, First, 8);
  std::vector<double> buffer(static_cast<std::size_t>(std::min<Int64>(Count, 8 * kPerRecord)));
  const auto read = [&](Int64 From, Int64 N) {
    while (N > 0) {
      const Int64 n = std::min<Int64>(N, static_cast<Int64>(buffer.size()));
      reader.Take(buffer.data(), n * 8);
      Process(From, n, buffer.data());
      From += n;
      N -= n;
    }
  };
  detail::WithPercentSteps(Count, bool(M->OnPercentDone), read, [M](Integer P) { M->FirePercentDone(P); });
}

// The NumX * NumY values of one layer of one time slot, row by row with the column fastest, after the checks
// of both ReadLayer forms.
std::vector<double> ReadLayerValues(const TMat4D* M, TCubeFile& Cube, Integer Layer, Integer TSlot,
                                    Integer MatrixLayers) {
  const detail::TBinaryMatrixHeader& h = Cube.Header;
  if (TSlot < 1 || TSlot > h.NumT) Fail(M, kSlotBeyond);
  if (Layer < 1 || Layer > h.NumZ || Layer > MatrixLayers) Fail(M, "specified layer beyond data range");
  Cube.RequireComplete();
  const Int64 n = static_cast<Int64>(h.NumX) * h.NumY;
  std::vector<double> values;
  detail::GuardAllocation(M, [&] { values.resize(static_cast<std::size_t>(n)); });
  detail::TBinaryRecordReader reader(Cube.File, ((static_cast<Int64>(TSlot) - 1) * h.NumZ + (Layer - 1)) * n, 8);
  reader.Take(values.data(), n * 8);
  Cube.File.CloseFile();
  return values;
}

}  // namespace

// Writes the chosen slots to Target: a file name or a replacement file (detail::WriteBinaryMatrixFile).
template <class T>
void TMat4D::SaveSlots(T& Target, Integer TSlotStart, Integer TSlotEnd) {
  const TSlotChoice slots = ChooseSlots(this, TSlotStart, TSlotEnd, FNumT);
  const detail::TBinaryMatrixHeader header{FNumX, FNumY, FNumZ, slots.Count, FDataID};
  const double* first = FCells.data() + (static_cast<std::size_t>(slots.First) - 1) * FStrideT;
  const auto n = static_cast<Int64>(FStrideT) * slots.Count;
  detail::WriteBinaryMatrixFile(Target, header, [&](detail::TBinaryRecordWriter& Writer) {
    detail::WithPercentSteps(
        n, bool(OnPercentDone), [&](Int64 From, Int64 Count) { Writer.Put(first + From, Count * 8); },
        [this](Integer P) { FirePercentDone(P); });
  });
}

void TMat4D::SaveBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd) {
  SaveSlots(FName, TSlotStart, TSlotEnd);
}

void TMat4D::SaveBinary(detail::TReplacementFile& Target, Integer TSlotStart, Integer TSlotEnd) {
  SaveSlots(Target, TSlotStart, TSlotEnd);
}

void TMat4D::LoadBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd) {
  TCubeFile cube(this, FName, fmOpenRead);
  const detail::TBinaryMatrixHeader& h = cube.Header;
  const TSlotChoice slots = ChooseSlots(this, TSlotStart, TSlotEnd, h.NumT);
  if (!cube.Complete()) Fail(this, "binary matrix file is shorter than its header announces");
  const Int64 n = cube.SlotValues() * slots.Count;
  TCells cells;
  try {
    cells = detail::NewCells<double>(detail::CheckedCellCount({n}, 8));
  } catch (const std::bad_alloc&) {
    Fail(this, "cannot resize, memory low");
  } catch (const std::length_error&) {
    Fail(this, "cannot resize, memory low");
  }
  try {
    ReadValues(this, cube, (static_cast<Int64>(slots.First) - 1) * cube.SlotValues(), n,
               [&](Int64 From, Int64 Count, const double* Values) {
                 std::copy_n(Values, Count, cells.data() + From);
               });
    cube.File.CloseFile();
  } catch (const EInOutError& e) {
    Fail(this, "cannot read binary matrix data: " + e.Message());
  }
  const bool resized = h.NumX != FNumX || h.NumY != FNumY || h.NumZ != FNumZ || slots.Count != FNumT;
  Commit(std::move(cells), h.NumX, h.NumY, h.NumZ, slots.Count);
  FDataID = h.DataID;
  if (resized) Changed();
}

void TMat4D::ReadBinary(const std::string& FName, Integer TSlotStart, Integer TSlotEnd) {
  TCubeFile cube(this, FName, fmOpenRead);
  const detail::TBinaryMatrixHeader h = cube.Header;
  const TSlotChoice slots = ChooseSlots(this, TSlotStart, TSlotEnd, h.NumT);
  cube.RequireComplete();
  Integer x = 1, y = 1, z = 1, t = 1;
  ReadValues(this, cube, (static_cast<Int64>(slots.First) - 1) * cube.SlotValues(),
             cube.SlotValues() * slots.Count, [&](Int64, Int64 Count, const double* Values) {
               for (Int64 i = 0; i < Count; ++i) {
                 FireReadElement(x, y, z, t, Values[i]);
                 if (++x <= h.NumX) continue;
                 x = 1;
                 if (++y <= h.NumY) continue;
                 y = 1;
                 if (++z <= h.NumZ) continue;
                 z = 1;
                 ++t;
               }
             });
  cube.File.CloseFile();
}

void TMat4D::ReadLayer(const std::string& FName, Integer Layer, Integer TSlot) {
  TCubeFile cube(this, FName, fmOpenRead);
  const Integer nx = cube.Header.NumX;
  const std::vector<double> values = ReadLayerValues(this, cube, Layer, TSlot, FNumZ);
  detail::WithPercentSteps(
      static_cast<Int64>(values.size()), bool(OnPercentDone),
      [&](Int64 From, Int64 Count) {
        for (Int64 k = From; k < From + Count; ++k)
          SetVal(static_cast<Integer>(k % nx) + 1, static_cast<Integer>(k / nx) + 1, Layer, TSlot,
                 values[static_cast<std::size_t>(k)]);
      },
      [this](Integer P) { FirePercentDone(P); });
}

void TMat4D::ReadLayer(const std::string& FName, Integer Layer, Integer TSlot, TDouble2DArray& Data) {
  TCubeFile cube(this, FName, fmOpenRead);
  const Integer nx = cube.Header.NumX;
  const Integer ny = cube.Header.NumY;
  const std::vector<double> values = ReadLayerValues(this, cube, Layer, TSlot, INT32_MAX);
  TDouble2DArray result;
  detail::GuardAllocation(this, [&] { result.assign(static_cast<std::size_t>(nx), TDoubleArray(static_cast<std::size_t>(ny))); });
  detail::WithPercentSteps(
      static_cast<Int64>(values.size()), bool(OnPercentDone),
      [&](Int64 From, Int64 Count) {
        for (Int64 k = From; k < From + Count; ++k)
          result[static_cast<std::size_t>(k % nx)][static_cast<std::size_t>(k / nx)] =
              values[static_cast<std::size_t>(k)];
      },
      [this](Integer P) { FirePercentDone(P); });
  Data.swap(result);
}

bool TMat4D::ReadBinaryHeader(const std::string& FName, Integer& NrColumns, Integer& NrRows, Integer& NrLayers,
                              Integer& NrTimeSlots, std::string& DataID) const {
  TRecordFile file(kBinaryRecordSize);
  file.Reset(FName, fmOpenRead);
  const detail::TBinaryMatrixHeader h = detail::ReadBinaryHeaderRecord(file);
  file.CloseFile();
  NrColumns = h.NumX;
  NrRows = h.NumY;
  NrLayers = h.NumZ;
  NrTimeSlots = h.NumT;
  DataID = h.DataID;
  return h.NumZ > 0 && h.NumT > 0;
}

void TMat4D::AppendToBinaryFile(const std::string& FName, Integer TSlotStart, Integer TSlotEnd) {
  TCubeFile cube(this, FName, fmOpenReadWrite);
  const detail::TBinaryMatrixHeader& h = cube.Header;
  if (h.NumX != FNumX || h.NumY != FNumY || h.NumZ != FNumZ) Fail(this, "X,Y,Z of matrices do not match");
  const TSlotChoice slots = ChooseSlots(this, TSlotStart, TSlotEnd, FNumT);
  cube.RequireComplete();
  Integer newSlots;
  if (__builtin_add_overflow(h.NumT, slots.Count, &newSlots)) Fail(this, "too many time slots for one file");

  const Int64 stored = cube.Values;
  const Int64 record = stored / kPerRecord + 1;
  const Int64 offset = stored % kPerRecord;
  std::vector<Byte> continued(kBinaryRecordSize);
  if (offset > 0) {
    cube.File.Seek(record);
    cube.File.BlockRead(continued.data(), 1);
  }
  cube.File.Seek(record);
  detail::TBinaryRecordWriter writer(cube.File, continued.data(), offset * 8);
  const double* first = FCells.data() + (static_cast<std::size_t>(slots.First) - 1) * FStrideT;
  detail::WithPercentSteps(
      static_cast<Int64>(FStrideT) * slots.Count, bool(OnPercentDone),
      [&](Int64 From, Int64 Count) { writer.Put(first + From, Count * 8); },
      [this](Integer P) { FirePercentDone(P); });
  writer.Finish();
  // The count last: until it is written the file reads as before.
  std::memcpy(cube.HeaderRecord.data() + 12, &newSlots, 4);
  cube.File.Seek(0);
  cube.File.BlockWrite(cube.HeaderRecord.data(), 1);
  cube.File.CloseFile();
}
