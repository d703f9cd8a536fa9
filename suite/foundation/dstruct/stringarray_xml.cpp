#include <memory>

#include "platform/io/replace_textfile.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/dstruct/stringarray.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/streams/xml_pattern.h"
#include "suite/foundation/streams/xml_tag_reader.h"
#include "suite/foundation/streams/xml_tags.h"

namespace {

constexpr detail::TXmlRootSpec Root{"TStringArray", "strarray", "1.0"};
// The largest table a file may ask for, in cells. Empty cells are not written, so up to 2^20 cells (a mostly empty
// table the writer saved) need no bytes of the file, as with the other loaders; beyond that the file must have a
// byte for every cell, so that a few bytes cannot make a table of hundreds of megabytes (a column is a list of its
// own: a few bytes asking for millions of columns would cost seconds).
constexpr Int64 MaxCellsFromFile = Int64(1) << 26;
constexpr Int64 CellsWithoutBytes = Int64(1) << 20;

enum TTag { tagNumCols, tagNumRows, tagCell, tagEnd, tagOther };
constexpr std::string_view TagList[] = {"numcols", "numrows", "cell", "/strarray", "invalidtag"};
constexpr std::size_t MaxText = 255;

// The class's own tag reader. A tag runs from the next "<" to the next ">" and is split as the suite splits tags.
// The content of numcols, numrows and cell runs to the element's own end tag, so the unescaped text of a cell
// comes back whole even when it holds "<", ">" or "</"; every other tag, end tags and comments included, has no
// content and is passed over. False when no tag is left, or when the input ends before the end tag of its content.
bool ReadStringArrayTag(detail::TTextFileSource& Src, TTag& Tag, std::string& Attributes, std::string& Content) {
  bool ended = false;
  const std::string text = detail::ReadXmlTagText(Src, ended);
  if (text.empty() && ended) return false;
  detail::TXmlTagParts parts = detail::SplitXmlTag(text);
  Tag = static_cast<TTag>(detail::IndexOfXmlTag(parts.Name, TagList));
  Attributes = std::move(parts.Attributes);
  Content.clear();
  if (parts.SelfClosing || Tag == tagEnd || Tag == tagOther) return true;
  return detail::ReadXmlContent(Src, "</" + parts.Name + ">", Content, MaxText);
}

// Reads the elements behind the root line into Table up to "</strarray>" (true). False at the first fault: the
// input ends first, or the counts ask for more cells than MaxCellsFromFile or the file's bytes allow; the cells
// read before it stay.
bool ReadStringArrayBody(TextFile& F, TStringArray& Table) {
  const Int64 bytes = F.OpenFileSize();
  detail::TTextFileSource src{F};
  TTag tag = tagOther;
  std::string attributes, content;
  while (ReadStringArrayTag(src, tag, attributes, content)) {
    switch (tag) {
      case tagNumCols:
      case tagNumRows: {
        int pos = 1;
        const Integer value = ScanDecimalInt(content, pos);
        if (value <= 0) break;
        const Integer cols = tag == tagNumCols ? value : Table.NrOfColumns();
        const Integer rows = tag == tagNumRows ? value : Table.NrOfRows();
        const Int64 cells = (static_cast<Int64>(cols) + 1) * rows;
        if (cells > MaxCellsFromFile || (cells > CellsWithoutBytes && cells > bytes)) return false;
        Table.Resize(cols, rows);
        break;
      }
      case tagCell:
        Table.SetString(detail::XmlAttributeNumber(attributes, "ix=\""),
                        detail::XmlAttributeNumber(attributes, "iy=\""), content);
        break;
      case tagEnd:
        return true;
      case tagOther:
        break;
    }
  }
  return false;
}

}  // namespace

void TStringArray::WriteToOpenXMLFile(TextFile& F, bool CreateHeader, std::string_view DataID) const {
  detail::WriteXmlPatternHead(F, CreateHeader, Root, DataID);
  WriteLn(F, "<numcols>" + IntToStr(FNCol) + "</numcols>");
  WriteLn(F, "<numrows>" + IntToStr(FNRow) + "</numrows>");
  for (Integer r = 1; r <= FNRow; ++r) {
    for (Integer c = 0; c <= FNCol; ++c) {
      const std::string text = GetString(c, r);
      if (!text.empty())
        WriteLn(F, "<cell ix=\"" + IntToStr(c) + "\" iy=\"" + IntToStr(r) + "\">" + text + "</cell>");
    }
  }
  WriteLn(F, detail::XmlRootEndTag(Root.RootName));
}

void TStringArray::SaveAsXMLFile(std::string_view FName, std::string_view DataID) const {
  detail::WriteTextFileReplacing(FName, detail::TTextFileStart::Empty,
                                 [&](TextFile& F) { WriteToOpenXMLFile(F, true, DataID); });
}

bool TStringArray::ReadFromOpenXMLFile(TextFile& F, std::string_view DataID) {
  std::string lower, id;
  if (!detail::FindXmlRootLine(F, Root.RootName, DataID, nullptr, lower, id)) return false;
  // The file is read into a copy that replaces this table once reading stops, so an error raised while reading
  // leaves the table as it was.
  TStringArray work(nullptr);
  work.CopyStateFrom(*this);
  work.SetIdentityOrder();
  const bool complete = ReadStringArrayBody(F, work);
  SwapState(work);
  Changed();
  return complete;
}

bool TStringArray::LoadFromXMLFile(std::string_view FName, std::string_view DataID) {
  TextFile f;
  AssignFile(f, FName);
  Reset(f);
  const bool result = ReadFromOpenXMLFile(f, DataID);
  CloseFile(f);
  return result;
}
