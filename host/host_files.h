#pragma once
// The files through which the host and the module talk, as the host writes and reads them. All of them lie in the
// semaphore directory and are named by the module's name; the texts are 8-bit with CR LF line ends. The host writes
// each of them whole (WriteWholeFile), so the module never reads half of one; failures raise EInOutError.

#include <cstddef>
#include <string>
#include <string_view>

namespace detail {

// SemaphDir ends in "/".
std::string BasicInfoFileName(std::string_view SemaphDir, std::string_view USMName);
std::string StatusFileName(std::string_view SemaphDir, std::string_view USMName);
std::string CommandFileName(std::string_view SemaphDir, std::string_view USMName);

// The basic-information file: the "language" element names the language ("lgGerman" ...), the "userinfo" element
// holds the key "outfile" with the data set to write.
void WriteBasicInfoFile(const std::string& Name, std::string_view Language, std::string_view OutFile);

// What keeps the name OutFile from being carried by the basic-information file as it stands, for a message: "" for a
// name that it carries, else what the name holds ("a line break", "\"<\"" ...). The module takes the "outfile"
// value up to a line end, "<" or "=", drops double quotes and trims blanks at its ends: a name with any of these
// would make it write its data set under another name.
std::string UncarriedByBasicInfo(std::string_view OutFile);

// The command file with Command as its first line ("kill").
void WriteCommandFile(const std::string& Name, std::string_view Command);

// The status file as the module left it: its first line is the keyword, its second the argument.
struct THostStatus {
  bool Present = false;     // the file exists and could be read
  bool NotRegular = false;  // something else than a regular file lies under the name (a pipe, a folder ...)
  std::string Bytes;        // the file, up to MaxStatusBytes
  std::string Keyword;      // "DONEEXIT", "HELP" or whatever the first line holds
  std::string Argument;     // the code or topic of the second line
};
// The module writes two short lines; whatever lies beyond this many bytes is not read.
inline constexpr std::size_t MaxStatusBytes = 4096;
// Reads the status file; Present False when it does not exist or cannot be read. Only a regular file is read: a
// pipe, socket, device or folder under the name is never read (a pipe without a writer would block the host for
// ever) and gives NotRegular.
THostStatus ReadStatusFile(const std::string& Name);

// The first line of the file in which the module with a scripted user says why its job failed (JDX_SCRIPT_FAILED
// of host/scripted/scripted_module.cpp), read as the status file is; "" when there is none.
std::string ReadScriptFailure(const std::string& Name);

}  // namespace detail
