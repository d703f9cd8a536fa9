// Every opening of an existing file by its name refuses a name that is no regular file before it can wait: a pipe
// opened for reading waits for a writer (for writing, for a reader), a device of zeros never ends. The writers
// that create a file by its name refuse such an existing name too: a pipe would take their bytes and then hold
// them once it is full. Each opening runs in a child process that an alarm ends if it waits.

#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/printer.h"
#include "platform/io.h"
#include "platform/qt/font_warmup.h"
#include "platform/io/posix_file.h"
#include "platform/io/recordfile.h"
#include "platform/runtime/exceptions.h"
#include "tests/support/child_process.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// What an opening raised: its message and code, or "" and 0.
struct TOpenRefusal {
  std::string Message;
  int Code = 0;
};

TOpenRefusal RefusalOf(const std::function<void()>& Open) {
  try {
    Open();
  } catch (const EInOutError& e) {
    return {e.Message(), e.ErrorCode};
  } catch (const EFileStreamError& e) {
    return {e.Message(), e.ErrorCode};
  }
  return {};
}

TEST(SpecialNames, EveryOpeningOfAnExistingFileRefusesThemAtOnceNamingTheFile) {
  testsupport::TempDir dir;
  const testsupport::TSpecialFiles names(dir.File(""), "x");
  const struct {
    const char* Label;
    std::function<void(const std::string&)> Open;
    bool Stream;  // the file stream's message, else the runtime's I/O error
  } openings[] = {
      {"text file, Reset", [](const std::string& n) { TextFile f; AssignFile(f, n); Reset(f); }, false},
      {"text file, Append", [](const std::string& n) { TextFile f; AssignFile(f, n); Append(f); }, false},
      {"file stream, read", [](const std::string& n) { TFileStream s(n, fmOpenRead); }, true},
      {"file stream, write", [](const std::string& n) { TFileStream s(n, fmOpenWrite); }, true},
      {"file stream, read and write", [](const std::string& n) { TFileStream s(n, fmOpenReadWrite); }, true},
      {"record file, read", [](const std::string& n) { TRecordFile f(8); f.Reset(n, fmOpenRead); }, false},
      {"record file, read and write", [](const std::string& n) { TRecordFile f(8); f.Reset(n, fmOpenReadWrite); },
       false},
  };
  for (const auto& o : openings) {
    for (const std::string& name : names.All()) {
      SCOPED_TRACE(std::string(o.Label) + ": " + name);
      const int code = name == names.Directory ? EISDIR : detail::ENotRegularFile;
      const std::string reason = detail::SystemErrorText(code);
      const std::string expected = o.Stream ? "Cannot open file \"" + name + "\". " + reason
                                            : "I/O error " + std::to_string(code) + " on \"" + name + "\": " + reason;
      EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
        const TOpenRefusal r = RefusalOf([&] { o.Open(name); });
        if (r.Code != code) return "code " + std::to_string(r.Code) + ", message \"" + r.Message + "\"";
        return r.Message == expected ? "" : "message \"" + r.Message + "\"";
      }));
    }
  }
  // CopyFile reads its source by name as well: refused, nothing is written.
  for (const std::string& name : names.All()) {
    SCOPED_TRACE("copy from " + name);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      return CopyFile(name, dir.File("copy"), false) ? "copied" : "";
    }));
    EXPECT_FALSE(FileExists(dir.File("copy")));
  }
}

TEST(SpecialNames, EveryCreationByNameRefusesThemAtOnceNamingTheFile) {
  detail::FinishFontWarmUp();  // the printer's window system, before the child processes
  testsupport::TempDir dir;
  const testsupport::TSpecialFiles names(dir.File(""), "x");
  const std::string bytes(1 << 17, 'x');  // more than a pipe holds
  const struct {
    const char* Label;
    std::function<void(const std::string&)> Create;
    const char* Message;  // before the reason; "" for the runtime's I/O error
  } creations[] = {
      {"text file, Rewrite",
       [&](const std::string& n) {
         TextFile f;
         AssignFile(f, n);
         Rewrite(f);
         Write(f, bytes);
         CloseFile(f);
       },
       ""},
      {"file stream, create",
       [&](const std::string& n) {
         TFileStream s(n, fmCreate);
         s.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
       },
       "Cannot create file"},
      {"record file, Rewrite",
       [&](const std::string& n) {
         TRecordFile f(static_cast<Integer>(bytes.size()));
         f.Rewrite(n);
         f.BlockWrite(bytes.data(), 1);
       },
       ""},
      {"bitmap, SaveToFile",
       [](const std::string& n) {
         TBitmap b;
         b.SetSize(200, 200);
         b.SaveToFile(n);
       },
       "Cannot create file"},
      {"printer, BeginDoc",
       [](const std::string& n) {
         Printer()->SetFileName(n);
         Printer()->BeginDoc();
         Printer()->EndDoc();
       },
       "Cannot create file"},
  };
  for (const auto& c : creations) {
    for (const std::string& name : names.All()) {
      SCOPED_TRACE(std::string(c.Label) + ": " + name);
      const int code = name == names.Directory ? EISDIR : detail::ENotRegularFile;
      const std::string reason = detail::SystemErrorText(code);
      const std::string expected = *c.Message != 0
                                       ? std::string(c.Message) + " \"" + name + "\". " + reason
                                       : "I/O error " + std::to_string(code) + " on \"" + name + "\": " + reason;
      EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
        const TOpenRefusal r = RefusalOf([&] { c.Create(name); });
        if (r.Code != code) return "code " + std::to_string(r.Code) + ", message \"" + r.Message + "\"";
        return r.Message == expected ? "" : "message \"" + r.Message + "\"";
      }));
    }
  }
}

// The refusal leaves regular files alone: one opened for reading and writing by name reads and writes as before,
// without waiting, through a symbolic link too.
TEST(SpecialNames, ARegularFileThroughALinkOpensAsBefore) {
  testsupport::TempDir dir;
  testsupport::WriteAllBytes(dir.File("real"), "abc\n");
  ASSERT_EQ(::symlink(dir.File("real").c_str(), dir.File("link").c_str()), 0);
  TextFile f;
  AssignFile(f, dir.File("link"));
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "abc");
  CloseFile(f);
  Append(f);
  WriteLn(f, "d");
  CloseFile(f);
  EXPECT_EQ(testsupport::ReadAllBytes(dir.File("real")), "abc\nd\r\n");
}

// An opening that follows no link refuses one, whatever it points to, as a name that holds no regular file, and
// opens a regular file as any opening does.
TEST(SpecialNames, AnOpeningThatFollowsNoLinkRefusesOneAsNoRegularFile) {
  testsupport::TempDir dir;
  testsupport::WriteAllBytes(dir.File("real"), "abc");
  ASSERT_EQ(::symlink(dir.File("real").c_str(), dir.File("to file").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("").c_str(), dir.File("to folder").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("none").c_str(), dir.File("dangling").c_str()), 0);
  for (const char* link : {"to file", "to folder", "dangling"}) {
    SCOPED_TRACE(link);
    int error = 0;
    EXPECT_EQ(detail::PosixOpen(dir.File(link), detail::TPosixOpen::ReadOnly, error, detail::TPosixLinks::NoFollow),
              -1);
    EXPECT_EQ(error, detail::ENotRegularFile);
  }
  int error = 0;
  const int fd =
      detail::PosixOpen(dir.File("real"), detail::TPosixOpen::ReadOnly, error, detail::TPosixLinks::NoFollow);
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(detail::PosixClose(fd), 0);
}

}  // namespace
