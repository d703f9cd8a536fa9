#include "module/lingvar2000/itl_format.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_stringl.h"

namespace detail {

void CheckItlFileSize(const std::string& FileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return;
  const std::uintmax_t size = std::filesystem::file_size(FileName, error);
  if (error || size <= static_cast<std::uintmax_t>(MaxItlBytes)) return;
  throw EInOutError("Language table \"" + FileName + "\": more than the " + std::to_string(MaxItlBytes) +
                        " bytes a language table may take",
                    0);
}

TItlRecord CutItlPiece(std::string_view Piece) {
  // 1-based positions b, e, m as the format describes them; 0 when absent.
  const Int64 b = Pos("[", Piece);
  const Int64 e = Pos("]=", Piece);
  const Int64 m = Pos(ItlEndMarker, Piece);
  auto range = [&](Int64 From, Int64 To) { return To >= From ? Copy(Piece, From, To - From + 1) : std::string(); };
  return {range(b + 1, e - 1), range(e + 2, m - 1)};
}

std::string NormaliseItlKey(std::string_view RawKey) {
  std::string key;
  key.reserve(RawKey.size());
  for (char c : LowerCase(RawKey)) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
    key += c;
  }
  return key;
}

std::string ExpandItlText(std::string_view RawText, std::string_view AppName) {
  std::string text(RawText);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  text = ReplaceSubstring(text, "\\n", "\r\n", false);
  return ReplaceSubstring(text, "<%APPNAME%>", AppName, true);
}

std::string AutoCreateItlFileName(std::string_view ExecutablePath) {
  const std::size_t slash = ExecutablePath.rfind('/');
  std::string name(slash == std::string_view::npos ? ExecutablePath : ExecutablePath.substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + ".itl";
}

}  // namespace detail
