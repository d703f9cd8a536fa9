// The ".scll" file of a spectra collection. Save writes, each as "#<keyword> <value>":
//   iscVersion 2, iscQrnlFName, iscNItems <items>, iscClassIds <n> and n lines of class names, iscFlagNames 16 and
//   16 lines "<i>=<name>"; then per item an empty line, iscItemIx <index>, iscPosX, iscPosY, iscPosT, iscClassNr,
//   iscCaption, iscCategs, iscColor and iscFlags (8 upper-case hexadecimal digits), iscTimeStamp
//   ("yyyy-MM-dd HH:mm:ss"), iscCItemType (ciPixel, ciCircArea, ciPolygon), iscRadius (circular areas only),
//   iscBoundary <n> and n lines "X Y" (polygons only), iscSpectrum <n> and n lines "<value> <deviation>" in the
//   12-character scientific form, and iscEndOfItem 0.
// Load reads keyword lines in any order (keywords without regard to case, unknown ones skipped), lines after a
// count as the count says; an item is appended at iscEndOfItem with the fields that the lines since the last
// iscItemIx set.

#include <iterator>
#include <optional>
#include <string_view>

#include "module/collection/collection.h"
#include "platform/io/replace_textfile.h"
#include "platform/io/textfile.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/KRD_stringl.h"

namespace {

constexpr const char* TimeStampFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view ItemTypeNames[] = {"ciPixel", "ciCircArea", "ciPolygon"};

enum TKeyword {
  kwVersion, kwQrnlFName, kwNItems, kwClassIds, kwFlagNames, kwItemIx, kwPosX, kwPosY, kwPosT, kwClassNr, kwRadius,
  kwCaption, kwCategs, kwColor, kwFlags, kwTimeStamp, kwCItemType, kwBoundary, kwSpectrum, kwEndOfItem, kwCatDefs,
  kwUnknown
};
constexpr std::string_view KeywordNames[] = {
    "iscVersion", "iscQrnlFName", "iscNItems", "iscClassIds", "iscFlagNames", "iscItemIx", "iscPosX",
    "iscPosY", "iscPosT", "iscClassNr", "iscRadius", "iscCaption", "iscCategs", "iscColor",
    "iscFlags", "iscTimeStamp", "iscCItemType", "iscBoundary", "iscSpectrum", "iscEndOfItem", "iscCatDefs",
};
static_assert(std::size(KeywordNames) == kwUnknown);

void WriteKeyword(TextFile& F, TKeyword Keyword, std::string_view Value) {
  WriteLn(F, "#" + std::string(KeywordNames[Keyword]) + " " + std::string(Value));
}

void WriteKeyword(TextFile& F, TKeyword Keyword, Int64 Value) { WriteKeyword(F, Keyword, IntToStr(Value)); }

// A spectrum value in the 12-character scientific form. A value whose exponent needs three digits, which that
// form can only fill with asterisks, is written with a four-digit exponent instead so that it reads back.
std::string SpectrumNumber(double Value) {
  std::string text = FormatReal(Value, 12, -2);
  if (text.find('*') != std::string::npos) text = StrReal(Value, 14, -1);
  return text;
}

// The words of a line: runs of characters above the blank.
std::vector<std::string_view> Words(std::string_view Line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < Line.size()) {
    while (i < Line.size() && static_cast<unsigned char>(Line[i]) <= ' ') ++i;
    const std::size_t start = i;
    while (i < Line.size() && static_cast<unsigned char>(Line[i]) > ' ') ++i;
    if (i > start) words.push_back(Line.substr(start, i - start));
  }
  return words;
}

[[noreturn]] void BadFile(const std::string& Reason) { throw EConvertError(Reason); }

double NumberOf(std::string_view Word) {
  double value = 0;
  if (!TryStrToFloat(Word, value)) BadFile("'" + std::string(Word) + "' is not a valid floating point value");
  return value;
}

// What a collection read from a file may take in memory: MemoryPerByte times the bytes read so far (line ends as
// the file holds them), and MemoryFloor more. A file as Save writes it takes at most MemoryPerByte per byte read:
// an empty class name, a string of 32 bytes (24 in a 32-bit build) for its CR LF, is the densest that Save writes;
// a spectrum line of 26 characters holds two values of 8 bytes. A file that is no such thing could make the
// reader grow far beyond its size: lines of nothing taken as class names (a string each), or an item appended
// again and again without lines of its own (each "iscEndOfItem" a copy of the scratch item, its spectrum with
// it). The reader counts what it keeps and refuses the file when the count passes the bound.
constexpr Int64 MemoryPerByte = 16;
constexpr Int64 MemoryFloor = Int64{1} << 20;

Int64 TextBytes(const std::string& S) {
  return static_cast<Int64>(sizeof(std::string) + (S.capacity() > 15 ? S.capacity() + 1 : 0));
}

Int64 ItemBytes(const TSpCollItem& Item) {
  return static_cast<Int64>(sizeof(TSpCollItem) + (Item.Spectrum.size() + Item.StdDev.size()) * sizeof(double) +
                            Item.Boundary.size() * sizeof(TPoint)) +
         TextBytes(Item.Caption) + TextBytes(Item.Categs);
}

