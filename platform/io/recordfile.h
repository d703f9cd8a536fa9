#pragma once
// The runtime's untyped file of fixed-size records: bound to a name by Reset (an existing file) or Rewrite (a new
// or emptied file), positioned by record number with Seek, read and written in whole records with BlockRead and
// BlockWrite, closed with CloseFile. Record numbers start at 0; numbers and counts are 64-bit. Nothing is
// buffered: each BlockRead and BlockWrite is one transfer of the system, so callers choose their own block size.
//
// Failures raise EInOutError. Its ErrorCode is the system's errno for a failed open, read, write, seek or close,
// else a runtime code: 100 "Read beyond end of file" (BlockRead found fewer records than asked) or 103 "File not
// open". A full disk is the system's ENOSPC. A file still open when its TRecordFile is destroyed is closed
// silently.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io/streams.h"
#include "platform/runtime/types.h"

class TRecordFile {
public:
  // RecSize: the bytes of one record, 1 or more (smaller values count as 1).
  explicit TRecordFile(Integer RecSize);
  ~TRecordFile();
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;

  Integer RecSize() const noexcept { return FRecSize; }
  const std::string& FileName() const noexcept { return FName; }
  bool IsOpen() const noexcept { return FHandle >= 0; }

  // Opens an existing file at record 0. Mode: fmOpenRead, fmOpenWrite or fmOpenReadWrite (share flags are
  // ignored). An open file is closed first.
  void Reset(std::string_view FileName, Word Mode);
  // Creates the file, or empties an existing one, and opens it for reading and writing at record 0. An open
  // file is closed first.
  void Rewrite(std::string_view FileName);
  void CloseFile();

  // The number of whole records in the file (a partial record at its end is not counted).
  Int64 FileSize();
  // Moves to record RecNo (0 or more; beyond the end is allowed and a later write fills the gap with zeros).
  void Seek(Int64 RecNo);

  // Reads exactly Count records into Buffer (RecSize * Count bytes); fewer raise error 100.
  void BlockRead(void* Buffer, Int64 Count);
  // Writes Count records from Buffer.
  void BlockWrite(const void* Buffer, Int64 Count);
  // Watch (where set) is called for each BlockWrite with the file's byte offset where it writes and the bytes, for a
  // writer that takes a digest of them as they pass: for a large block on another thread while the system writes
  // it, else after the write. It must not raise; a write that fails raises all the same.
  using TWriteWatch = std::function<void(Int64 At, const void* Bytes, Int64 Count)>;
  void WatchWrites(TWriteWatch Watch) { FWatch = std::move(Watch); }

  // Raises error 100 for this file: for callers that find a file too short before they read it.
  [[noreturn]] void RaiseReadBeyondEnd() const;

private:
  void CheckOpen() const;
  [[noreturn]] void Fail(int Code, const char* Reason) const;

  Integer FRecSize;
  std::string FName;
  int FHandle = -1;
  TWriteWatch FWatch;
};
