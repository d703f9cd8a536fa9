#include <functional>

#include "platform/io/replace_textfile.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/htmlsupport/htmlentities.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/replist/marks.h"
#include "suite/foundation/replist/rldata.h"
#include "suite/foundation/streams/stream_text.h"
#include "suite/foundation/streams/xml_pattern.h"
#include "suite/foundation/streams/xml_tags.h"
#include "suite/foundation/stringl/trimpad.h"
#include "suite/foundation/streams/xmltag.h"

namespace {

constexpr detail::TXmlRootSpec Root{"TRLData", "replist", "1050"};
// The largest table a file may ask for, in cells (column 0 included): the counts cannot be checked against the
// text, since empty cells are not written.
constexpr Int64 MaxCellsFromFile = Int64(1) << 26;

enum TTag {
  tagNumCols,
  tagNumRows,
  tagColName,
  tagCheckedColumn,
  tagCommonHeader,
  tagColumnFormat,
  tagCell,
  tagComment,
  tagEnd,
  tagInvalid
};
constexpr std::string_view TagList[] = {"numcols",      "numrows", "colname", "checkedcolumn", "commonheader",
                                        "columnformat", "cell",    "comment", "/replist",      "invalidtag"};

std::string Element(std::string_view Name, std::string_view Attributes, std::string_view Content) {
  std::string line = "<";
  line += Name;
  line += Attributes;
  line += '>';
  line += Content;
  line += "</";
  line += Name;
  line += '>';
  return line;
}

std::string IndexAttribute(Int64 i) { return " ix=\"" + std::to_string(i) + "\""; }

Integer ContentNumber(const std::string& Content) {
  int pos = 1;
  return ScanDecimalInt(Content, pos);
}

bool TooLarge(Int64 Cols, Int64 Rows) { return (Cols + 1) * std::max<Int64>(1, Rows) > MaxCellsFromFile; }

}  // namespace

void TRLData::WriteXmlLines(bool CreateHeader, std::string_view DataID,
                            const std::function<void(std::string_view)>& Line) const {
  FirePercentDone(0);
  const std::string_view id = DataID.empty() ? std::string_view(this->DataID) : DataID;
  for (const std::string& line : detail::XmlPatternHeadLines(CreateHeader, Root, id)) Line(line);
  Line(Element("comment", "", detail::EncodeHtmlText(Comment)));
  Line(Element("numcols", "", IntToStr(FNrOfCols)));
  Line(Element("numrows", "", IntToStr(FNrOfRows)));
  Line(Element("commonheader", "", detail::EncodeHtmlText(FCommonHeader)));
  for (Integer i = 1; i <= FNrOfCols; ++i) Line(Element("colname", IndexAttribute(i), detail::EncodeHtmlText(Header(i))));
  for (Integer i = 1; i <= FNrOfCols; ++i)
    if (const std::string format = ColumnFormat(i); !format.empty())
      Line(Element("columnformat", IndexAttribute(i), format));
  for (Integer i = 1; i <= FNrOfCols; ++i)
    if (GetColCheckMode(i) == cmBox) Line("<checkedcolumn" + IndexAttribute(i) + " />");
  const Int64 cells = (static_cast<Int64>(FNrOfCols) + 1) * FNrOfRows;
  const Int64 step = cells / 100 + 1;
  for (Int64 r = 1; r <= FNrOfRows; ++r) {
    for (Int64 c = 0; c <= FNrOfCols; ++c) {
      if ((c * FNrOfRows + r) % step == 0 && OnPercentDone)
        FirePercentDone(static_cast<Integer>(Round(static_cast<double>(r * FNrOfCols + c) * 100.0 / cells)));
      const auto col = static_cast<Integer>(c);
      const auto row = static_cast<Integer>(r);
      const std::string stored = Strings->GetString(col, row);
      if (stored.empty()) continue;
      // A box column records its marks in the checked attribute alone; an unchecked cell without text is left out.
      const bool box = GetColCheckMode(col) == cmBox;
      if (box && stored == " ") continue;
      std::string attributes = IndexAttribute(c) + " iy=\"" + std::to_string(r) + "\"";
      if (GetElemChecked(col, row)) attributes += " checked=\"\"";
      Line(Element("cell", attributes, detail::EncodeHtmlText(box ? detail::WithoutMark(stored) : stored)));
    }
  }
  Line(detail::XmlRootEndTag(Root.RootName));
  FirePercentDone(100);
}

void TRLData::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  WriteXmlLines(CreateHeader, DataID, [&F](std::string_view Line) { WriteLn(F, Line); });
}

void TRLData::WriteToXMLStream(TStream& OutStream, bool CreateHeader, std::string_view DataID) const {
  WriteXmlLines(CreateHeader, DataID, [&OutStream](std::string_view Line) { WriteLineToStream(OutStream, Line); });
}

void TRLData::SaveAsXMLFile(std::string_view FName, std::string_view DataID) const {
  detail::WriteTextFileReplacing(FName, detail::TTextFileStart::Empty,
                                 [&](TextFile& F) { WriteToOpenXMLFile(F, true, DataID); });
}

