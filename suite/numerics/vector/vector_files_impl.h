#pragma once
// The stream record and the text file with a header of the vectors; instantiated in vector_instances.cpp.

#include <type_traits>
#include <vector>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_streams.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/vector/vector_base.h"
#include "suite/numerics/vector/vector_text.h"

namespace detail {

namespace vector_files {

// An index or an element of the stream record: Doubles for the real vector (indices rounded to the nearest
// Integer), Int32 for the integer vector.
inline void WriteRecordItem(TStream& S, double V) { WriteDoubleToStream(S, V); }
inline void WriteRecordItem(TStream& S, Integer V) { WriteInt32ToStream(S, V); }
inline bool ReadRecordItem(TStream& S, double& V) {
  bool error = false;
  V = ReadDoubleFromStream(S, error);
  return !error;
}
inline bool ReadRecordItem(TStream& S, Integer& V) {
  bool error = false;
  V = ReadInt32FromStream(S, error);
  return !error;
}
template <class T>
bool ReadRecordIndex(TStream& S, Integer& Index) {
  T v{};
  if (!ReadRecordItem(S, v)) return false;
  if constexpr (std::is_same_v<T, double>)
    return NearestInteger(v, Index);
  else {
    Index = v;
    return true;
  }
}

}  // namespace vector_files

template <class T>
void TVectorOf<T>::SaveToStream(TMemoryStream*& OutStream, Integer LowElem, Integer HighElem) const {
  if (OutStream == nullptr) OutStream = new TMemoryStream();
  SaveToStream(static_cast<TStream&>(*OutStream), LowElem, HighElem);
}

template <class T>
void TVectorOf<T>::SaveToStream(TStream& OutStream, Integer LowElem, Integer HighElem) const {
  MakeValidElemRange(LowElem, HighElem);
  vector_files::WriteRecordItem(OutStream, static_cast<T>(LowElem));
  vector_files::WriteRecordItem(OutStream, static_cast<T>(HighElem));
  for (Integer k = LowElem; k <= HighElem; ++k) vector_files::WriteRecordItem(OutStream, GetVal(k));
}

template <class T>
bool TVectorOf<T>::LoadFromStream(TStream* InStream, bool AdjustVectorSize) {
  if (InStream == nullptr) return false;
  Integer low = 0;
  Integer high = 0;
  if (!vector_files::ReadRecordIndex<T>(*InStream, low) || !vector_files::ReadRecordIndex<T>(*InStream, high))
    return false;
  const Integer size = AdjustVectorSize && high >= 1 ? high : FNElem;
  if (size < high) {
    Changed();
    return false;
  }
  const Int64 count = high >= low ? static_cast<Int64>(high) - low + 1 : 0;
  // The record must hold its values, and account for the size it asks for, before room is made for them.
  const Int64 bytes = InStream->Size() - InStream->Position();
  if (bytes < count * static_cast<Int64>(sizeof(T)) ||
      (size != FNElem && !CellsBackedByFile(size, bytes, sizeof(T))))
    return false;
  std::vector<T> values(static_cast<std::size_t>(count));
  for (T& v : values)
    if (!vector_files::ReadRecordItem(*InStream, v)) return false;
  return StoreLoaded(low, high, values, AdjustVectorSize);
}

template <class T>
bool TVectorOf<T>::LoadFromFile(const std::string& FileName, bool AdjustVectorSize) {
  Integer first = 0;
  Integer last = 0;
  std::vector<T> values;
  try {
    TextFile f;
    AssignFile(f, FileName);
    Reset(f);
    if (!ReadIntegerToken(f, first) || !ReadIntegerToken(f, last)) return false;
    const Integer size = AdjustVectorSize && last >= 1 ? last : FNElem;
    if (size < last) {
      Changed();
      return false;
    }
    // A size beyond what the file holds is refused at once. The values take memory as they arrive, and the
    // store of the new size is made only once the bytes read account for it (file_cells.h).
    if (size != FNElem && !CellsBackedByFile(size, HeldBytes(f), 1)) return false;
    for (Int64 k = first; k <= last; ++k) {
      T v{};
      if (!ReadElementToken(f, v)) return false;
      values.push_back(v);
    }
    if (size != FNElem && !CellsBackedByFile(size, f.BytesTaken(), 1)) return false;
    CloseFile(f);
  } catch (const EInOutError&) {
    return false;
  }
  return StoreLoaded(first, last, values, AdjustVectorSize);
}

}  // namespace detail
