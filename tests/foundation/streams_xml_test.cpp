#include <gtest/gtest.h>

#include "suite/foundation/KRD_streams.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_growth.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::BytesOf;
using testsupport::Load;

struct TagResult {
  Integer index;
  std::string attributes, content;
  bool operator==(const TagResult&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TagResult& r) {
  return os << r.index << " [" << r.attributes << "] [" << r.content << "]";
}

const std::string TagText =
    "<!-- c > -->\r\n<numcols>5</NUMCOLS>\r\n<cell ix=\"1\" >A&amp;B</cell><br/><numrows  n=2 />"
    "<?pi x?>junk</pi>\r\n</root>";
constexpr std::string_view Tags[] = {"numcols", "numrows", "cell", "br", "/root", "invalidtag"};
const std::vector<TagResult> ExpectedTags = {
    {0, "", "5"},           {2, "ix=\"1\"", "A&amp;B"}, {3, "", ""}, {1, "n=2", ""},
    {5, "x?", "junk</pi>\r\n</root>"}, {5, "", ""},
};

TEST(XmlTags, StreamReaderSkipsCommentsSplitsTagsAndCutsContent) {
  TMemoryStream m;
  Load(m, TagText);
  std::vector<TagResult> got;
  for (std::size_t i = 0; i < ExpectedTags.size(); ++i) {
    TagResult r;
    r.index = ReadXmlTagFromStream(m, Tags, r.attributes, r.content);
    got.push_back(r);
  }
  EXPECT_EQ(got, ExpectedTags);
}

TEST(XmlTags, TextFileReaderGivesTheSameTagsAndAlternatesWithLines) {
  testsupport::TempDir dir;
  testsupport::WriteAllBytes(dir.File("t.xml"), "header line\r\n" + TagText);
  TextFile f;
  AssignFile(f, dir.File("t.xml"));
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "header line");
  std::vector<TagResult> got;
  for (std::size_t i = 0; i < ExpectedTags.size(); ++i) {
    TagResult r;
    r.index = ReadXmlTagFromTextFile(f, Tags, r.attributes, r.content);
    got.push_back(r);
  }
  EXPECT_EQ(got, ExpectedTags);
}

TEST(XmlTags, ReaderStopsExactlyBehindTheEndTag) {
  TMemoryStream m;
  Load(m, "<a>x</a>\nnext line\n<b/>");
  std::string attributes, content;
  EXPECT_EQ(ReadXmlTagFromStream(m, {"a", "b", "?"}, attributes, content), 0);
  bool eos = false;
  EXPECT_EQ(ReadLineFromStream(m, eos, 0), "");
  EXPECT_EQ(ReadLineFromStream(m, eos, 0), "next line");
  EXPECT_EQ(ReadXmlTagFromStream(m, {"a", "b", "?"}, attributes, content), 1);
}

// A memory stream that counts the reads asked of it.
class TCountingStream : public TMemoryStream {
public:
  Int64 Read(void* Buffer, Int64 Count) override {
    ++Reads;
    return TMemoryStream::Read(Buffer, Count);
  }
  int Reads = 0;
};

// The readers take a stream a block at a time, not a byte per read, and leave it just behind what they consumed.
TEST(XmlTags, AStreamIsReadInBlocksAndLeftJustBehindTheTag) {
  const std::string content(20000, 'x');
  TCountingStream m;
  Load(m, "<a>" + content + "</a>rest<b/>");
  std::string attributes, got;
  EXPECT_EQ(ReadXmlTagFromStream(m, {"a", "b", "?"}, attributes, got), 0);
  EXPECT_EQ(got, content);
  EXPECT_LE(m.Reads, 6);
  EXPECT_EQ(m.Position(), static_cast<Int64>(3 + content.size() + 4));
  m.SetPosition(0);
  EXPECT_EQ(FindXmlElementInStream(m, "b", attributes, got), 0);
  EXPECT_EQ(m.Position(), m.Size());
}

// A tag or a content beyond its bound ends the reading as a tag that no reader knows: the last index, nothing in
// Attributes and Content. The sparse file of 1 GiB holds "<a>" and zeros; it is read in a child process whose
// memory is capped and that an alarm ends.
TEST(XmlTags, ATagOrAContentBeyondItsBoundIsNoOnesTag) {
  const std::string longTag = "<a " + std::string(detail::MaxXmlTagBytes, 'x') + ">";
  const std::string longContent = "<a>" + std::string(detail::MaxXmlContentBytes + 1, 'x') + "</a>";
  for (const std::string& text : {longTag, longContent}) {
    TMemoryStream m;
    Load(m, text + "<b/>");
    std::string attributes = "stale", content = "stale";
    EXPECT_EQ(ReadXmlTagFromStream(m, {"a", "b", "?"}, attributes, content), 2) << text.size();
    EXPECT_TRUE(attributes.empty()) << attributes.size();
    EXPECT_TRUE(content.empty()) << content.size();
  }
  // Just within the bound: read as it is.
  TMemoryStream m;
  Load(m, "<a>" + std::string(detail::MaxXmlContentBytes, 'x') + "</a>");
  std::string attributes, content;
  EXPECT_EQ(ReadXmlTagFromStream(m, {"a", "b", "?"}, attributes, content), 0);
  EXPECT_EQ(content.size(), detail::MaxXmlContentBytes);

  testsupport::TempDir dir;
  const std::string name = dir.File("zeros.xml");
  testsupport::WriteSparse(name, Int64(1) << 30, 0, "<a>");
  EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
    testsupport::CapChildMemory(Int64(256) << 20);
    TFileStream f(name, fmOpenRead);
    std::string attributes, content;
    const Integer tag = ReadXmlTagFromStream(f, {"a", "?"}, attributes, content);
    return tag == 1 && content.empty() ? "" : "tag " + std::to_string(tag) + " of " + std::to_string(content.size());
  }));
}

