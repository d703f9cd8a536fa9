#pragma once
// The runtime's text files: a file bound to a name with AssignFile, opened for writing (Rewrite, Append) or for
// reading (Reset), read by lines, characters and numbers and written by texts, lines and numbers, closed with
// CloseFile. Text is 8-bit: bytes pass unchanged. Lines are written with CR LF; a line read ends at CR LF, LF or
// a lone CR, and the line end is never part of the line. Once a read has met the end of an input file, the file
// stays at its end until it is reset: what is appended to it meanwhile is not seen.
//
// Every failure raises EInOutError. Its ErrorCode is the system's errno for a failed open, read, write or close
// (ENotRegularFile or EISDIR for a name that is no regular file, see PosixOpen), else a runtime code: 102 no name
// bound, 103 file not open, 104 not open for input, 105 not open for output, 106 invalid numeric format, 107 a line
// longer than the file's bound. Reading and writing are buffered; a write error may therefore surface on a later
// write or on CloseFile. A file still open when its TextFile is destroyed is flushed and closed silently.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/types.h"

class TextFile;

namespace detail {
enum class TPosixOpen : int;
// The next number token of a text file for the number readers: characters up to 32 are skipped, then the
// characters up to the next one of them are taken; "" at the end of the file. F must be open for input.
std::string ReadNumberToken(TextFile& F);
// Raises the invalid-numeric-format error of F.
[[noreturn]] void RaiseInvalidNumber(const TextFile& F);
}  // namespace detail

class TextFile {
public:
  TextFile();
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The longest line that ReadLn and ReadLnView take, and the longest number that Read takes, 1 MiB. The files
  // read by lines hold far shorter ones: JCAMP-DX allows 80 characters to a line (the bundled sample and the test
  // files hold at most 83), a language table one short text to a line (the bundled ones at most 106 characters),
  // an XML file of the suite one element of at most 255 characters (six times that once escaped), a data-set
  // header one field (the longest, a photo's line, a path of at most 4096 bytes and a few calibration points),
  // a collection or a report list's lines file one short value. A file of another program may hold longer lines,
  // but one without line ends (a huge or sparse file, a file of zeros) must not take the memory of the whole file
  // before it is refused: 1 MiB is some hundred times the longest line written here, and little memory. The
  // number readers take a table a number at a time, so that a row of it may be longer than a line (a matrix's
  // table text file writes a whole row of up to 2^28 cells to a line): only a number's own text is bound there.
  static constexpr std::size_t DefaultMaxLineLength = std::size_t{1} << 20;
  // The bound of F in bytes, without the line end. A line that ReadLn or ReadLnView would take beyond it, or a
  // number that Read would, raises EInOutError 107 "Line <n> is longer than <bound> bytes (I/O error 107) on
  // "<name>"", n counted from 1 (a CR LF, an LF and a lone CR end a line), before more than the bound is taken
  // into memory. The bound stays over AssignFile, Reset and CloseFile.
  std::size_t MaxLineLength() const noexcept { return FMaxLineLength; }
  void SetMaxLineLength(std::size_t Bytes) noexcept { FMaxLineLength = Bytes; }

  const std::string& FileName() const noexcept { return FName; }
  bool IsOpen() const noexcept { return FMode != TMode::Closed; }
  // The size in bytes of the open file (asked of the open file, not of its name); -1 when F is closed or the
  // system cannot tell it.
  Int64 OpenFileSize() const noexcept;
  // Input only: the bytes taken from the open file since Reset, line ends as they are (a CR LF two bytes). For
  // readers that bound what they keep by what they read.
  Int64 BytesTaken() const noexcept { return FBufferStart + static_cast<Int64>(FBufPos); }
  // Input only: how many of the next Most bytes after those taken are text, read ahead without moving what is
  // read next: the bytes up to the first NUL, which the holes of a sparse file read as, or up to the file's end. A
  // read that fails ends the count there (the reads that take those bytes meet the error). For readers that must
  // know, before they take memory for a claim, whether the file holds the text that the claim needs.
  Int64 TextBytesAhead(Int64 Most) const;
  // A number that tells this opening of F from every other opening of a text file in the process; 0 when F is
  // closed. For callers that keep what they learnt about the open file.
  std::uint64_t OpenId() const noexcept { return FMode == TMode::Closed ? 0 : FOpenId; }

