#pragma once
// Reading XML tags and elements from byte streams and open text files, one character at a time, so that line
// reading and tag reading can alternate on one source. Each byte is one character with the byte's code. Nothing
// here raises for malformed text; the end of the input ends a read as described.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/io/streams.h"
#include "platform/io/textfile.h"
#include "suite/foundation/streams/xml_tag_reader.h"

namespace detail {
// The characters of an open text file as a source of the tag readers; the end of the file ends it.
struct TTextFileSource {
  TextFile& F;
  bool Next(char& C) {
    if (Eof(F)) return false;
    Read(F, C);
    return true;
  }
};

// The decimal number just behind the first occurrence of Key (such as ix=" with its quote) in Attributes, read as
// the suite reads it: ScanDecimalInt from Pos(Key) + the length of Key, so a missing Key reads from that position
// of the text; 0 without digits.
Integer XmlAttributeNumber(std::string_view Attributes, std::string_view Key);
}  // namespace detail

// The next tag that does not begin with "!" (comments, declarations): the index of its lower-cased name in
// TagList (the last index when it is not there), its Attributes, and, unless it is self-closing or an end tag, its
// Content up to the first matching end tag, which is consumed. No tag left: the last index, Attributes and Content
// empty. The text-file form tests for the end of the file before each character.
Integer ReadXmlTagFromStream(TStream& Stream, TXmlTagList TagList, std::string& Attributes, std::string& Content);
Integer ReadXmlTagFromStream(TStream& Stream, std::initializer_list<std::string_view> TagList,
                             std::string& Attributes, std::string& Content);
Integer ReadXmlTagFromTextFile(TextFile& F, TXmlTagList TagList, std::string& Attributes, std::string& Content);
Integer ReadXmlTagFromTextFile(TextFile& F, std::initializer_list<std::string_view> TagList,
                               std::string& Attributes, std::string& Content);

// Searches from the current position for the first element named ElementName (without case of the ASCII letters):
// 0 found, Attributes its attributes and Content its content (empty for a self-closing tag); -2 found but the
// input ended before its end tag, Content then holding the rest; -1 not found, Attributes and Content empty.
Integer FindXmlElementInStream(TStream& Stream, std::string_view ElementName, std::string& Attributes,
                               std::string& Content);
