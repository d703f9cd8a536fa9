#include "suite/foundation/stringl/xmltag.h"

#include <algorithm>

#include "platform/runtime/strings.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

// The text from just behind the next "<" up to and including the next ">" (or the end of Text).
std::string NextTagText(std::string_view Text, std::size_t& At) {
  while (At < Text.size() && Text[At] != '<') ++At;
  if (At < Text.size()) ++At;
  const std::size_t start = At;
  while (At < Text.size()) {
    if (Text[At++] == '>') break;
  }
  return std::string(Text.substr(start, At - start));
}

bool EndsWithText(std::string_view S, std::string_view Suffix) {
  return S.size() >= Suffix.size() && SameText(S.substr(S.size() - Suffix.size()), Suffix);
}

}  // namespace

int ReadXmlTagFromString(std::string_view Text, int& Pos, std::span<const std::string_view> TagList,
                         std::string& Attributes, std::string& Content) {
  Attributes.clear();
  Content.clear();
  const int high = static_cast<int>(TagList.size()) - 1;
  if (Text.empty()) return high;
  std::size_t at = static_cast<std::size_t>(std::max(Pos, 1) - 1);
  std::string tag;
  do {
    tag = NextTagText(Text, at);
  } while (!tag.empty() && tag[0] == '!');

  std::string name;
  const auto selfClose = tag.find("/>");
  const auto blank = tag.find(' ');
  if (selfClose != std::string::npos) {
    if (blank != std::string::npos && blank < selfClose) {
      name = tag.substr(0, blank);
      Attributes = TrimBlanks(std::string_view(tag).substr(blank + 1, selfClose - blank - 1));
    } else {
      name = tag.substr(0, selfClose);
    }
  } else {
    const std::size_t end = (!tag.empty() && tag.back() == '>') ? tag.size() - 1 : tag.size();
    if (blank != std::string::npos) {
      name = tag.substr(0, blank);
      Attributes = TrimBlanks(std::string_view(tag).substr(blank + 1, end - blank - 1));
    } else {
      name = tag.substr(0, end);
    }
  }
  name = LowerCase(name);

  int result = high;
  for (int i = 0; i <= high; ++i) {
    if (TagList[static_cast<std::size_t>(i)] == name) {
      result = i;
      break;
    }
  }

  if (selfClose == std::string::npos && !name.empty() && name[0] != '/') {
    // The end tag can only complete at a ">" just collected, so each check looks at the tail alone.
    const std::string endTag = "</" + name + ">";
    const std::size_t start = at;
    bool found = false;
    while (at < Text.size()) {
      if (Text[at++] != '>') continue;
      if (EndsWithText(Text.substr(start, at - start), endTag)) {
        found = true;
        break;
      }
    }
    Content = std::string(Text.substr(start, at - start - (found ? endTag.size() : 0)));
  }
  Pos = static_cast<int>(at) + 1;
  return result;
}

int ReadXmlTagFromString(std::string_view Text, int& Pos, std::initializer_list<std::string_view> TagList,
                         std::string& Attributes, std::string& Content) {
  return ReadXmlTagFromString(Text, Pos, std::span<const std::string_view>(TagList.begin(), TagList.size()),
                              Attributes, Content);
}
