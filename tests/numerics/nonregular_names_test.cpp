// A name that is no regular file under the name of a matrix or vector file is refused before the read can wait: a
// pipe opened for reading waits for a writer. Each reader looks at the name before it opens it, and at what it
// opened, so that a pipe put under the name between the look and the opening is refused too. Each reading runs
// in a child process that an alarm ends if it waits.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/support/child_process.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// A file name that the next opening of it finds swapped for a pipe holding SwappedBytes, whose writing end stays
// open (as another user who may write the folder could swap it between a look at the name and its opening); ""
// swaps nothing.
std::string SwapBeforeOpen;
std::string SwappedBytes;

// The system's name of the open that the headers declare: the 64-bit file offsets of the build.
#if defined(__USE_FILE_OFFSET64)
constexpr const char* SystemOpenName = "open64";
#else
constexpr const char* SystemOpenName = "open";
#endif

}  // namespace

// Every open of this test program comes here: the system's, after the swap above where one is set.
extern "C" int open(const char* Name, int Flags, ...) {
  using TOpen = int (*)(const char*, int, ...);
  static const auto systemOpen = reinterpret_cast<TOpen>(::dlsym(RTLD_NEXT, SystemOpenName));
  mode_t mode = 0;
  if ((Flags & O_CREAT) != 0 || (Flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, Flags);
    mode = static_cast<mode_t>(va_arg(rest, int));
    va_end(rest);
  }
  if (!SwapBeforeOpen.empty() && SwapBeforeOpen == Name) {
    SwapBeforeOpen.clear();
    ::unlink(Name);
    if (::mkfifo(Name, 0600) != 0) return -1;
    const int writer = systemOpen(Name, O_RDWR | O_CLOEXEC);
    if (writer < 0 || ::write(writer, SwappedBytes.data(), SwappedBytes.size()) < 0) return -1;
  }
  return systemOpen(Name, Flags, mode);
}

namespace {

// "" when Body raises an error whose message names Name, else what happened.
std::string RaisesNaming(const std::function<void()>& Body, const std::string& Name) {
  try {
    Body();
  } catch (const Exception& e) {
    return e.Message().find("\"" + Name + "\"") != std::string::npos ? "" : e.Message();
  }
  return "no error";
}

// Each reader of a name: "" when it refused the name, else what it did.
struct TReader {
  const char* Label;
  std::function<std::string(const std::string& Name)> Read;
};
std::vector<TReader> Readers() {
  return {
      {"matrix table text",
       [](const std::string& n) { return TMatrix(nullptr).LoadFromFile(n, true) ? "loaded" : ""; }},
      {"matrix, either text form",
       [](const std::string& n) { return TMatrix(nullptr).LoadFromFile(n, true, true) ? "loaded" : ""; }},
      {"matrix XML", [](const std::string& n) { return TMatrix(nullptr).LoadFromXMLFile(n, "") ? "loaded" : ""; }},
      {"matrix binary", [](const std::string& n) { return RaisesNaming([&] { TMatrix(nullptr).LoadBinary(n); }, n); }},
      {"integer matrix binary",
       [](const std::string& n) { return RaisesNaming([&] { TIntMatrix(nullptr).LoadBinary(n); }, n); }},
      {"integer matrix sparse text",
       [](const std::string& n) { return TIntMatrix(nullptr).LoadSparseMat(n) ? "loaded" : ""; }},
      {"4-D matrix binary",
       [](const std::string& n) { return RaisesNaming([&] { TMat4D(nullptr).LoadBinary(n, 1, 1); }, n); }},
      {"4-D matrix appended to",
       [](const std::string& n) { return RaisesNaming([&] { TMat4D(nullptr).AppendToBinaryFile(n, 1, 1); }, n); }},
      {"4-D matrix XML", [](const std::string& n) { return TMat4D(nullptr).LoadFromXMLFile(n, "") ? "loaded" : ""; }},
      {"vector text", [](const std::string& n) { return TVector(nullptr).LoadFromFile(n, true) ? "loaded" : ""; }},
      {"vector, either text form",
       [](const std::string& n) { return TVector(nullptr).LoadFromFile(n, true, true) ? "loaded" : ""; }},
  };
}

TEST(NumericReadersOfAPipe, EachRefusesItAtOnce) {
  testsupport::TempDir dir;
  const std::string pipe = dir.File("file.pipe");
  testsupport::MakePipe(pipe);
  for (const TReader& r : Readers()) {
    SCOPED_TRACE(r.Label);
    EXPECT_TRUE(testsupport::PassesInChild([&] { return r.Read(pipe); }));
  }
}

// A pipe, a folder or a device is refused by its name alone: no reader opens it (an opening of some kinds of
// file does something by itself), as the system's notices of openings show. The device, a node of the device of
// nothing of its own, can be made only with the right to (as root).
TEST(NumericReaders, LookAtANameBeforeTheyOpenIt) {
  testsupport::TempDir dir;
  const testsupport::TSpecialFiles special(dir.File(""), "x");
  std::vector<std::string> names{special.Pipe, special.Directory};
  if (::mknod(dir.File("x.null").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) names.push_back(dir.File("x.null"));
  const int notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(notices, 0);
  for (const std::string& name : names) {
    ASSERT_GE(::inotify_add_watch(notices, name.c_str(), IN_OPEN), 0) << name;
    for (const TReader& r : Readers()) {
      SCOPED_TRACE(std::string(r.Label) + ": " + name);
      EXPECT_TRUE(testsupport::PassesInChild([&] { return r.Read(name); }));
      alignas(inotify_event) char event[sizeof(inotify_event) + 256];
      EXPECT_LT(::read(notices, event, sizeof event), 0) << "opened";
    }
  }
  ::close(notices);
}

// A pipe put under the name of a good file between the look at the name and its opening is refused once opened,
// though its writer has written the file's bytes: the opened file is looked at again.
TEST(NumericReaders, RefuseAPipeSwappedInBetweenTheLookAndTheOpening) {
  testsupport::TempDir dir;
  const std::string file = dir.File("swapped");
  const struct {
    const char* Label;
    std::string Bytes;
    std::function<bool(const std::string&)> Read;
  } cases[] = {
      {"vector text", "1 2\r\n5\r\n6\r\n",
       [](const std::string& n) { return TVector(nullptr).LoadFromFile(n, true); }},
      {"matrix table text", "1 1\r\n1 2\r\n5 6\r\n",
       [](const std::string& n) { return TMatrix(nullptr).LoadFromFile(n, true); }},
      {"matrix XML",
       "<matrix sig=\"RURIRiruv\" vers=\"6.0\" dim=\"2\" id=\"x\">\r\n<numcols>1</numcols><numrows>1</numrows>\r\n"
       "<cell ix=\"1\" iy=\"1\">5</cell>\r\n</matrix>\r\n",
       [](const std::string& n) { return TMatrix(nullptr).LoadFromXMLFile(n, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ::unlink(file.c_str());
    testsupport::WriteAllBytes(file, c.Bytes);
    ASSERT_TRUE(c.Read(file)) << "the file itself loads";
    SwapBeforeOpen = file;
    SwappedBytes = c.Bytes;
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      if (c.Read(file)) return "loaded from the pipe";
      return SwapBeforeOpen.empty() ? "" : "not swapped";
    }));
    SwapBeforeOpen.clear();
  }
}

}  // namespace
