#pragma once
// Byte streams of the class library: the abstract TStream, TFileStream over a file of the file system and
// TMemoryStream over a growable buffer in memory. Positions and sizes are byte counts from 0, 64-bit.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

// Errors of the streams. EReadError and EWriteError report a short transfer of ReadBuffer and WriteBuffer;
// EFCreateError and EFOpenError a file stream that could not be created or opened (ErrorCode: errno).
class EStreamError : public Exception {
public:
  using Exception::Exception;
};
class EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EFileStreamError : public EStreamError {
public:
  EFileStreamError(std::string Msg, int Code) : EStreamError(std::move(Msg)), ErrorCode(Code) {}
  int ErrorCode;
};
class EFCreateError : public EFileStreamError {
public:
  using EFileStreamError::EFileStreamError;
};
class EFOpenError : public EFileStreamError {
public:
  using EFileStreamError::EFileStreamError;
};

enum TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
  // Reads up to Count bytes into Buffer and returns how many were read: fewer only at the end of the data,
  // 0 there. Read failures of a file raise EInOutError.
  virtual Int64 Read(void* Buffer, Int64 Count) = 0;
  // Writes up to Count bytes and returns how many were written. Write failures of a file raise EInOutError.
  virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
  // Moves the position and returns the new one; -1, position unchanged, when the target would be negative.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;
  virtual Int64 Size();
  // Cuts or extends the data to NewSize bytes (new bytes 0); the position stays unless it lay beyond the end.
  virtual void SetSize(Int64 NewSize) = 0;

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }

  // Read and Write of exactly Count bytes: EReadError "Stream read error" or EWriteError "Stream write error"
  // when fewer were transferred.
  void ReadBuffer(void* Buffer, Int64 Count);
  void WriteBuffer(const void* Buffer, Int64 Count);
};

// Open modes of TFileStream: one access mode, or fmCreate, combined with one share flag. The file system of
// the platform has no share modes: the share flags are accepted and have no effect, so a file opened for
// reading can always be read and written by others meanwhile.
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

// A stream over a file. fmCreate creates the file or empties an existing one and opens it for reading and
// writing; the other modes open an existing file. Failure raises EFCreateError "Cannot create file "<name>".
// <reason>" or EFOpenError "Cannot open file "<name>". <reason>". The file is closed when the stream is freed.
class TFileStream : public TStream {
public:
  TFileStream(std::string_view FileName, Word Mode);
  ~TFileStream() override;

  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  void SetSize(Int64 NewSize) override;

  const std::string& FileName() const noexcept { return FFileName; }
  int Handle() const noexcept { return FHandle; }

private:
  std::string FFileName;
  int FHandle = -1;
};

// A stream over a buffer in memory that grows as it is written; writing behind the end fills the gap with 0.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;

  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return static_cast<Int64>(FData.size()); }
  void SetSize(Int64 NewSize) override;

  // Empties the stream and sets the position to 0.
  void Clear();
  // The Size() bytes of the stream; valid until the next write or resize.
  Byte* Memory() noexcept { return FData.data(); }

private:
  std::vector<Byte> FData;
  Int64 FPosition = 0;
};
