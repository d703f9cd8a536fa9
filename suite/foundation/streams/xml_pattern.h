#pragma once
// The XML file pattern that every XML-capable class of the suite shares. Written, line by line, each line
// ended by CR LF:
//   <?xml version="1.0"?>                      only when CreateHeader is true
//   (an empty line, always)
//   <!-- <class name> / KRD Component Suite -->
//   <root sig="RURIRiruv" vers="<version>" <own attributes> id="<data id>">
//   the class's child elements, one per line
//   </root>
// Read back: lines are read until one, lower-cased, holds "<" + root name and the signature "ruririruv" (and
// whatever else the class asks of it) and, when a data id is asked for, carries that id; after it the tags
// follow. Nothing is escaped by the pattern itself.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/streams.h"
#include "platform/io/textfile.h"

namespace detail {

struct TXmlAttribute {
  std::string_view Name;
  std::string_view Value;
};

struct TXmlRootSpec {
  std::string_view ClassName;  // named in the comment line, e.g. "TStringArray"
  std::string_view RootName;   // e.g. "strarray"
  std::string_view Vers;       // the class's format version, e.g. "1.0"
  std::span<const TXmlAttribute> OwnAttributes = {};  // written between vers and id
};

// The lines in front of the child elements, without line ends.
std::vector<std::string> XmlPatternHeadLines(bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID);
// "</" + root name + ">".
std::string XmlRootEndTag(std::string_view RootName);

void WriteXmlPatternHead(TStream& Stream, bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID);
void WriteXmlPatternHead(TextFile& F, bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID);

// Further conditions a class sets on the lower-cased root line (the matrices require their dim attribute).
using TXmlRootLineCheck = std::function<bool(std::string_view LowerLine)>;

// Whether Line is the root line asked for. On true, LowerLine is the lower-cased line and Id its id: the text
// between id=" and the next double quote, blanks trimmed ("" when the line has none). DataID "" accepts any id;
// otherwise the id must equal DataID without case.
bool AcceptXmlRootLine(std::string_view Line, std::string_view RootName, std::string_view DataID,
                       const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id);

// Reads lines (streams: ReadLineFromStream in mode 0; text files: ReadLn) up to and including the accepted root
// line; false when the input ends before one was accepted.
bool FindXmlRootLine(TStream& Stream, std::string_view RootName, std::string_view DataID,
                     const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id);
bool FindXmlRootLine(TextFile& F, std::string_view RootName, std::string_view DataID,
                     const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id);

}  // namespace detail
