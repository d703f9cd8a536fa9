#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "tests/support/child_process.h"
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

// ReadLnView reads the lines ReadLn reads, also where a line or its line end crosses the end of the read buffer
// (lines of 64 KiB and around it, a line of 200000 bytes) and a CR ends one buffer and its LF starts the next.
TEST(TextFiles, ReadLnViewReadsTheLinesOfReadLn) {
  TempDir dir;
  const std::string name = dir.File("v.txt");
  const auto readAll = [&](bool View) {
    TextFile f;
    AssignFile(f, name);
    Reset(f);
    std::vector<std::string> lines;
    std::string spill;
    while (!Eof(f)) {
      if (View) {
        lines.emplace_back(ReadLnView(f, spill));
      } else {
        lines.emplace_back();
        ReadLn(f, lines.back());
      }
    }
    return lines;
  };
  for (const char* ending : {"\r\n", "\n", "\r", "\rx"}) {
    for (std::size_t first = 65530; first <= 65538; ++first) {
      const std::string text = std::string(first, 'a') + ending + "b" + ending + std::string(200000, 'c') + ending + "d";
      WriteAllBytes(name, text);
      const std::vector<std::string> lines = readAll(false);
      ASSERT_GE(lines.size(), 4u);
      EXPECT_EQ(lines[0], std::string(first, 'a'));
      EXPECT_EQ(readAll(true), lines) << first << " " << static_cast<int>(ending[0]) << " " << ending[1];
    }
  }
}

TEST(TextFiles, OpenFileSizeIsThatOfTheOpenFile) {
  TempDir dir;
  WriteAllBytes(dir.File("s.txt"), "12345");
  TextFile f;
  AssignFile(f, dir.File("s.txt"));
  EXPECT_EQ(f.OpenFileSize(), -1);
  Reset(f);
  std::filesystem::rename(dir.File("s.txt"), dir.File("moved.txt"));
  WriteAllBytes(dir.File("s.txt"), "1");
  EXPECT_EQ(f.OpenFileSize(), 5);
  CloseFile(f);
  EXPECT_EQ(f.OpenFileSize(), -1);
}

