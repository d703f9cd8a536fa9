#include "suite/foundation/krdcolors/colorarray.h"

#include <algorithm>

#include "platform/io/replace_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/math1/numconv.h"

namespace {
// The largest palette a file may ask for when it sets the size. Entries below its first number need not be in the
// file, so up to 2^20 entries need no bytes of it, as with the other loaders; beyond that the file must have a byte
// for every entry, so that a few bytes cannot make a palette of millions of entries.
constexpr Integer MaxEntriesFromFile = 1 << 24;
constexpr Integer EntriesWithoutBytes = 1 << 20;
}  // namespace

bool TColorArray::WriteToOpenTextFile(TextFile& F, Integer FirstElem, Integer LastElem) const {
  if (FirstElem > LastElem) std::swap(FirstElem, LastElem);
  FirstElem = std::max(FirstElem, 1);
  LastElem = std::min(LastElem, FNColors);
  try {
    WriteLn(F, IntToStr(FirstElem) + " " + IntToStr(LastElem));
    for (Integer i = FirstElem; i <= LastElem; ++i) WriteLn(F, IntToHexDigits(GetColorElem(i), 8));
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

bool TColorArray::StoreOnFile(Integer FirstElem, Integer LastElem, std::string_view FileName) const {
  detail::TReplacementFile file{std::string(FileName)};
  if (file.CreateEmpty() != 0) return false;
  TextFile f;
  try {
    AssignFile(f, file.Name());
    Rewrite(f);
    if (!WriteToOpenTextFile(f, FirstElem, LastElem)) return false;
    CloseFile(f);
  } catch (const EInOutError&) {
    return false;
  }
  return file.Commit() == 0;
}

bool TColorArray::LoadFromFile(std::string_view FileName, bool AdjustSize) {
  TextFile f;
  try {
    AssignFile(f, FileName);
    Reset(f);
  } catch (const EInOutError&) {
    return false;
  }
  const bool result = ReadFromOpenTextFile(f, AdjustSize);
  try {
    CloseFile(f);
  } catch (const EInOutError&) {
  }
  return result;
}

bool TColorArray::ReadFromOpenTextFile(TextFile& F, bool AdjustSize) {
  Integer first = 0, last = 0;
  try {
    Read(F, first);
    Read(F, last);
    ReadLn(F);
  } catch (const EInOutError&) {
    return false;
  }
  if (AdjustSize && (last > MaxEntriesFromFile || (last > EntriesWithoutBytes && last > F.OpenFileSize())))
    return false;
  const Integer size = AdjustSize && last >= 1 ? last : FNColors;
  if (last > size) {
    Changed();
    return false;
  }
  // The entries are read in full before anything changes, so a file that ends early leaves the palette as it was;
  // the list cannot outgrow the lines that are there.
  struct TEntry {
    Integer Index;
    TColor Color;
  };
  std::vector<TEntry> entries;
  for (Int64 i = first; i <= last; ++i) {
    std::string line;
    try {
      if (Eof(F)) return false;
      ReadLn(F, line);
    } catch (const EInOutError&) {
      continue;
    }
    int pos = 1;
    const TColor color = HexStrToInt(line, pos);
    if (i >= 1 && i <= size) entries.push_back({static_cast<Integer>(i), color});
  }
  try {
    SetColorCount(size);
  } catch (const EKRDColArrayError&) {
    return false;
  }
  for (const TEntry& e : entries) SetColorElem(e.Index, e.Color);
  Changed();
  return true;
}
