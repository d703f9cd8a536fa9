#include <vector>

#include "platform/io/filesys.h"
#include "platform/io/replace_textfile.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/htmlsupport/htmlentities.h"
#include "suite/foundation/replist/marks.h"
#include "suite/foundation/replist/rldata.h"

namespace {

std::string TableCell(std::string_view Class, std::string_view Text) {
  std::string cell = Class.empty() ? std::string("<td>") : "<td class=\"" + std::string(Class) + "\">";
  cell += Text.empty() ? std::string_view("&nbsp;") : Text;
  cell += "</td>";
  return cell;
}

}  // namespace

void TRLData::ExportHTMLTable(std::string_view FName, Integer LoC, Integer LoR, Integer HiC, Integer HiR,
                              std::span<const Integer> ColumnSelection, Integer Border, Integer CellSpacing,
                              Integer Cellpadding, bool IncludeHeader, std::string_view HeadClass,
                              std::string_view CellClass, std::string_view TableClass) const {
  std::vector<Integer> columns(ColumnSelection.begin(), ColumnSelection.end());
  if (columns.empty())
    for (Int64 c = LoC; c <= HiC; ++c) columns.push_back(static_cast<Integer>(c));
  auto* self = const_cast<TRLData*>(this);
  const auto write = [&](TextFile& F) {
    std::string start = "<TABLE";
    if (!TableClass.empty()) start += " class=\"" + std::string(TableClass) + "\"";
    start += " border=" + IntToStr(Border) + " cellspacing=" + IntToStr(CellSpacing) +
             " cellpadding=" + IntToStr(Cellpadding) + ">";
    WriteLn(F, start);
    if (IncludeHeader) {
      std::string line = "<tr>";
      for (const Integer c : columns) {
        std::string text = detail::EncodeHtmlText(Header(c));
        if (OnBeforeHTMLExport) OnBeforeHTMLExport(self, text, c, 0);
        line += TableCell(HeadClass, text);
      }
      WriteLn(F, line + "</tr>");
    }
    for (Int64 r = LoR; r <= HiR; ++r) {
      const auto row = static_cast<Integer>(r);
      std::string line = "<tr>";
      for (const Integer c : columns) {
        const std::string stored = InTable(c, row) ? Strings->GetString(c, row) : std::string();
        std::string text = detail::EncodeHtmlText(IsCheckColumn(c) ? detail::WithoutMark(stored) : stored);
        if (OnBeforeHTMLExport) OnBeforeHTMLExport(self, text, c, row);
        line += TableCell(CellClass, text);
      }
      WriteLn(F, line + "</tr>");
    }
    WriteLn(F, "</TABLE>");
  };
  detail::WriteTextFileReplacing(
      FName, FileExists(FName) ? detail::TTextFileStart::KeepExisting : detail::TTextFileStart::Empty, write);
}