// The text after what was taken, read ahead: up to the first NUL (in the read buffer of 64 KiB or beyond it) or the
// file's end, at most the bytes asked; the reads go on where they were. A file not open for input has none.
TEST(TextFiles, TextBytesAheadCountsTheTextAfterWhatWasTakenUpToANulWithoutMovingTheReads) {
  constexpr Int64 Lines = 2000, LineBytes = 100, Size = Lines * LineBytes;
  const struct {
    Int64 Nul;  // offset of the NUL, or -1 for none
    Int64 Most;
    Int64 Expected;  // after the first line was taken
  } cases[] = {
      {-1, 10, 10},                                  // within the read buffer
      {-1, 100000, 100000},                          // beyond it
      {-1, Int64(1) << 40, Size - LineBytes},        // to the end
      {150000, Int64(1) << 40, 150000 - LineBytes},  // to a NUL beyond the buffer
      {150000, 1000, 1000},                          // short of it
      {250, Int64(1) << 40, 150},                    // to a NUL in the buffer
      {LineBytes, 5, 0},                             // a NUL next
      {-1, 0, 0},                                    // nothing asked
  };
  TempDir dir;
  const std::string name = dir.File("t.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Nul) + " " + std::to_string(c.Most));
    std::string text;
    for (Int64 k = 0; k < Lines; ++k) text += std::string(LineBytes - 1, static_cast<char>('a' + k % 26)) + "\n";
    if (c.Nul >= 0) text[static_cast<std::size_t>(c.Nul)] = '\0';
    WriteAllBytes(name, text);
    TextFile f;
    AssignFile(f, name);
    EXPECT_EQ(f.TextBytesAhead(10), 0);
    Reset(f);
    std::string line;
    ReadLn(f, line);
    EXPECT_EQ(f.TextBytesAhead(c.Most), c.Expected);
    EXPECT_EQ(f.BytesTaken(), LineBytes);
    ReadLn(f, line);
    EXPECT_EQ(line, text.substr(LineBytes, LineBytes - 1));
    while (!Eof(f)) ReadLn(f, line);
    EXPECT_EQ(f.TextBytesAhead(10), 0);
    CloseFile(f);
  }
  TextFile out;
  AssignFile(out, dir.File("out.txt"));
  Rewrite(out);
  Write(out, "abc");
  EXPECT_EQ(out.TextBytesAhead(10), 0);
  CloseFile(out);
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

// Reads Count numbers of type T from a file holding Bytes; a value that raises EInOutError shows as "E<code>:"
// followed by the value it left in place.
template <class T>
std::vector<std::string> ReadNumbers(const std::string& Bytes, int Count) {
  TempDir dir;
  WriteAllBytes(dir.File("n.txt"), Bytes);
  TextFile f;
  AssignFile(f, dir.File("n.txt"));
  Reset(f);
  std::vector<std::string> values;
  for (int i = 0; i < Count; ++i) {
    T v = 99;
    try {
      Read(f, v);
      values.push_back(std::to_string(v));
    } catch (const EInOutError& e) {
      values.push_back("E" + std::to_string(e.ErrorCode) + ":" + std::to_string(v));
    }
  }
  return values;
}

TEST(TextFiles, ReadNumbersAcrossLinesSkipBadTokensAndGiveZeroAtTheEnd) {
  EXPECT_EQ(ReadNumbers<Integer>("  12 -3\r\n\t$1F\n x7 5", 6),
            (std::vector<std::string>{"12", "-3", "31", "E106:99", "5", "0"}));
  EXPECT_EQ(ReadNumbers<double>(" 1.5 -2e3\r\n\t.25\n1,5 7 ", 6),
            (std::vector<std::string>{"1.500000", "-2000.000000", "0.250000", "E106:99.000000", "7.000000",
                                      "0.000000"}));
}

// The end, once met, is kept until the file is reset: numbers read past it are 0 without asking the system again,
// so text appended meanwhile shows only after Reset.
TEST(TextFiles, EndOfInputStaysUntilReset) {
  TempDir dir;
  const std::string name = dir.File("grow.txt");
  WriteAllBytes(name, "1 2");
  TextFile f;
  AssignFile(f, name);
  Reset(f);
  double a = 0, b = 0, c = 9;
  Read(f, a);
  Read(f, b);
  Read(f, c);
  EXPECT_EQ(c, 0);
  WriteAllBytes(name, "1 2 3 4");
  EXPECT_TRUE(Eof(f));
  Read(f, c);
  EXPECT_EQ(c, 0);
  Reset(f);
  for (int i = 0; i < 4; ++i) Read(f, c);
  EXPECT_EQ(c, 4);
  CloseFile(f);
}

// A read that would take a line (or a number) beyond the file's bound refuses it naming the file and the line,
// counted over every way of reading and every line end: CR LF, LF and a lone CR. A line of the bound itself is
// read, also where it crosses the end of the read buffer (64 KiB).
TEST(TextFiles, ALineBeyondTheBoundIsRefusedNamingTheFileAndTheLine) {
  TempDir dir;
  const std::string name = dir.File("lines.txt");
  enum TReading { ByReadLn, ByView, ByNumbers, ByCharacters };
  const std::string big(70000, 'x');
  const struct {
    const char* Label;
    std::string Text;
    std::size_t Bound;
    TReading Reading;
    std::vector<std::string> Read;  // what was read before the refusal
    Int64 Line;                     // the line refused
  } cases[] = {
      {"ReadLn, CR LF", "12345678\r\n123456789\r\n", 8, ByReadLn, {"12345678"}, 2},
      {"ReadLnView, LF", "12345678\n123456789\n", 8, ByView, {"12345678"}, 2},
      {"lone CR, CR LF and LF", "a\rb\r\n\nc\r\r\n123456789", 8, ByReadLn, {"a", "b", "", "c", ""}, 6},
      {"ReadLnView after the same", "a\rb\r\n\nc\r\r\n123456789", 8, ByView, {"a", "b", "", "c", ""}, 6},
      {"lines across the buffer's end", big + "\n" + big + "x\n", 70000, ByReadLn, {big}, 2},
      {"ReadLnView across the buffer's end", big + "\r\n" + big + "x", 70000, ByView, {big}, 2},
      {"numbers", "1 2\r\n\r\n3\n12345678 123456789", 8, ByNumbers, {"1", "2", "3", "12345678"}, 4},
      {"characters, then a line", "ab\r\n\r123456789", 8, ByCharacters, {"a", "b", "\r", "\n", "\r"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteAllBytes(name, c.Text);
    TextFile f;
    f.SetMaxLineLength(c.Bound);
    AssignFile(f, name);
    Reset(f);
    std::vector<std::string> read;
    try {
      std::string line, spill;
      for (int i = 0; i < 100 && !Eof(f); ++i) {
        if (c.Reading == ByReadLn) {
          ReadLn(f, line);
          read.push_back(line);
        } else if (c.Reading == ByView) {
          read.emplace_back(ReadLnView(f, spill));
        } else if (c.Reading == ByNumbers) {
          Integer v = 0;
          Read(f, v);
          read.push_back(std::to_string(v));
        } else if (read.size() < c.Read.size()) {
          char ch = 0;
          Read(f, ch);
          read.emplace_back(1, ch);
        } else {
          ReadLn(f, line);
          read.push_back(line);
        }
      }
      ADD_FAILURE() << "no refusal";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, 107);
      EXPECT_EQ(e.Message(), "Line " + std::to_string(c.Line) + " is longer than " + std::to_string(c.Bound) +
                                 " bytes (I/O error 107) on \"" + name + "\"");
    }
    EXPECT_EQ(read, c.Read);
  }
}

// A file without line ends far beyond the bound (8 GiB, sparse: it takes no disk) is refused once the default
// bound is read, holding no more than that: the line reader takes neither the memory nor the time of the file.
// It runs in a child process whose memory is capped (but under AddressSanitizer, which reserves more than any
// cap) and that an alarm ends.
TEST(TextFiles, AHugeFileWithoutLineEndsIsRefusedAtTheDefaultBound) {
  TempDir dir;
  const std::string name = dir.File("sparse.txt");
  {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(Int64(8) << 30)), 0);
    ::close(fd);
  }
  const std::size_t bound = TextFile::DefaultMaxLineLength;
  const std::string refusal =
      "Line 1 is longer than " + std::to_string(bound) + " bytes (I/O error 107) on \"" + name + "\"";
  for (const bool view : {false, true}) {
    SCOPED_TRACE(view ? "ReadLnView" : "ReadLn");
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      testsupport::CapChildMemory(1ull << 30);
      TextFile f;
      AssignFile(f, name);
      Reset(f);
      std::string line;
      try {
        if (view)
          ReadLnView(f, line);
        else
          ReadLn(f, line);
      } catch (const EInOutError& e) {
        if (e.Message() != refusal) return e.Message();
        return line.capacity() <= 2 * bound ? "" : "held " + std::to_string(line.capacity()) + " bytes";
      } catch (const std::bad_alloc&) {
        return "out of memory";
      }
      return "a line of " + std::to_string(line.size()) + " bytes was read";
    }));
  }
}

