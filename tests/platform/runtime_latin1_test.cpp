#include <gtest/gtest.h>

#include "platform/runtime/latin1.h"

namespace {

TEST(Latin1, ConvertsBothWays) {
  EXPECT_EQ(Latin1ToUtf8("a\xE4\xFF"), "a\xC3\xA4\xC3\xBF");
  struct Case {
    std::string Utf8, Latin1;
  };
  const Case cases[] = {
      {"a\xC3\xA4\xC3\x9F", "a\xE4\xDF"},
      {"\xC2\x80\xC3\xBF", "\x80\xFF"},  // the first and the last code above ASCII
      {"\xC4\x80", "?"},          // U+0100, the first beyond
      {"\xE2\x82\xAC", "?"},      // beyond U+00FF
      {"\xC3", "?"},              // cut sequence
      {"\xC0\x80x", "??x"},       // overlong lead, stray continuation
      {"\xF0\x9F\x98\x80z", "?z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Utf8);
    EXPECT_EQ(Utf8ToLatin1(c.Utf8), c.Latin1);
  }
}

}  // namespace
