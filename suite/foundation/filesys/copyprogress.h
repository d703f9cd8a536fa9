#pragma once
// A file copy in blocks of 8192 bytes that reports its progress and can be stopped.

#include <functional>
#include <string_view>

#include "platform/runtime/types.h"

// Progress of a copy: bytes done so far and the size of the source, both in bytes.
using TCopyProgressProc = std::function<void(Int64 BytesDone, Int64 BytesTotal)>;

// Set to true (typically from the progress routine) to stop the running copy after its current block.
// CopyFileWithProgress sets it to false when it starts.
extern bool AbortFileCopy;

// Copies SourceName to DestName; a DestName that is an existing directory receives a file of the source's name.
//
// Progress, when given, sees (0, size) before the copy starts, (bytes done, size) before each block read, and a
// final (bytes done, size). The result: 0 copied; -1 source not opened; -2 destination not created; -3 write
// error; -4 read error; -5 stopped by AbortFileCopy before the end of the source. The copy is written under a
// temporary name beside the destination and renamed over it only when it is complete, so a failed or stopped copy
// leaves an existing destination as it was and creates none. A complete copy gets the source's last-write time and,
// when KeepAttributes, the source's permissions with write access for the owner; otherwise an existing
// destination's permissions, or those of a new file. A source that cannot be opened to take its size raises
// EInOutError with the system's code before anything else happens.
Integer CopyFileWithProgress(std::string_view SourceName, std::string_view DestName, bool KeepAttributes,
                             const TCopyProgressProc& Progress);
