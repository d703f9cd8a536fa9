#include <gtest/gtest.h>

#include "suite/foundation/KRD_stringl.h"
#include "suite/foundation/streams/xmltag.h"

namespace {

// Feeds Input through QuotedFieldStep the way the table reader does and returns the fields.
std::vector<std::string> Fields(std::string_view Input, char Quote = '"') {
  std::vector<std::string> fields;
  std::string field;
  TQuotedStrState state = vsStart;
  for (char c : Input) {
    if (QuotedFieldStep(c, Quote, field, state)) {
      fields.push_back(field);
      field.clear();
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

TEST(StringlFields, QuotedFieldStepSplitsAtBlanksOutsideQuotes) {
  EXPECT_EQ(Fields("a \"b c\" d"), (std::vector<std::string>{"a", "b c", "d"}));
  EXPECT_EQ(Fields("  x\t\ty "), (std::vector<std::string>{"x", "y"}));
  // A doubled quote gives one quote character only where it opens a quoted section; inside one it closes the
  // section and opens the next.
  EXPECT_EQ(Fields("\"\"x z"), (std::vector<std::string>{"\"x", "z"}));
  EXPECT_EQ(Fields("\"say \"\"hi\"\"\" z"), (std::vector<std::string>{"say hi\"", "z"}));
  EXPECT_EQ(Fields("ab\"c d\"e f"), (std::vector<std::string>{"abc de", "f"}));
  // A control character right after an opening quote ends the field, here an empty one.
  EXPECT_EQ(Fields("\"\nq "), (std::vector<std::string>{"", "q"}));
}

TEST(StringlFields, ValueOfNamedKeyFindsKeysWithoutRegardToCase) {
  EXPECT_EQ(ValueOfNamedKey("Id", 1, '=', ';', "name=x;ID=\"a;b\";z=1"), "a;b");
  EXPECT_EQ(ValueOfNamedKey("z", 1, '=', ';', "name=x;ID=\"a;b\";z=1"), "1");
  EXPECT_EQ(ValueOfNamedKey("name", 1, '=', ';', "name=x;ID=y"), "x");
  EXPECT_EQ(ValueOfNamedKey("none", 1, '=', ';', "name=x;ID=y"), "");
  EXPECT_EQ(ValueOfNamedKey("\"a=b\"", 1, '=', ';', "\"a=b\"=v"), "");
  EXPECT_EQ(ValueOfNamedKey("a=b", 1, '=', ';', "\"a=b\"=v"), "v");
  // The module's use: the value runs to the next "<" or "=", blanks and line ends included.
  const std::string text = "<dfilename=/data/a b.dx\r\n<key=1";
  EXPECT_EQ(ValueOfNamedKey("dfilename", 2, '=', '<', text), "/data/a b.dx\r\n");
  EXPECT_EQ(ValueOfNamedKey("key", 1, '=', '<', text), "1");
  EXPECT_EQ(ValueOfNamedKey("key", 30, '=', '<', text), "");
}

TEST(StringlXmlTag, ReadsTagsAttributesAndContentInTurn) {
  const std::string text = "<!-- c --><cell ix=1>A&amp;B</CELL></root>";
  const std::string_view tags[] = {"numcols", "cell", "/root", "invalidtag"};
  int pos = 1;
  std::string attributes, content;
  EXPECT_EQ(ReadXmlTagFromString(text, pos, tags, attributes, content), 1);
  EXPECT_EQ(attributes, "ix=1");
  EXPECT_EQ(content, "A&amp;B");
  EXPECT_EQ(ReadXmlTagFromString(text, pos, tags, attributes, content), 2);
  EXPECT_EQ(content, "");
  EXPECT_EQ(pos, static_cast<int>(text.size()) + 1);
  EXPECT_EQ(ReadXmlTagFromString(text, pos, tags, attributes, content), 3);
  EXPECT_EQ(attributes, "");
}

TEST(StringlXmlTag, SelfClosingUnknownAndUnterminatedTags) {
  std::string attributes, content;
  int pos = 1;
  EXPECT_EQ(ReadXmlTagFromString("<BR/>rest", pos, {"br", "x"}, attributes, content), 0);
  EXPECT_EQ(attributes, "");
  EXPECT_EQ(content, "");
  EXPECT_EQ(pos, 6);
  pos = 1;
  EXPECT_EQ(ReadXmlTagFromString("<numcols  v=\"3\"  />", pos, {"numcols", "x"}, attributes, content), 0);
  EXPECT_EQ(attributes, "v=\"3\"");
  pos = 1;
  EXPECT_EQ(ReadXmlTagFromString("<other a='>'>text", pos, {"numcols", "x"}, attributes, content), 1);
  EXPECT_EQ(attributes, "a='");  // a tag ends at its first ">"
  EXPECT_EQ(content, "'>text");  // no end tag: the rest of the text
  pos = 1;
  EXPECT_EQ(ReadXmlTagFromString("", pos, {"a", "x"}, attributes, content), 1);
  EXPECT_EQ(pos, 1);
  pos = 3;
  EXPECT_EQ(ReadXmlTagFromString("no tags", pos, {"a", "x"}, attributes, content), 1);
  EXPECT_EQ(pos, 8);
}

}  // namespace
