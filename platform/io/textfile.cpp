#include "platform/io/textfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/io/posix_file.h"
#include "platform/io/inout_codes.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"

namespace {

constexpr std::size_t BufferSize = 65536;
constexpr int EndOfFile = -1;


// The number readers: 0 at the end of the file, the value when Convert accepts the token, else error 106.
template <class T>
void ReadNumber(TextFile& F, T& Value, bool (*Convert)(std::string_view, T&)) {
  const std::string token = detail::ReadNumberToken(F);
  if (token.empty()) {
    Value = 0;
    return;
  }
  T v = 0;
  if (!Convert(token, v)) detail::RaiseInvalidNumber(F);
  Value = v;
}

}  // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() { Close(false); }

Int64 TextFile::OpenFileSize() const noexcept {
  struct stat st {};
  if (FMode == TMode::Closed || ::fstat(FHandle, &st) != 0) return -1;
  return static_cast<Int64>(st.st_size);
}

Int64 TextFile::TextBytesAhead(Int64 Most) const {
  if (FMode != TMode::Input || Most <= 0) return 0;
  const char* const buffered = FBuffer.data() + FBufPos;
  const std::size_t inBuffer = static_cast<std::size_t>(std::min<Int64>(static_cast<Int64>(FBufEnd - FBufPos), Most));
  if (const void* nul = std::memchr(buffered, 0, inBuffer)) return static_cast<const char*>(nul) - buffered;
  Int64 counted = static_cast<Int64>(inBuffer);
  if (FEnded) return counted;
  std::vector<char> block(BufferSize);
  for (Int64 at = FBufferStart + static_cast<Int64>(FBufEnd); counted < Most;) {
    int error = 0;
    const Int64 n = detail::PosixReadAt(FHandle, block.data(), std::min<Int64>(BufferSize, Most - counted), at, error);
    if (n <= 0) break;
    if (const void* nul = std::memchr(block.data(), 0, static_cast<std::size_t>(n)))
      return counted + (static_cast<const char*>(nul) - block.data());
    counted += n;
    at += n;
  }
  return counted;
}

void TextFile::Fail(int Code, const std::string& Reason) const {
  throw EInOutError(Reason + " (I/O error " + std::to_string(Code) + ") on \"" + FName + "\"", Code);
}

void TextFile::FailLongLine() const {
  Fail(detail::ioLineTooLong,
       "Line " + std::to_string(FLinesRead + 1) + " is longer than " + std::to_string(FMaxLineLength) + " bytes");
}

void TextFile::Open(TMode Mode, detail::TPosixOpen How) {
  if (!FAssigned) Fail(detail::ioFileNotAssigned, "File not assigned");
  Close(true);
  int error = 0;
  const int fd = detail::PosixOpen(FName, How, error);
  if (fd < 0) detail::RaiseInOutError(FName, error);
  FHandle = fd;
  FMode = Mode;
  FBuffer.assign(BufferSize, '\0');
  FBufPos = 0;
  FBufEnd = 0;
  FBufferStart = 0;
  FEnded = false;
  FLinesRead = 0;
  FAfterCR = false;
  static std::atomic<std::uint64_t> openings{0};
  FOpenId = ++openings;
}

void TextFile::Close(bool Raise) {
  if (FMode == TMode::Closed) return;
  int error = 0;
  if (FMode == TMode::Output && FBufEnd > 0) {
    detail::PosixWrite(FHandle, FBuffer.data(), static_cast<Int64>(FBufEnd), error);
  }
  const int closeError = detail::PosixClose(FHandle);
  if (error == 0) error = closeError;
  FHandle = -1;
  FMode = TMode::Closed;
  FBuffer.clear();
  FBuffer.shrink_to_fit();
  FBufPos = FBufEnd = 0;
  if (Raise && error != 0) detail::RaiseInOutError(FName, error);
}

void TextFile::CheckMode(TMode Wanted) {
  if (FMode == Wanted) return;
  if (FMode == TMode::Closed) Fail(detail::ioFileNotOpen, "File not open");
  if (Wanted == TMode::Input) Fail(detail::ioNotOpenForInput, "File not open for input");
  Fail(detail::ioNotOpenForOutput, "File not open for output");
}

bool TextFile::Fill() {
  if (FBufPos < FBufEnd) return true;
  // Once the end was met the system is not asked again: readers that go on reading past the end (a table whose
  // missing numbers read as 0) cost no call per number.
  if (FEnded) return false;
  int error = 0;
  const Int64 n = detail::PosixRead(FHandle, FBuffer.data(), static_cast<Int64>(FBuffer.size()), error);
  if (n < 0) detail::RaiseInOutError(FName, error);
  FBufferStart += static_cast<Int64>(FBufEnd);
  FBufPos = 0;
  FBufEnd = static_cast<std::size_t>(n);
  FEnded = n == 0;
  return n > 0;
}

int TextFile::Peek() { return Fill() ? static_cast<unsigned char>(FBuffer[FBufPos]) : EndOfFile; }

int TextFile::Next() {
  if (!Fill()) return EndOfFile;
  const char c = FBuffer[FBufPos];
  // A CR ends a line, and so does an LF unless it is the second half of a CR LF.
  if (c == '\r' || (c == '\n' && !FAfterCR)) ++FLinesRead;
  FAfterCR = c == '\r';
  ++FBufPos;
  return static_cast<unsigned char>(c);
}

