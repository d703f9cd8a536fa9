#include "suite/foundation/streams/xml_tags.h"

#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

// The bytes of a stream a block at a time, a read of the system per block and not per byte; when the reading is
// done the stream is set back just behind the last byte taken, so that it stands where a reader of single bytes
// would have left it.
class TStreamSource {
public:
  explicit TStreamSource(TStream& Stream) : FStream(Stream) {}
  TStreamSource(const TStreamSource&) = delete;
  TStreamSource& operator=(const TStreamSource&) = delete;
  ~TStreamSource() {
    if (FNext == FEnd) return;
    try {
      FStream.Seek(-static_cast<Int64>(FEnd - FNext), soCurrent);
    } catch (const Exception&) {
      // A stream that cannot seek back is left behind the block; its next read fails as the seek did.
    }
  }

  bool Next(char& C) {
    if (FNext == FEnd) {
      if (FDone) return false;
      FNext = 0;
      FEnd = static_cast<std::size_t>(FStream.Read(FBlock, sizeof FBlock));
      if (FEnd == 0) {
        FDone = true;
        return false;
      }
    }
    C = FBlock[FNext++];
    return true;
  }

private:
  TStream& FStream;
  char FBlock[4096];
  std::size_t FNext = 0;
  std::size_t FEnd = 0;
  bool FDone = false;
};

}  // namespace

namespace detail {

Integer XmlAttributeNumber(std::string_view Attributes, std::string_view Key) {
  int pos = static_cast<int>(Pos(Key, Attributes) + static_cast<Int64>(Key.size()));
  return ScanDecimalInt(Attributes, pos);
}

TXmlTagParts SplitXmlTag(std::string_view TagText) {
  TXmlTagParts parts;
  const std::size_t close = TagText.find("/>");
  parts.SelfClosing = close != std::string_view::npos;
  std::string_view body = TagText;
  if (parts.SelfClosing)
    body = TagText.substr(0, close);
  else if (!body.empty() && body.back() == '>')
    body.remove_suffix(1);
  const std::size_t blank = body.find(' ');
  if (blank == std::string_view::npos) {
    parts.Name = LowerCase(body);
  } else {
    parts.Name = LowerCase(body.substr(0, blank));
    parts.Attributes = TrimBlanks(body.substr(blank + 1));
  }
  return parts;
}

Integer IndexOfXmlTag(std::string_view Name, TXmlTagList TagList) {
  for (std::size_t i = 0; i < TagList.size(); ++i)
    if (TagList[i] == Name) return static_cast<Integer>(i);
  return static_cast<Integer>(TagList.size()) - 1;
}

}  // namespace detail

Integer ReadXmlTagFromStream(TStream& Stream, TXmlTagList TagList, std::string& Attributes, std::string& Content) {
  TStreamSource src(Stream);
  return detail::ReadXmlTag(src, TagList, Attributes, Content);
}

Integer ReadXmlTagFromStream(TStream& Stream, std::initializer_list<std::string_view> TagList,
                             std::string& Attributes, std::string& Content) {
  return ReadXmlTagFromStream(Stream, TXmlTagList(TagList.begin(), TagList.size()), Attributes, Content);
}

Integer ReadXmlTagFromTextFile(TextFile& F, TXmlTagList TagList, std::string& Attributes, std::string& Content) {
  detail::TTextFileSource src{F};
  return detail::ReadXmlTag(src, TagList, Attributes, Content);
}

Integer ReadXmlTagFromTextFile(TextFile& F, std::initializer_list<std::string_view> TagList,
                               std::string& Attributes, std::string& Content) {
  return ReadXmlTagFromTextFile(F, TXmlTagList(TagList.begin(), TagList.size()), Attributes, Content);
}

Integer FindXmlElementInStream(TStream& Stream, std::string_view ElementName, std::string& Attributes,
                               std::string& Content) {
  Attributes.clear();
  Content.clear();
  const std::string wanted = LowerCase(ElementName);
  TStreamSource src(Stream);
  bool ended = false;
  while (!ended) {
    const std::string tag = detail::ReadXmlTagText(src, ended);
    if (tag.empty()) continue;
    detail::TXmlTagParts parts = detail::SplitXmlTag(tag);
    if (parts.Name != wanted) continue;
    Attributes = std::move(parts.Attributes);
    if (parts.SelfClosing) return 0;
    return detail::ReadXmlContent(src, "</" + wanted + ">", Content) ? 0 : -2;
  }
  return -1;
}
