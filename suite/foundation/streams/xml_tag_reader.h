#pragma once
// The steps that every reader of XML tags shares, over any source of characters. A source offers
// bool Next(char& C), false at the end of the input, and is read one character per request so that it stands
// exactly behind what was consumed.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/strings.h"
#include "platform/runtime/types.h"

// The tags a reader recognises: lower-case names, end tags as "/" + name, and last a placeholder that stands for
// every unrecognised tag.
using TXmlTagList = std::span<const std::string_view>;

namespace detail {

// A tag text split into its lower-cased name and its attributes (blanks trimmed). A tag text holding "/>" is
// self-closing. Without a blank the name is the text before "/>", or the text without its final ">".
struct TXmlTagParts {
  std::string Name;
  std::string Attributes;
  bool SelfClosing = false;
};
TXmlTagParts SplitXmlTag(std::string_view TagText);

// Index of the first entry of TagList equal to Name; the last index when none is.
Integer IndexOfXmlTag(std::string_view Name, TXmlTagList TagList);

// Skips to the next "<" and returns the characters behind it up to and including the next ">"; "" when no "<" is
// left. Ended becomes true when the input ran out during the scan.
template <class Source>
std::string ReadXmlTagText(Source& Src, bool& Ended) {
  Ended = false;
  char c = 0;
  do {
    if (!Src.Next(c)) {
      Ended = true;
      return {};
    }
  } while (c != '<');
  std::string tag;
  while (true) {
    if (!Src.Next(c)) {
      Ended = true;
      return tag;
    }
    tag.push_back(c);
    if (c == '>') return tag;
  }
}

// Collects characters up to the end tag EndTag (compared without case of the ASCII letters, tested after each
// ">"); the end tag is consumed and cut off. Only the first Keep characters of the content are kept (all by
// default). False when the input ends first: Content then holds what was kept of it.
template <class Source>
bool ReadXmlContent(Source& Src, std::string_view EndTag, std::string& Content,
                    std::size_t Keep = std::string::npos) {
  char c = 0;
  while (Src.Next(c)) {
    if (Keep != std::string::npos && Content.size() == Keep + EndTag.size()) Content.erase(Keep, 1);
    Content.push_back(c);
    if (c == '>' && Content.size() >= EndTag.size() &&
        SameText(std::string_view(Content).substr(Content.size() - EndTag.size()), EndTag)) {
      Content.resize(Content.size() - EndTag.size());
      return true;
    }
  }
  return false;
}

// The next tag of Src that does not begin with "!": its index in TagList, its Attributes and, for a non-empty
// name that is not an end tag and not self-closing, its Content up to the matching end tag. When no tag is left
// the result is the last index with empty Attributes and Content.
template <class Source>
Integer ReadXmlTag(Source& Src, TXmlTagList TagList, std::string& Attributes, std::string& Content) {
  Attributes.clear();
  Content.clear();
  bool ended = false;
  std::string tag;
  do {
    tag = ReadXmlTagText(Src, ended);
  } while (!tag.empty() && tag.front() == '!');
  if (tag.empty()) return static_cast<Integer>(TagList.size()) - 1;
  TXmlTagParts parts = SplitXmlTag(tag);
  Attributes = std::move(parts.Attributes);
  const Integer index = IndexOfXmlTag(parts.Name, TagList);
  if (!parts.SelfClosing && !parts.Name.empty() && parts.Name.front() != '/')
    ReadXmlContent(Src, "</" + parts.Name + ">", Content);
  return index;
}

}  // namespace detail
