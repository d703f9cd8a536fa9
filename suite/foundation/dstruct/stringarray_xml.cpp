#include <memory>

#include "platform/io/replace_textfile.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/dstruct/stringarray.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/streams/xml_pattern.h"
#include "suite/foundation/streams/xml_tags.h"

namespace {

constexpr detail::TXmlRootSpec Root{"TStringArray", "strarray", "1.0"};
// The largest table a file may ask for, in cells: the counts cannot be checked against the text, since empty
// cells are not written.
constexpr Int64 MaxCellsFromFile = Int64(1) << 26;

enum TTag { tagNumCols, tagNumRows, tagCell, tagEnd, tagOther };
constexpr std::string_view TagList[] = {"numcols", "numrows", "cell", "/strarray", "invalidtag"};

// The class's own tag reader: the tag as the suite splits it, then a content that runs to the next ">", cut at its
// first "</" (or without that ">" when there is no "</"). Comments are not skipped. False when no tag was left.
bool ReadStringArrayTag(detail::TTextFileSource& Src, TTag& Tag, std::string& Attributes, std::string& Content) {
  bool ended = false;
  const std::string text = detail::ReadXmlTagText(Src, ended);
  if (text.empty() && ended) return false;
  detail::TXmlTagParts parts = detail::SplitXmlTag(text);
  Tag = static_cast<TTag>(detail::IndexOfXmlTag(parts.Name, TagList));
  Attributes = std::move(parts.Attributes);
  Content.clear();
  if (!parts.SelfClosing) {
    char c = 0;
    while (Src.Next(c)) {
      Content.push_back(c);
      if (c == '>') break;
    }
    const auto close = Content.find("</");
    if (close != std::string::npos)
      Content.resize(close);
    else if (!Content.empty() && Content.back() == '>')
      Content.pop_back();
  }
  return true;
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
  // The file is read into a copy that replaces this table only when the file is complete.
  TStringArray work(nullptr);
  work.CopyStateFrom(*this);
  work.SetIdentityOrder();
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
        const Integer cols = tag == tagNumCols ? value : work.FNCol;
        const Integer rows = tag == tagNumRows ? value : work.FNRow;
        if ((static_cast<Int64>(cols) + 1) * rows > MaxCellsFromFile) return false;
        work.Resize(cols, rows);
        break;
      }
      case tagCell:
        work.SetString(detail::XmlAttributeNumber(attributes, "ix=\""), detail::XmlAttributeNumber(attributes, "iy=\""),
                       content);
        break;
      case tagEnd:
        SwapState(work);
        Changed();
        return true;
      case tagOther:
        break;
    }
  }
  return false;
}

bool TStringArray::LoadFromXMLFile(std::string_view FName, std::string_view DataID) {
  TextFile f;
  AssignFile(f, FName);
  Reset(f);
  const bool result = ReadFromOpenXMLFile(f, DataID);
  CloseFile(f);
  return result;
}
