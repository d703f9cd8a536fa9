#include "platform/io/recordfile.h"

#include <cerrno>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/inout_codes.h"
#include "platform/io/posix_file.h"
#include "platform/runtime/exceptions.h"

namespace {

// The bytes of a block from which on its watch runs beside the write.
constexpr Int64 WatchedAside = Int64{1} << 20;

}  // namespace


TRecordFile::TRecordFile(Integer RecSize) : FRecSize(RecSize < 1 ? 1 : RecSize) {}

TRecordFile::~TRecordFile() {
  if (FHandle >= 0) detail::PosixClose(FHandle);
}

void TRecordFile::Fail(int Code, const char* Reason) const {
  throw EInOutError(std::string(Reason) + " (I/O error " + std::to_string(Code) + ") on \"" + FName + "\"", Code);
}

void TRecordFile::RaiseReadBeyondEnd() const { Fail(detail::ioReadBeyondEnd, "Read beyond end of file"); }

void TRecordFile::CheckOpen() const {
  if (FHandle < 0) Fail(detail::ioFileNotOpen, "File not open");
}

void TRecordFile::Reset(std::string_view FileName, Word Mode) {
  CloseFile();
  FName = FileName;
  detail::TPosixOpen how = detail::TPosixOpen::ReadOnly;
  if ((Mode & 3) == fmOpenWrite) how = detail::TPosixOpen::WriteOnly;
  if ((Mode & 3) == fmOpenReadWrite) how = detail::TPosixOpen::ReadWrite;
  int error = 0;
  FHandle = detail::PosixOpen(FName, how, error);
  if (FHandle < 0) detail::RaiseInOutError(FName, error);
}

void TRecordFile::Rewrite(std::string_view FileName) {
  CloseFile();
  FName = FileName;
  int error = 0;
  FHandle = detail::PosixOpen(FName, detail::TPosixOpen::CreateTruncate, error);
  if (FHandle < 0) detail::RaiseInOutError(FName, error);
}

void TRecordFile::CloseFile() {
  if (FHandle < 0) return;
  const int error = detail::PosixClose(FHandle);
  FHandle = -1;
  if (error != 0) detail::RaiseInOutError(FName, error);
}

Int64 TRecordFile::FileSize() {
  CheckOpen();
  struct stat st {};
  if (::fstat(FHandle, &st) != 0) detail::RaiseInOutError(FName, errno);
  return static_cast<Int64>(st.st_size) / FRecSize;
}

void TRecordFile::Seek(Int64 RecNo) {
  CheckOpen();
  if (RecNo < 0) detail::RaiseInOutError(FName, EINVAL);
  if (::lseek(FHandle, static_cast<off_t>(RecNo * FRecSize), SEEK_SET) < 0) detail::RaiseInOutError(FName, errno);
}

void TRecordFile::BlockRead(void* Buffer, Int64 Count) {
  CheckOpen();
  const Int64 want = Count * FRecSize;
  char* p = static_cast<char*>(Buffer);
  Int64 done = 0;
  while (done < want) {
    int error = 0;
    const Int64 n = detail::PosixRead(FHandle, p + done, want - done, error);
    if (n < 0) detail::RaiseInOutError(FName, error);
    if (n == 0) RaiseReadBeyondEnd();
    done += n;
  }
}

void TRecordFile::BlockWrite(const void* Buffer, Int64 Count) {
  CheckOpen();
  const Int64 want = Count * FRecSize;
  if (want <= 0) return;
  const Int64 at = FWatch ? static_cast<Int64>(::lseek(FHandle, 0, SEEK_CUR)) : 0;
  // The watch of a large block looks at the bytes on a thread of its own while the system writes them.
  std::thread aside;
  if (FWatch && want >= WatchedAside) aside = std::thread([&] { FWatch(at, Buffer, want); });
  int error = 0;
  const Int64 n = detail::PosixWrite(FHandle, Buffer, want, error);
  if (aside.joinable()) aside.join();
  if (n != want) detail::RaiseInOutError(FName, error != 0 ? error : EIO);
  if (FWatch && want < WatchedAside) FWatch(at, Buffer, n);
}
