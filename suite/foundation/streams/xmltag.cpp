#include "suite/foundation/streams/xmltag.h"

#include <algorithm>

#include "suite/foundation/streams/xml_tag_reader.h"

namespace {

// The characters of a text from a 0-based position on.
struct TStringSource {
  std::string_view Text;
  std::size_t At;
  bool Next(char& C) {
    if (At >= Text.size()) return false;
    C = Text[At++];
    return true;
  }
};

}  // namespace

int ReadXmlTagFromString(std::string_view Text, int& Pos, std::span<const std::string_view> TagList,
                         std::string& Attributes, std::string& Content) {
  if (Text.empty()) {
    Attributes.clear();
    Content.clear();
    return static_cast<int>(TagList.size()) - 1;
  }
  TStringSource src{Text, static_cast<std::size_t>(std::max(Pos, 1) - 1)};
  const int result = detail::ReadXmlTag(src, TagList, Attributes, Content);
  Pos = static_cast<int>(src.At) + 1;
  return result;
}

int ReadXmlTagFromString(std::string_view Text, int& Pos, std::initializer_list<std::string_view> TagList,
                         std::string& Attributes, std::string& Content) {
  return ReadXmlTagFromString(Text, Pos, std::span<const std::string_view>(TagList.begin(), TagList.size()),
                              Attributes, Content);
}
