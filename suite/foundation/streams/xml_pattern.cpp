#include "suite/foundation/streams/xml_pattern.h"

#include "platform/runtime/strings.h"
#include "suite/foundation/streams/stream_text.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

constexpr std::string_view Signature = "RURIRiruv";

void AppendAttribute(std::string& Tag, std::string_view Name, std::string_view Value) {
  Tag += ' ';
  Tag += Name;
  Tag += "=\"";
  Tag += Value;
  Tag += '"';
}

}  // namespace

namespace detail {

std::vector<std::string> XmlPatternHeadLines(bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID) {
  std::vector<std::string> lines;
  if (CreateHeader) lines.emplace_back("<?xml version=\"1.0\"?>");
  lines.emplace_back();
  lines.push_back("<!-- " + std::string(Root.ClassName) + " / KRD Component Suite -->");
  std::string tag = "<" + std::string(Root.RootName);
  AppendAttribute(tag, "sig", Signature);
  AppendAttribute(tag, "vers", Root.Vers);
  for (const TXmlAttribute& a : Root.OwnAttributes) AppendAttribute(tag, a.Name, a.Value);
  AppendAttribute(tag, "id", DataID);
  tag += '>';
  lines.push_back(std::move(tag));
  return lines;
}

std::string XmlRootEndTag(std::string_view RootName) { return "</" + std::string(RootName) + ">"; }

void WriteXmlPatternHead(TStream& Stream, bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID) {
  for (const std::string& line : XmlPatternHeadLines(CreateHeader, Root, DataID)) WriteLineToStream(Stream, line);
}

void WriteXmlPatternHead(TextFile& F, bool CreateHeader, const TXmlRootSpec& Root, std::string_view DataID) {
  for (const std::string& line : XmlPatternHeadLines(CreateHeader, Root, DataID)) WriteLn(F, line);
}

bool AcceptXmlRootLine(std::string_view Line, std::string_view RootName, std::string_view DataID,
                       const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id) {
  std::string lower = LowerCase(Line);
  if (lower.find("<" + LowerCase(RootName)) == std::string::npos) return false;
  if (lower.find(LowerCase(Signature)) == std::string::npos) return false;
  if (Check && !Check(lower)) return false;
  std::string id;
  const std::size_t key = lower.find("id=\"");
  if (key != std::string::npos) {
    const std::size_t from = key + 4;
    const std::size_t quote = lower.find('"', from);
    id = TrimBlanks(std::string_view(lower).substr(from, quote == std::string::npos ? quote : quote - from));
  }
  if (!DataID.empty() && id != LowerCase(DataID)) return false;
  LowerLine = std::move(lower);
  Id = std::move(id);
  return true;
}

bool FindXmlRootLine(TStream& Stream, std::string_view RootName, std::string_view DataID,
                     const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id) {
  bool ended = false;
  while (!ended) {
    const std::string line = ReadLineFromStream(Stream, ended, 0);
    if (AcceptXmlRootLine(line, RootName, DataID, Check, LowerLine, Id)) return true;
  }
  return false;
}

bool FindXmlRootLine(TextFile& F, std::string_view RootName, std::string_view DataID,
                     const TXmlRootLineCheck& Check, std::string& LowerLine, std::string& Id) {
  while (!Eof(F)) {
    std::string line;
    ReadLn(F, line);
    if (AcceptXmlRootLine(line, RootName, DataID, Check, LowerLine, Id)) return true;
  }
  return false;
}

}  // namespace detail
