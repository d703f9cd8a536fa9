#include <gtest/gtest.h>

#include "suite/foundation/KRD_streams.h"
#include "tests/support/stream_bytes.h"

namespace {

using testsupport::BytesOf;
using testsupport::Load;

TEST(StreamText, WritesBytesAndCrLfOnly) {
  TMemoryStream m;
  WriteLineToStream(m, "");
  EXPECT_EQ(BytesOf(m), "\r\n");
  const std::string big(10000, 'q');
  WriteStringToStream(m, big);
  EXPECT_EQ(m.Size(), 10002);
  EXPECT_EQ(BytesOf(m).substr(2), big);
}

TEST(StreamText, ReadLineEndsAsTheModeSays) {
  // Bytes: "a" TAB "b" CR LF "c" LF CR "d"
  const std::string bytes = "a\tb\r\nc\n\rd";
  struct Case {
    int mode;
    std::vector<std::string> lines;  // every line until EndOfStream, the last one read with it set
  };
  const Case cases[] = {
      {0, {"a\tb", "c", "d"}},
      {1, {"a\tb", "c", "d"}},
      {2, {"a\tb", "", "c", "", "d"}},
      {3, {"a\tbc", "d"}},
      {4, {"a\tb", "cd"}},
      {7, {"a\tbcd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TMemoryStream m;
    Load(m, bytes);
    std::vector<std::string> got;
    bool eos = false;
    while (!eos) got.push_back(ReadLineFromStream(m, eos, c.mode));
    EXPECT_EQ(got, c.lines);
  }
}

TEST(StreamText, ReadLineLeavesTheStreamBehindTheLineEnd) {
  TMemoryStream m;
  Load(m, "ab\ncd\n");
  bool eos = false;
  EXPECT_EQ(ReadLineFromStream(m, eos, 0), "ab");
  EXPECT_EQ(m.Position(), 3);
  EXPECT_EQ(ReadLineFromStream(m, eos, 0), "cd");
  EXPECT_FALSE(eos);
  EXPECT_EQ(ReadLineFromStream(m, eos, 0), "");
  EXPECT_TRUE(eos);
}

TEST(StreamText, SearchTextReturnsEachPieceThroughTheMarker) {
  TMemoryStream m;
  Load(m, "[x]=y|$$[z]=w|$$");
  int found = 1;
  EXPECT_EQ(SearchTextInStream(m, "|$$", found), "[x]=y|$$");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(m.Position(), 8);
  EXPECT_EQ(SearchTextInStream(m, "|$$", found), "[z]=w|$$");
  EXPECT_EQ(found, 0);
  SearchTextInStream(m, "|$$", found);
  EXPECT_EQ(found, -1);
}

TEST(StreamText, SearchTextFindsMatchesAcrossBlocksWithoutCase) {
  for (std::size_t first : {250u, 254u, 255u, 256u, 511u}) {
    SCOPED_TRACE(first);
    std::string bytes(first, '.');  // the match begins at byte first + 1
    bytes += "MaRkEr";
    bytes += std::string(600, '-');
    TMemoryStream m;
    Load(m, bytes);
    int found = -1;
    const std::string piece = SearchTextInStream(m, "mArKeR", found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(piece, bytes.substr(0, first + 6));
    EXPECT_EQ(m.Position(), static_cast<Int64>(first + 6));
  }
}

TEST(StreamNumbers, LittleEndianRoundTripAndShortReads) {
  TMemoryStream m;
  WriteDoubleToStream(m, 1.0);
  WriteInt32ToStream(m, -2);
  EXPECT_EQ(BytesOf(m), std::string("\0\0\0\0\0\0\xf0\x3f\xfe\xff\xff\xff", 12));
  m.SetPosition(0);
  bool error = true;
  EXPECT_EQ(ReadDoubleFromStream(m, error), 1.0);
  EXPECT_FALSE(error);
  EXPECT_EQ(ReadInt32FromStream(m, error), -2);
  EXPECT_FALSE(error);

  TMemoryStream five;
  Load(five, std::string("\x01\x02\x03\x04\x05", 5));
  const double partial = ReadDoubleFromStream(five, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(five.Position(), 5);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(partial), 0x0504030201ull);
  EXPECT_EQ(ReadInt32FromStream(five, error), 0);
  EXPECT_TRUE(error);
}

}  // namespace