// Reads the lines of one file into a collection, one line at a time, step by step; every fault raises.
class TCollectionReader {
public:
  TCollectionReader(TextFile& F, TSpecCollection& Target) : FFile(F), FTarget(Target), FItem(nullptr) {}

  void Run() {
    std::string line;
    while (ReadLine(line)) {
      if (line.empty() || line[0] != '#') continue;
      const std::size_t blank = line.find(' ');
      if (blank == std::string::npos) continue;
      Apply(KeywordOf(std::string_view(line).substr(1, blank - 1)), Trim(std::string_view(line).substr(blank + 1)));
      CheckMemory();
    }
  }

private:
  bool ReadLine(std::string& Line) {
    if (Eof(FFile)) return false;
    ReadLn(FFile, Line);
    FBytesRead = FFile.BytesTaken();
    return true;
  }

  void Keep(Int64 Bytes) {
    FKept += Bytes;
    CheckMemory();
  }

  // The scratch item counts with what the collection keeps.
  void CheckMemory() const {
    const Int64 scratch = static_cast<Int64>((FItem.Spectrum.size() + FItem.StdDev.size()) * sizeof(double) +
                                             FItem.Boundary.size() * sizeof(TPoint));
    if (FKept + scratch > MemoryFloor + MemoryPerByte * FBytesRead)
      BadFile("more memory than " + IntToStr(MemoryPerByte) + " bytes for each of the " + IntToStr(FBytesRead) +
              " bytes read");
  }

  static TKeyword KeywordOf(std::string_view Word) {
    for (int k = 0; k < kwUnknown; ++k)
      if (SameText(Word, KeywordNames[k])) return static_cast<TKeyword>(k);
    return kwUnknown;
  }

  // The count of the lines that follow a keyword.
  static std::size_t Count(const std::string& Value) {
    const Integer n = StrToInt(Value);
    if (n < 0) BadFile("count " + Value + " below 0");
    return static_cast<std::size_t>(n);
  }

  // The next of the lines that a count announced.
  const std::string& NextLine() {
    if (!ReadLine(FLine)) BadFile("the file ends before the lines that a count announces");
    return FLine;
  }

  void Apply(TKeyword Keyword, const std::string& Value) {
    switch (Keyword) {
      case kwVersion: FVersion = StrToInt(Value); break;
      case kwQrnlFName: FTarget.QrnlFName = Value; break;
      case kwNItems: StrToInt(Value); break;
      case kwClassIds: ReadClassIds(Count(Value)); break;
      case kwFlagNames: ReadFlagNames(Count(Value)); break;
      case kwItemIx: FItem.Clear(); break;
      case kwPosX: FItem.PosX = StrToInt(Value); break;
      case kwPosY: FItem.PosY = StrToInt(Value); break;
      case kwPosT: FItem.PosT = StrToInt(Value); break;
      case kwClassNr: FItem.ClassNr = StrToInt(Value); break;
      case kwRadius: FItem.Radius = StrToInt(Value); break;
      case kwCaption: FItem.Caption = Value; break;
      case kwCategs: FItem.Categs = Value; break;
      case kwColor: FItem.Color = Hex(Value); break;
      case kwFlags: FItem.StatFlg = Hex(Value); break;
      case kwTimeStamp: FItem.TimeStamp = TimeStampOf(Value); break;
      case kwCItemType: ReadItemType(Value); break;
      case kwBoundary: ReadBoundary(Count(Value)); break;
      case kwSpectrum: ReadSpectrum(Count(Value)); break;
      case kwEndOfItem:
        Keep(ItemBytes(FItem));
        FTarget.AddItem(FItem);
        break;
      case kwCatDefs:
      case kwUnknown: break;
    }
  }

  static Integer Hex(const std::string& Value) {
    int pos = 1;
    return HexStrToInt(Value, pos);
  }

  static TDateTime TimeStampOf(const std::string& Value) {
    int err = 0;
    const TDateTime t = ParseDateTimeByFormat(Value, TimeStampFormat, lgEnglish, err);
    return err == 0 ? t : Now();
  }

  // A name that is none of the three leaves the type as it was.
  void ReadItemType(const std::string& Value) {
    for (std::size_t k = 0; k < std::size(ItemTypeNames); ++k)
      if (SameText(Value, ItemTypeNames[k])) FItem.CItemType = static_cast<TSpCollItemType>(k);
  }

  void ReadClassIds(std::size_t n) {
    FTarget.ClassIds.clear();
    for (std::size_t k = 0; k < n; ++k) {
      FTarget.ClassIds.push_back(NextLine());
      Keep(TextBytes(FTarget.ClassIds.back()));
    }
  }