TEST(XmlTags, FindElementCases) {
  const std::string info =
      "<?xml version=\"1.0\"?>\r\n<basicinfo>\r\n<usm a=\"1\">x</usm>\r\n<Language>lgGerman</LANGUAGE>\r\n"
      "<flag on=\"yes\"/>\r\n<open>never closed";
  struct Case {
    const char* name;
    Integer result;
    std::string attributes, content;
  };
  const Case cases[] = {
      {"language", 0, "", "lgGerman"},   // no attributes although an earlier tag had some
      {"LANGUAGE", 0, "", "lgGerman"},
      {"flag", 0, "on=\"yes\"", ""},     // self-closing
      {"usm", 0, "a=\"1\"", "x"},
      {"userinfo", -1, "", ""},
      {"open", -2, "", "never closed"},  // end tag missing
      {"?xml", -2, "version=\"1.0\"?", "\r\n<basicinfo>\r\n<usm a=\"1\">x</usm>\r\n<Language>lgGerman</LANGUAGE>"
                                          "\r\n<flag on=\"yes\"/>\r\n<open>never closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream m;
    Load(m, info);
    std::string attributes = "stale", content = "stale";
    const Integer result = FindXmlElementInStream(m, c.name, attributes, content);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(attributes, c.attributes);
    EXPECT_EQ(content, c.content);
  }
}

TEST(XmlTags, FindElementExaminesATagCutByTheEndOfTheStream) {
  TMemoryStream m;
  Load(m, "<a>1</a><b");
  std::string attributes, content;
  EXPECT_EQ(FindXmlElementInStream(m, "b", attributes, content), -2);
  m.SetPosition(0);
  EXPECT_EQ(FindXmlElementInStream(m, "a", attributes, content), 0);
  EXPECT_EQ(content, "1");
}

const detail::TXmlAttribute DimAttribute[] = {{"dim", "2"}};
const detail::TXmlRootSpec Root{"TMatrix", "matrix", "1.1", DimAttribute};
const char* const ExpectedHead =
    "<?xml version=\"1.0\"?>\r\n"
    "\r\n"
    "<!-- TMatrix / KRD Component Suite -->\r\n"
    "<matrix sig=\"RURIRiruv\" vers=\"1.1\" dim=\"2\" id=\"Data 1\">\r\n";

TEST(XmlPattern, HeadIsWrittenByteForByteToStreamsAndTextFiles) {
  TMemoryStream m;
  detail::WriteXmlPatternHead(m, true, Root, "Data 1");
  WriteLineToStream(m, detail::XmlRootEndTag("matrix"));
  EXPECT_EQ(BytesOf(m), std::string(ExpectedHead) + "</matrix>\r\n");

  testsupport::TempDir dir;
  TextFile f;
  AssignFile(f, dir.File("p.xml"));
  Rewrite(f);
  detail::WriteXmlPatternHead(f, false, {"TStringArray", "strarray", "1.0"}, "");
  CloseFile(f);
  EXPECT_EQ(testsupport::ReadAllBytes(dir.File("p.xml")),
            "\r\n<!-- TStringArray / KRD Component Suite -->\r\n<strarray sig=\"RURIRiruv\" vers=\"1.0\" id=\"\">\r\n");
}

TEST(XmlPattern, RootLineIsFoundByNameSignatureIdAndClassCheck) {
  const std::string text = std::string("<matrix sig=\"x\" id=\"a\">\r\n") +  // no signature
                           "<MATRIX SIG=\"RURIRiruv\" id=\" Other \">\r\n" + ExpectedHead + "<numcols>3</numcols>";
  struct Case {
    const char* dataId;
    bool needDim;
    bool found;
    std::string id;
  };
  const Case cases[] = {
      {"", false, true, "other"},
      {"DATA 1", false, true, "data 1"},
      {"", true, true, "data 1"},
      {"missing", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataId);
    TMemoryStream m;
    Load(m, text);
    detail::TXmlRootLineCheck check;
    if (c.needDim) check = [](std::string_view line) { return line.find("dim=") != std::string_view::npos; };
    std::string lower, id;
    EXPECT_EQ(detail::FindXmlRootLine(m, "matrix", c.dataId, check, lower, id), c.found);
    if (!c.found) continue;
    EXPECT_EQ(id, c.id);
    std::string attributes, content;
    if (c.id == "data 1") {
      EXPECT_EQ(ReadXmlTagFromStream(m, {"numcols", "/matrix", "invalidtag"}, attributes, content), 0);
      EXPECT_EQ(content, "3");
    }
  }
}

}  // namespace
