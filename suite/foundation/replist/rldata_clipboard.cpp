#include <algorithm>
#include <vector>

#include "platform/graphics/clipboard.h"
#include "suite/foundation/replist/rldata.h"

namespace {

enum class TJoin { Aligned, Separated };

// The stored text of a cell (markers included), "" outside the table.
std::string StoredText(const TRLData& Table, Int64 c, Int64 r) {
  if (c < 0 || c > Table.NrOfColumns() || r < 1 || r > Table.NrOfRows()) return {};
  return Table.Strings->GetString(static_cast<Integer>(c), static_cast<Integer>(r));
}

std::string HeaderText(const TRLData& Table, Int64 c) {
  return c >= 1 && c <= Table.NrOfColumns() ? Table.Header(static_cast<Integer>(c)) : std::string();
}

std::string ElemText(const TRLData& Table, Int64 c, Int64 r) {
  return Table.Elem(static_cast<Integer>(c), static_cast<Integer>(r));
}

// The block as text, lines ended by LF. Aligned: every text padded with blanks to its column's width + 1, the
// width being the longest stored text (and name, with the header) of the column; a width of 255 still pads to 256.
// Separated: Separator between the texts of a line.
std::string BlockText(const TRLData& Table, Int64 LeftCol, Int64 TopRow, Int64 RightCol, Int64 BottomRow,
                      bool AddHeader, TJoin Join, std::string_view Separator) {
  std::vector<std::size_t> widths;
  if (Join == TJoin::Aligned) {
    for (Int64 c = LeftCol; c <= RightCol; ++c) {
      std::size_t width = AddHeader ? HeaderText(Table, c).size() : 0;
      for (Int64 r = TopRow; r <= BottomRow; ++r) width = std::max(width, StoredText(Table, c, r).size());
      widths.push_back(width);
    }
  }
  std::string text;
  const auto line = [&](auto&& CellText) {
    for (Int64 c = LeftCol; c <= RightCol; ++c) {
      const std::string cell = CellText(c);
      text += cell;
      if (Join == TJoin::Aligned) {
        const std::size_t width = widths[static_cast<std::size_t>(c - LeftCol)] + 1;
        if (cell.size() < width) text.append(width - cell.size(), ' ');
      } else if (c < RightCol) {
        text += Separator;
      }
    }
    text += '\n';
  };
  if (AddHeader) {
    line([&](Int64 c) { return HeaderText(Table, c); });
    text += '\n';
  }
  for (Int64 r = TopRow; r <= BottomRow; ++r) line([&](Int64 c) { return ElemText(Table, c, r); });
  return text;
}

}  // namespace

void TRLData::CopyToClipBoard(Integer LeftCol, Integer TopRow, Integer RightCol, Integer BottomRow, bool AddHeader,
                              bool UseTabs) const {
  Clipboard()->SetAsText(BlockText(*this, LeftCol, TopRow, RightCol, BottomRow, AddHeader,
                                   UseTabs ? TJoin::Separated : TJoin::Aligned, "\t"));
}

void TRLData::CopyToClipBoard(Integer LeftCol, Integer TopRow, Integer RightCol, Integer BottomRow, bool AddHeader,
                              std::string_view Separator) const {
  Clipboard()->SetAsText(
      BlockText(*this, LeftCol, TopRow, RightCol, BottomRow, AddHeader, TJoin::Separated, Separator));
}
