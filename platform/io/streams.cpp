#include "platform/io/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/posix_file.h"

Int64 TStream::Size() {
  const Int64 pos = Seek(0, soCurrent);
  const Int64 end = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return end;
}

void TStream::ReadBuffer(void* Buffer, Int64 Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

TFileStream::TFileStream(std::string_view FileName, Word Mode) : FFileName(FileName) {
  int error = 0;
  if ((Mode & 0xFF00) == fmCreate) {
    FHandle = detail::PosixOpen(FFileName, detail::TPosixOpen::CreateTruncate, error);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + FFileName + "\". " + detail::SystemErrorText(error), error);
    return;
  }
  detail::TPosixOpen how = detail::TPosixOpen::ReadOnly;
  if ((Mode & 3) == fmOpenWrite) how = detail::TPosixOpen::WriteOnly;
  if ((Mode & 3) == fmOpenReadWrite) how = detail::TPosixOpen::ReadWrite;
  FHandle = detail::PosixOpen(FFileName, how, error);
  if (FHandle < 0)
    throw EFOpenError("Cannot open file \"" + FFileName + "\". " + detail::SystemErrorText(error), error);
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) detail::PosixClose(FHandle);
}

Int64 TFileStream::Read(void* Buffer, Int64 Count) {
  char* p = static_cast<char*>(Buffer);
  Int64 done = 0;
  while (done < Count) {
    int error = 0;
    const Int64 n = detail::PosixRead(FHandle, p + done, Count - done, error);
    if (n < 0) detail::RaiseInOutError(FFileName, error);
    if (n == 0) break;
    done += n;
  }
  return done;
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count) {
  if (Count <= 0) return 0;
  int error = 0;
  const Int64 n = detail::PosixWrite(FHandle, Buffer, Count, error);
  if (error != 0) detail::RaiseInOutError(FFileName, error);
  return n;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  return ::lseek(FHandle, static_cast<off_t>(Offset), whence);
}

Int64 TFileStream::Size() {
  struct stat st {};
  if (::fstat(FHandle, &st) != 0) detail::RaiseInOutError(FFileName, errno);
  return st.st_size;
}

void TFileStream::SetSize(Int64 NewSize) {
  if (NewSize < 0 || ::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    detail::RaiseInOutError(FFileName, NewSize < 0 ? EINVAL : errno);
  if (Position() > NewSize) SetPosition(NewSize);
}

Int64 TMemoryStream::Read(void* Buffer, Int64 Count) {
  const Int64 available = Size() - FPosition;
  const Int64 n = std::min(Count, available);
  if (n <= 0) return 0;
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
  if (Count <= 0) return 0;
  const Int64 end = FPosition + Count;
  try {
    if (end > Size()) FData.resize(static_cast<size_t>(end));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
  const Int64 target = base + Offset;
  if (target < 0) return -1;
  FPosition = target;
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) NewSize = 0;
  try {
    FData.resize(static_cast<size_t>(NewSize));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}