TEST(TextFiles, WriteRealsWithWidthAndDecimals) {
  struct Case {
    double X;
    int Width, Decimals;
    const char* Text;
  };
  const Case cases[] = {
      {3.14159, 8, 3, "   3.142"}, {-0.5, 0, 0, "-1"}, {2.5, 1, 0, "3"},
      {1234.5, 2, 1, "1234.5"}, {-1.5, 12, -1, "-1.500E+0000"},
  };
  TempDir dir;
  TextFile f;
  AssignFile(f, dir.File("r.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Rewrite(f);
    Write(f, c.X, c.Width, c.Decimals);
    CloseFile(f);
    EXPECT_EQ(ReadAllBytes(dir.File("r.txt")), c.Text);
  }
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

// The child process may write no byte to any file (a file size limit of 0): the buffered line fails when it is
// written out, on close.
TEST(TextFiles, WriteErrorsSurfaceAtTheLatestOnClose) {
  TempDir dir;
  EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::signal(SIGXFSZ, SIG_IGN);
    TextFile f;
    AssignFile(f, dir.File("t.txt"));
    Rewrite(f);
    WriteLn(f, "x");
    int code = 0;
    try {
      CloseFile(f);
    } catch (const EInOutError& e) {
      code = e.ErrorCode;
    }
    if (code != EFBIG) return "error code " + std::to_string(code);
    return f.IsOpen() ? "still open" : "";
  }));
}

}  // namespace
