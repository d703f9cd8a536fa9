#include "platform/gui/cursors.h"

#include <map>
#include <stdexcept>

#include "platform/gui/gui_backend.h"

namespace {
TCursor Current = crDefault;

std::map<TCursor, TCursorImage>& Table() {
  static std::map<TCursor, TCursorImage> table;
  return table;
}

void Show(TCursor Value) { detail::GuiBackend().ShowScreenCursor(Value, RegisteredScreenCursor(Value)); }
}  // namespace

TCursor ScreenCursor() { return Current; }

void SetScreenCursor(TCursor Value) {
  if (Value == Current) return;
  Show(Value);
  Current = Value;
}

void RegisterScreenCursor(TCursor Number, const TCursorImage& Image) {
  if (Number <= 0) throw std::invalid_argument("cursor number must be positive");
  if (Image.Rows.empty() || Image.Rows.front().empty()) throw std::invalid_argument("cursor picture is empty");
  for (const std::string& row : Image.Rows) {
    if (row.size() != Image.Rows.front().size()) throw std::invalid_argument("cursor rows differ in length");
    if (row.find_first_not_of("#. ") != std::string::npos)
      throw std::invalid_argument("cursor picture holds an unknown colour");
  }
  if (Image.HotX < 0 || Image.HotY < 0 || size_t(Image.HotX) >= Image.Rows.front().size() ||
      size_t(Image.HotY) >= Image.Rows.size())
    throw std::invalid_argument("cursor hot spot lies outside the picture");
  Table()[Number] = Image;
  if (Current == Number) Show(Number);
}

const TCursorImage* RegisteredScreenCursor(TCursor Number) {
  const auto it = Table().find(Number);
  return it == Table().end() ? nullptr : &it->second;
}
