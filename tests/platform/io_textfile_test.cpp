#include <cerrno>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

TEST(TextFiles, WriteLinesWithCrLfAppendAndRewrite) {
  TempDir dir;
  TextFile f;
  AssignFile(f, dir.File("t.txt"));
  Rewrite(f);
  Write(f, "a");
  WriteLn(f, "b");
  WriteLn(f);
  CloseFile(f);
  Append(f);
  WriteLn(f, "c");
  CloseFile(f);
  EXPECT_EQ(ReadAllBytes(dir.File("t.txt")), "ab\r\n\r\nc\r\n");
  Rewrite(f);
  CloseFile(f);
  EXPECT_EQ(ReadAllBytes(dir.File("t.txt")), "");
}

TEST(TextFiles, LongTextGoesThroughTheBufferWhole) {
  TempDir dir;
  const std::string line(200000, 'x');
  TextFile f;
  AssignFile(f, dir.File("big.txt"));
  Rewrite(f);
  WriteLn(f, line);
  WriteLn(f, "end");
  CloseFile(f);
  Reset(f);
  std::string s;
  ReadLn(f, s);
  EXPECT_EQ(s, line);
  ReadLn(f, s);
  EXPECT_EQ(s, "end");
  EXPECT_TRUE(Eof(f));
}

TEST(TextFiles, ReadLnAcceptsEveryLineEnd) {
  TempDir dir;
  WriteAllBytes(dir.File("l.txt"), std::string("crlf\r\nlf\ncr\r\r\nlast\0z", 20));
  TextFile f;
  AssignFile(f, dir.File("l.txt"));
  Reset(f);
  std::vector<std::string> lines;
  while (!Eof(f)) {
    std::string s;
    ReadLn(f, s);
    lines.push_back(s);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"crlf", "lf", "cr", "", std::string("last\0z", 6)}));
  std::string s = "kept?";
  ReadLn(f, s);  // at the end: empty line, no error
  EXPECT_EQ(s, "");
}

TEST(TextFiles, ReadCharactersAndLinesAlternate) {
  TempDir dir;
  WriteAllBytes(dir.File("c.txt"), "ab\r\ncd");
  TextFile f;
  AssignFile(f, dir.File("c.txt"));
  Reset(f);
  char c = 0;
  Read(f, c);
  EXPECT_EQ(c, 'a');
  std::string s;
  ReadLn(f, s);
  EXPECT_EQ(s, "b");
  Read(f, c);
  Read(f, c);
  EXPECT_EQ(c, 'd');
  EXPECT_TRUE(Eof(f));
  Read(f, c);
  EXPECT_EQ(c, '\x1a');
  Reset(f);  // an open file starts over
  Read(f, c);
  EXPECT_EQ(c, 'a');
}

TEST(TextFiles, ReadIntegersAcrossLinesAndBadTokens) {
  TempDir dir;
  WriteAllBytes(dir.File("n.txt"), "  12 -3\r\n\t$1F\n x7 5");
  TextFile f;
  AssignFile(f, dir.File("n.txt"));
  Reset(f);
  Integer a = 0, b = 0, c = 0, d = 99, e = 0, z = 42;
  Read(f, a);
  Read(f, b);
  Read(f, c);
  try {
    Read(f, d);
    FAIL();
  } catch (const EInOutError& err) {
    EXPECT_EQ(err.ErrorCode, 106);
  }
  Read(f, e);  // the bad token was consumed
  Read(f, z);  // at the end: 0
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 31);
  EXPECT_EQ(d, 99);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(z, 0);
}

TEST(TextFiles, MisuseAndSystemFailuresRaiseInOutErrors) {
  TempDir dir;
  auto code = [](auto&& action) {
    try {
      action();
    } catch (const EInOutError& e) {
      return e.ErrorCode;
    }
    return 0;
  };
  TextFile f;
  EXPECT_EQ(code([&] { Rewrite(f); }), 102);
  AssignFile(f, dir.File("missing.txt"));
  EXPECT_EQ(code([&] { WriteLn(f, "x"); }), 103);
  EXPECT_EQ(code([&] { Reset(f); }), ENOENT);
  EXPECT_EQ(code([&] { Append(f); }), ENOENT);
  AssignFile(f, dir.File("no/dir/x.txt"));
  EXPECT_EQ(code([&] { Rewrite(f); }), ENOENT);
  AssignFile(f, dir.File("w.txt"));
  Rewrite(f);
  std::string s;
  EXPECT_EQ(code([&] { ReadLn(f, s); }), 104);
  CloseFile(f);
  Reset(f);
  EXPECT_EQ(code([&] { Write(f, "x"); }), 105);
  CloseFile(f);
  CloseFile(f);  // closing a closed file does nothing
}

TEST(TextFiles, WriteErrorsSurfaceAtTheLatestOnClose) {
  TextFile f;
  AssignFile(f, "/dev/full");
  Rewrite(f);
  WriteLn(f, "x");
  try {
    CloseFile(f);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOSPC);
  }
  EXPECT_FALSE(f.IsOpen());
}

}  // namespace
