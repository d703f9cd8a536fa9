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

namespace detail {
// What one tag text and one element's content may take. The suite's XML files hold a count, a value or a line of
// text in each element and a name with a few attributes in each tag; these bounds are far above that and keep a
// file that is no such thing (a tag or a content that never ends) from making a reader grow with the file: a
// longer tag or content ends the reading as the end of the input does.
inline constexpr std::size_t MaxXmlTagBytes = 64 * 1024;
inline constexpr std::size_t MaxXmlContentBytes = 16 * 1024 * 1024;
}  // namespace detail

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
// left. Ended becomes true when the input ran out during the scan, or the tag grew beyond MaxXmlTagBytes (the
// result then "").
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
    if (tag.size() >= MaxXmlTagBytes) {
      Ended = true;
      return {};
    }
  }
}

// Collects characters up to the end tag EndTag (compared without case of the ASCII letters, tested after each
// ">"); the end tag is consumed and cut off. Only the first Keep characters of the content are kept (all by
// default). False when the input ends first, or when more than MaxXmlContentBytes came without the end tag:
// Content then holds what was kept of it.
template <class Source>
bool ReadXmlContent(Source& Src, std::string_view EndTag, std::string& Content,
                    std::size_t Keep = std::string::npos) {
  char c = 0;
  std::size_t collected = 0;
  while (collected++ < MaxXmlContentBytes + EndTag.size() && Src.Next(c)) {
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
// name that is not an end tag and not self-closing, its Content up to the matching end tag. When no tag is left,
// or the tag or its content passes its bound, the result is the last index with empty Attributes and Content.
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
  // A content beyond its bound makes the tag no one's: the readers stop there, as at a tag they do not know.
  if (!parts.SelfClosing && !parts.Name.empty() && parts.Name.front() != '/' &&
      !ReadXmlContent(Src, "</" + parts.Name + ">", Content) && Content.size() >= MaxXmlContentBytes) {
    Attributes.clear();
    Content.clear();
    return static_cast<Integer>(TagList.size()) - 1;
  }
  return index;
}

}  // namespace detail