void TRLData::PrepareReadCopy(TRLData& Work) const {
  Work.FNrOfCols = FNrOfCols;
  Work.FNrOfRows = FNrOfRows;
  Work.FColName = FColName;
  Work.FColumnFormat = FColumnFormat;
  Work.FColButMode.assign(FColButMode.size(), cmNone);
  Work.FCommonHeader = FCommonHeader;
  Work.Comment = Comment;
  Work.FSortOrder = FSortOrder;
  Work.FSortToggle = FSortToggle;
  Work.FFeedbkNumCells = FFeedbkNumCells;
  Work.FFeedbkStep = FFeedbkStep;
  Work.Strings = NewCellTable(Strings->AllocRowsBy());
  if (!Work.Strings) detail::RaiseComponentError<EKRDRLDataError>(this, "not enough memory on heap");
  Work.ConnectCellTable();
}

Integer TRLData::ApplyXmlElement(Integer Tag, const std::string& Attributes, const std::string& RawContent) {
  const std::string content = DecodeHtmlEntities(RawContent);
  switch (Tag) {
    case tagNumCols:
    case tagNumRows: {
      const Integer n = ContentNumber(content);
      if (n <= 0) return 0;
      if (Tag == tagNumCols ? TooLarge(n, FNrOfRows) : TooLarge(FNrOfCols, n)) return -2;
      if (Tag == tagNumCols)
        SetNrOfColumns(n);
      else
        SetNrOfRows(n);
      return 0;
    }
    case tagColName:
      SetColName(detail::XmlAttributeNumber(Attributes, "ix=\""), content);
      return 0;
    case tagCheckedColumn:
      if (const Integer i = detail::XmlAttributeNumber(Attributes, "ix=\""); i > 0) SetCheckedCol(i, true);
      return 0;
    case tagCommonHeader:
      SetCommonHeader(content);
      return 0;
    case tagColumnFormat:
      // The writer puts formats in unencoded, so they are read as they stand.
      SetColumnFormat(detail::XmlAttributeNumber(Attributes, "ix=\""), RawContent);
      return 0;
    case tagCell: {
      const Integer c = detail::XmlAttributeNumber(Attributes, "ix=\"");
      const Integer r = detail::XmlAttributeNumber(Attributes, "iy=\"");
      SetElem(c, r, detail::ShortString(content));
      if (Attributes.find("checked=\"\"") != std::string::npos) SetElemChecked(c, r, true);
      return 0;
    }
    case tagComment:
      Comment = content;
      return 0;
    case tagEnd:
      return 1;
    default:
      return -1;
  }
}

template <class NextTag>
Integer TRLData::ReadXmlElements(const std::string& Id, NextTag&& Next) {
  TRLData work(nullptr);
  PrepareReadCopy(work);
  work.DataID = Id;
  std::string attributes, content;
  Integer answer = 0;
  for (Int64 count = 1; answer == 0; ++count) {
    const Integer tag = Next(attributes, content);
    answer = work.ApplyXmlElement(tag, attributes, content);
    if (count % work.FFeedbkStep == 0 && OnPercentDone)
      FirePercentDone(static_cast<Integer>(Round(static_cast<double>(count) * 100.0 / work.FFeedbkNumCells)));
  }
  if (answer == 1) {
    work.Strings->OnChange = Strings->OnChange;
    work.Strings->OnPercentDone = Strings->OnPercentDone;
    TakeOver(work);
    Strings->Changed();
  }
  return answer;
}

bool TRLData::ReadFromXMLString(std::string_view InString, std::string_view DataID) {
  FirePercentDone(0);
  std::string lower, id;
  bool found = false;
  std::size_t next = 0;
  while (!found && next < InString.size()) {
    const std::size_t end = std::min(InString.find_first_of("\r\n", next), InString.size());
    found = detail::AcceptXmlRootLine(InString.substr(next, end - next), Root.RootName, DataID, {}, lower, id);
    next = end;
    if (next < InString.size() && InString[next] == '\r') ++next;
    if (next < InString.size() && InString[next] == '\n') ++next;
  }
  Integer answer = 0;
  if (found) {
    int pos = static_cast<int>(next) + 1;
    answer = ReadXmlElements(id, [&](std::string& Attributes, std::string& Content) {
      return ReadXmlTagFromString(InString, pos, TagList, Attributes, Content);
    });
    if (answer == -1) throw EKRDRLDataError("invalid XML tag: " + Copy(InString, pos - 10, 50));
  }
  FirePercentDone(100);
  return answer == 1;
}

bool TRLData::ReadFromXMLStream(TStream& InStream, std::string_view DataID) {
  FirePercentDone(0);
  std::string lower, id;
  Integer answer = 0;
  if (detail::FindXmlRootLine(InStream, Root.RootName, DataID, {}, lower, id))
    answer = ReadXmlElements(id, [&](std::string& Attributes, std::string& Content) {
      return ReadXmlTagFromStream(InStream, TagList, Attributes, Content);
    });
  FirePercentDone(100);
  return answer == 1;
}

bool TRLData::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  FirePercentDone(0);
  std::string lower, id;
  Integer answer = 0;
  if (detail::FindXmlRootLine(F, Root.RootName, DataID, {}, lower, id))
    answer = ReadXmlElements(id, [&](std::string& Attributes, std::string& Content) {
      return ReadXmlTagFromTextFile(F, TagList, Attributes, Content);
    });
  FirePercentDone(100);
  return answer == 1;
}

bool TRLData::LoadFromXMLFile(std::string_view FName, std::string_view DataID) {
  try {
    TextFile f;
    AssignFile(f, FName);
    Reset(f);
    const bool result = ReadFromOpenXMLFile(f, DataID);
    CloseFile(f);
    return result;
  } catch (...) {
    return false;
  }
}
