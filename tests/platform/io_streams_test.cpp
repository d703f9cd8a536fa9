#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

// Both stream kinds must behave alike for reading, writing, seeking and resizing.
void ExerciseStream(TStream& S) {
  S.WriteBuffer("hello", 5);
  EXPECT_EQ(S.Position(), 5);
  EXPECT_EQ(S.Size(), 5);
  S.SetPosition(1);
  char buf[8] = {};
  EXPECT_EQ(S.Read(buf, 8), 4);  // short at the end
  EXPECT_EQ(std::string(buf, 4), "ello");
  EXPECT_EQ(S.Read(buf, 8), 0);
  EXPECT_THROW(S.ReadBuffer(buf, 1), EReadError);

  EXPECT_EQ(S.Seek(-2, soEnd), 3);
  EXPECT_EQ(S.Seek(1, soCurrent), 4);
  EXPECT_EQ(S.Seek(-10, soBeginning), -1);
  EXPECT_EQ(S.Position(), 4);

  S.SetPosition(7);  // writing behind the end leaves a gap of zeros
  S.WriteBuffer("!", 1);
  EXPECT_EQ(S.Size(), 8);
  S.SetPosition(5);
  S.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), std::string("\0\0!", 3));

  S.SetSize(2);
  EXPECT_EQ(S.Size(), 2);
  EXPECT_EQ(S.Position(), 2);
}

TEST(Streams, MemoryStreamReadsWritesSeeksAndResizes) {
  TMemoryStream m;
  ExerciseStream(m);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.Memory()), 2), "he");
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);
}

TEST(Streams, FileStreamReadsWritesSeeksAndResizes) {
  TempDir dir;
  const std::string name = dir.File("a.bin");
  {
    TFileStream f(name, fmCreate);
    ExerciseStream(f);
  }
  EXPECT_EQ(ReadAllBytes(name), "he");
}

TEST(Streams, FileStreamModes) {
  TempDir dir;
  const std::string name = dir.File("m.bin");
  WriteAllBytes(name, "abcdef");
  {
    // fmCreate empties an existing file.
    TFileStream f(name, fmCreate | fmShareExclusive);
    EXPECT_EQ(f.Size(), 0);
    f.WriteBuffer("xyz", 3);
  }
  {
    TFileStream f(name, fmOpenReadWrite);
    f.Seek(0, soEnd);
    f.WriteBuffer("12", 2);
  }
  EXPECT_EQ(ReadAllBytes(name), "xyz12");

  // A read-only open leaves the file to others for reading and writing meanwhile.
  TFileStream reader(name, fmOpenRead | fmShareDenyNone);
  {
    TFileStream writer(name, fmOpenWrite | fmShareDenyNone);
    writer.WriteBuffer("X", 1);
  }
  char c = 0;
  reader.ReadBuffer(&c, 1);
  EXPECT_EQ(c, 'X');
  EXPECT_THROW(reader.WriteBuffer("q", 1), EInOutError);
}

TEST(Streams, FileStreamOpenErrorsCarryTheSystemCode) {
  TempDir dir;
  const std::string missing = dir.File("none.bin");
  try {
    TFileStream f(missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
    EXPECT_EQ(e.Message().rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.Message();
  }
  try {
    TFileStream f(dir.File("no/such/dir.bin"), fmCreate);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
  }
}

}  // namespace