  // "<i>=<name>[=...]" sets flag i; a line without "=" sets the flag of its place. Indices outside the flags are
  // ignored.
  void ReadFlagNames(std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::string& line = NextLine();
      const std::size_t eq = line.find('=');
      Int64 index = static_cast<Int64>(k);
      std::string name = line;
      if (eq != std::string::npos) {
        index = StrToInt(line.substr(0, eq));
        const std::size_t second = line.find('=', eq + 1);
        name = line.substr(eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1);
      }
      if (index >= 0 && index < TSpecCollection::FlagCount) FTarget.FlagNames[static_cast<std::size_t>(index)] = name;
    }
  }

  void ReadBoundary(std::size_t n) {
    FItem.Boundary.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const std::vector<std::string_view> words = Words(NextLine());
      if (words.size() < 2) BadFile("boundary step without X and Y");
      FItem.Boundary.push_back({StrToInt(words[0]), StrToInt(words[1])});
      if (k % 4096 == 0) CheckMemory();
    }
  }

  // Version 1 lines hold the value alone (deviation 0), later ones the value and its deviation; before any version
  // line the deviation is read when the line holds one. Words behind them are skipped.
  // A fault on the way fails the whole load, so the values go into the scratch item at once, counted as they come.
  void ReadSpectrum(std::size_t n) {
    FItem.Spectrum.clear();
    FItem.StdDev.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const std::vector<std::string_view> words = Words(NextLine());
      if (words.empty()) BadFile("spectrum line without a value");
      FItem.Spectrum.push_back(NumberOf(words[0]));
      const bool withDeviation = FVersion ? *FVersion > 1 : words.size() > 1;
      if (withDeviation && words.size() < 2) BadFile("spectrum line without a standard deviation");
      FItem.StdDev.push_back(withDeviation ? NumberOf(words[1]) : 0.0);
      if (k % 4096 == 0) CheckMemory();
    }
  }

  TextFile& FFile;
  std::string FLine;
  Int64 FBytesRead = 0;  // the lines read, each with its line end as the file holds it
  Int64 FKept = 0;       // what the collection took of them, as counted above
  TSpecCollection& FTarget;
  TSpCollItem FItem;
  std::optional<Integer> FVersion;
};

}  // namespace

Integer TSpecCollection::Save(const std::string& FName) {
  detail::WriteTextFileReplacing(FName, detail::TTextFileStart::Empty, [this](TextFile& F) {
    WriteKeyword(F, kwVersion, FileVersion);
    WriteKeyword(F, kwQrnlFName, QrnlFName);
    WriteKeyword(F, kwNItems, Size());
    WriteKeyword(F, kwClassIds, static_cast<Int64>(ClassIds.size()));
    for (const std::string& id : ClassIds) WriteLn(F, id);
    WriteKeyword(F, kwFlagNames, FlagCount);
    for (int i = 0; i < FlagCount; ++i) WriteLn(F, IntToStr(i) + "=" + FlagNames[static_cast<std::size_t>(i)]);
    for (Integer ix = 0; ix < Size(); ++ix) {
      const TSpCollItem& item = *Items[static_cast<std::size_t>(ix)];
      WriteLn(F);
      WriteKeyword(F, kwItemIx, ix);
      WriteKeyword(F, kwPosX, item.PosX);
      WriteKeyword(F, kwPosY, item.PosY);
      WriteKeyword(F, kwPosT, item.PosT);
      WriteKeyword(F, kwClassNr, item.ClassNr);
      WriteKeyword(F, kwCaption, item.Caption);
      WriteKeyword(F, kwCategs, item.Categs);
      WriteKeyword(F, kwColor, IntToHexDigits(item.Color, 8));
      WriteKeyword(F, kwFlags, IntToHexDigits(item.StatFlg, 8));
      WriteKeyword(F, kwTimeStamp, FormatDateTime(TimeStampFormat, item.TimeStamp));
      const std::size_t type = item.CItemType < std::size(ItemTypeNames) ? item.CItemType : 0;
      WriteKeyword(F, kwCItemType, ItemTypeNames[type]);
      if (item.CItemType == ciCircArea) WriteKeyword(F, kwRadius, item.Radius);
      if (item.CItemType == ciPolygon) {
        WriteKeyword(F, kwBoundary, static_cast<Int64>(item.Boundary.size()));
        for (const TPoint& step : item.Boundary) WriteLn(F, IntToStr(step.X) + " " + IntToStr(step.Y));
      }
      WriteKeyword(F, kwSpectrum, static_cast<Int64>(item.Spectrum.size()));
      for (std::size_t k = 0; k < item.Spectrum.size(); ++k) {
        const double deviation = k < item.StdDev.size() ? item.StdDev[k] : 0.0;
        WriteLn(F, SpectrumNumber(item.Spectrum[k]) + " " + SpectrumNumber(deviation));
      }
      WriteKeyword(F, kwEndOfItem, 0);
    }
  });
  return 0;
}

Integer TSpecCollection::Load(const std::string& FName) {
  try {
    // A name that is no regular file counts as missing: Reset refuses it before it can wait.
    TextFile f;
    AssignFile(f, FName);
    Reset(f);
    Clear();
    TCollectionReader(f, *this).Run();
    CloseFile(f);
    return 0;
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  Clear();
  return -1;
}