void TextFile::Flush() {
  if (FBufEnd == 0) return;
  int error = 0;
  detail::PosixWrite(FHandle, FBuffer.data(), static_cast<Int64>(FBufEnd), error);
  FBufEnd = 0;
  if (error != 0) detail::RaiseInOutError(FName, error);
}

void AssignFile(TextFile& F, std::string_view FileName) {
  F.Close(true);
  F.FName = std::string(FileName);
  F.FAssigned = !F.FName.empty();
}

void Rewrite(TextFile& F) {
  F.Open(TextFile::TMode::Output, detail::TPosixOpen::CreateTruncate);
}

void Append(TextFile& F) {
  F.Open(TextFile::TMode::Output, detail::TPosixOpen::AppendExisting);
}

void Reset(TextFile& F) { F.Open(TextFile::TMode::Input, detail::TPosixOpen::ReadOnly); }

void CloseFile(TextFile& F) { F.Close(true); }

bool Eof(TextFile& F) {
  F.CheckMode(TextFile::TMode::Input);
  return F.Peek() == EndOfFile;
}

void Read(TextFile& F, char& C) {
  F.CheckMode(TextFile::TMode::Input);
  const int c = F.Next();
  C = c == EndOfFile ? '\x1a' : static_cast<char>(c);
}

namespace {

// The first line end (CR or LF) in Begin..End, End when there is none. The first LF, then the first CR before
// it: two vectorised searches beat one test per byte.
const char* FindLineEnd(const char* Begin, const char* End) noexcept {
  const void* lf = std::memchr(Begin, '\n', static_cast<std::size_t>(End - Begin));
  const char* const limit = lf != nullptr ? static_cast<const char*>(lf) : End;
  const void* cr = std::memchr(Begin, '\r', static_cast<std::size_t>(limit - Begin));
  return cr != nullptr ? static_cast<const char*>(cr) : limit;
}

}  // namespace

void ReadLn(TextFile& F, std::string& S) {
  F.CheckMode(TextFile::TMode::Input);
  S.clear();
  while (F.Fill()) {
    const char* begin = F.FBuffer.data() + F.FBufPos;
    const char* end = F.FBuffer.data() + F.FBufEnd;
    const char* const p = FindLineEnd(begin, end);
    const auto taken = static_cast<std::size_t>(p - begin);
    if (S.size() + taken > F.FMaxLineLength) F.FailLongLine();
    S.append(begin, p);
    F.FBufPos += taken;
    if (taken > 0) F.FAfterCR = false;
    if (p == end) continue;
    const int ending = F.Next();
    if (ending == '\r' && F.Peek() == '\n') F.Next();
    return;
  }
}

std::string_view ReadLnView(TextFile& F, std::string& Spill) {
  F.CheckMode(TextFile::TMode::Input);
  if (F.Fill()) {
    const char* begin = F.FBuffer.data() + F.FBufPos;
    const char* end = F.FBuffer.data() + F.FBufEnd;
    const char* const p = FindLineEnd(begin, end);
    // Only a line whose whole line end lies in the buffer is seen there: a CR at the buffer's end may be the
    // first half of a CR LF, and reading on to tell would refill the buffer under the line.
    if (p != end && !(*p == '\r' && p + 1 == end)) {
      const auto taken = static_cast<std::size_t>(p - begin);
      if (taken > F.FMaxLineLength) F.FailLongLine();
      const bool crlf = *p == '\r' && p[1] == '\n';
      F.FBufPos += taken + (crlf ? 2 : 1);
      // An LF right at the start is the second half of a CR LF that a read of a character took the CR of.
      if (taken > 0 || !(*p == '\n' && F.FAfterCR)) ++F.FLinesRead;
      F.FAfterCR = *p == '\r' && !crlf;
      return {begin, taken};
    }
  }
  ReadLn(F, Spill);
  return Spill;
}

void ReadLn(TextFile& F) {
  std::string ignored;
  ReadLn(F, ignored);
}

void Read(TextFile& F, Integer& Value) { ReadNumber(F, Value, TryStrToInt); }

void Read(TextFile& F, double& Value) { ReadNumber(F, Value, TryStrToFloat); }

void Write(TextFile& F, std::string_view S) {
  F.CheckMode(TextFile::TMode::Output);
  while (!S.empty()) {
    if (F.FBufEnd == F.FBuffer.size()) F.Flush();
    const std::size_t n = std::min(S.size(), F.FBuffer.size() - F.FBufEnd);
    S.copy(F.FBuffer.data() + F.FBufEnd, n);
    F.FBufEnd += n;
    S.remove_prefix(n);
  }
}

void Write(TextFile& F, double X, int Width, int Decimals) { Write(F, StrReal(X, Width, Decimals)); }

void WriteLn(TextFile& F, std::string_view S) {
  Write(F, S);
  Write(F, "\r\n");
}

namespace detail {

std::string ReadNumberToken(TextFile& F) {
  F.CheckMode(TextFile::TMode::Input);
  int c = F.Peek();
  while (c != EndOfFile && c <= 32) {
    F.Next();
    c = F.Peek();
  }
  std::string token;
  while (c != EndOfFile && c > 32) {
    // A number longer than the bound lies on a longer line.
    if (token.size() >= F.FMaxLineLength) F.FailLongLine();
    token.push_back(static_cast<char>(F.Next()));
    c = F.Peek();
  }
  return token;
}

void RaiseInvalidNumber(const TextFile& F) { F.Fail(detail::ioInvalidNumericFormat, "Invalid numeric format"); }

}  // namespace detail