  friend void AssignFile(TextFile& F, std::string_view FileName);
  friend void Rewrite(TextFile& F);
  friend void Append(TextFile& F);
  friend void Reset(TextFile& F);
  friend void CloseFile(TextFile& F);
  friend bool Eof(TextFile& F);
  friend void Read(TextFile& F, char& C);
  friend void Read(TextFile& F, Integer& Value);
  friend void ReadLn(TextFile& F, std::string& S);
  friend void ReadLn(TextFile& F);
  friend std::string_view ReadLnView(TextFile& F, std::string& Spill);
  friend void Write(TextFile& F, std::string_view S);

private:
  enum class TMode { Closed, Input, Output };

  void Open(TMode Mode, detail::TPosixOpen How);
  void Close(bool Raise);
  void CheckMode(TMode Wanted);
  bool Fill();
  int Peek();
  int Next();
  void Flush();
  [[noreturn]] void Fail(int Code, const std::string& Reason) const;
  [[noreturn]] void FailLongLine() const;

  std::string FName;
  bool FAssigned = false;
  TMode FMode = TMode::Closed;
  int FHandle = -1;
  std::vector<char> FBuffer;
  std::size_t FBufPos = 0;
  std::size_t FBufEnd = 0;
  Int64 FBufferStart = 0;   // input only: the offset in the file of the buffer's first byte
  std::uint64_t FOpenId = 0;
  bool FEnded = false;  // input only: a read met the end of the file; Reset starts again
  std::size_t FMaxLineLength = DefaultMaxLineLength;
  Int64 FLinesRead = 0;     // input only: the line ends passed since Reset, a CR LF counted once
  bool FAfterCR = false;    // input only: the last byte taken was a CR

  friend std::string detail::ReadNumberToken(TextFile& F);
  friend void detail::RaiseInvalidNumber(const TextFile& F);
};

// Binds F to a file name; F must be closed. The file is not touched.
void AssignFile(TextFile& F, std::string_view FileName);
// Creates the file, or empties an existing one, and opens it for writing. An open F is closed first.
void Rewrite(TextFile& F);
// Opens an existing file for writing at its end (errno 2 when it does not exist). An open F is closed first.
void Append(TextFile& F);
// Opens an existing file for reading from its start; others may read and write it meanwhile. An open F is closed
// first, so Reset of an open file starts it over.
void Reset(TextFile& F);
// Writes what is buffered and closes the file; the name stays bound. Nothing happens when F is not open.
void CloseFile(TextFile& F);

// True when no character is left to read.
bool Eof(TextFile& F);
// The next character, line ends included; at the end of the file the end-of-file mark 26 (Ctrl-Z).
void Read(TextFile& F, char& C);
// The next number: characters up to 32 (blanks, tabs, line ends) are skipped, then the characters up to the
// next one of them are converted. At the end of the file Value becomes 0. A token that is no number is consumed,
// Value is left unchanged and EInOutError 106 is raised. Integers accept what StrToInt accepts, reals what
// TryStrToFloat accepts (a point as decimal separator, whatever the locale).
void Read(TextFile& F, Integer& Value);
void Read(TextFile& F, double& Value);
// The rest of the current line without its line end, and moves to the start of the next line; "" at the end.
void ReadLn(TextFile& F, std::string& S);
void ReadLn(TextFile& F);
// The line ReadLn would read, without copying it where it can: the view lies in F's buffer when the line and its
// line end lie there whole, else in Spill, which then holds the line. It stays valid up to the next read, reset or
// close of F, or the next change of Spill.
std::string_view ReadLnView(TextFile& F, std::string& Spill);

void Write(TextFile& F, std::string_view S);
// X as the runtime writes Write(F, X:Width:Decimals): the text of StrReal(X, Width, Decimals).
void Write(TextFile& F, double X, int Width, int Decimals);
// S followed by CR LF.
void WriteLn(TextFile& F, std::string_view S = {});
