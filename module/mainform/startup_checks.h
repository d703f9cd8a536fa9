#pragma once
// The start-up checks of the main window that need no window: the command line the host passes, the module's base
// path, and the basic-information file the host writes into the semaphore directory.

#include <array>
#include <string>
#include <vector>

#include "suite/foundation/KRD_krdbase.h"

namespace detail {

// The fatal start-up messages and the one warning; each is shown in a message box with one OK button.
inline constexpr const char* MsgNoParameters =
    "Sorry, this program either has not been called by Quarnelo, or Quarnelo did not supply the required run-time "
    "parameters.";
inline constexpr const char* MsgTooManyParameters =
    "The calling program has supplied too many parameters. Please check the Quarnelo USM specification.";
inline constexpr const char* MsgNoModuleName =
    "System name of the user supplied module is undefined. Cannot start the module.";
inline constexpr const char* MsgBadModuleName =
    "System name of the user supplied module must not contain \"/\" or \"..\". Cannot start the module.";
inline constexpr const char* MsgNoSemaphDir =
    "Semaphore directory for the user supplied module is not specified in the calling parameter. Cannot start the "
    "module.";
inline constexpr const char* MsgNoBasicInfo =
    "Basic information file is missing or cannot be opened. Cannot start the module.";

// What the command line gives the main window.
struct TCallParamsCheck {
  // Parameters 0..3 as received; element 0, the program's file name, without a trailing "_32" or "_64".
  std::array<std::string, 4> CallParams;
  std::string USMName;    // after the first "usmname=" among parameters 1..3
  std::string SemaphDir;  // after the first "semaphdir=" among parameters 1..3, ending in "/"
  bool TooManyParams = false;  // more than three parameters: MsgTooManyParameters, the rest is ignored
  const char* FatalMessage = nullptr;  // set when start-up must end: the message to show
};

// Checks Args, the program's file name followed by its parameters. The parameter names are matched in lower case
// only, anywhere in a parameter; one parameter may carry both. Neither value is cut. A module name holding "/" or
// ".." is refused, since it names files in the semaphore directory.
TCallParamsCheck CheckCallParams(const std::vector<std::string>& Args);

// The program's file name without a trailing "_32" or "_64" and without its extension, case kept: the module's
// files are this followed by ".itl", "-eng.itl" ... and ".chm". "/opt/q/jdximport_64" gives "/opt/q/jdximport".
std::string ModuleBasePath(const std::string& ProgramFileName);
// Element 0 of the call parameters: the file name without a trailing "_32" or "_64".
std::string StripBitnessMarker(const std::string& ProgramFileName);

// What a basic-information file may take. A host writes a few hundred bytes there (the language and the data set's
// path); a few kilobytes would be a long path and some comments. Beyond this bound the file is refused before it
// is read: its reading holds up the start, before the window and the poll of the host's "kill" exist.
inline constexpr Int64 MaxBasicInfoBytes = 64 * 1024;

struct TBasicInfo {
  bool Valid = false;             // the file was read and names a data set in "userinfo"
  std::string Error;              // when not Valid: what is wrong with which file, for the start-up's message
  TLanguage Language = lgUnknown;  // from the "language" element; lgUnknown when it is absent
  std::string OutFName;           // the "outfile" value; SemaphDir put in front when it has no folder
};

// Reads the basic-information file FileName. "language" content naming lggerman, lgspanish, lgfrench (tested in
// this order, the last match wins) chooses that language, any other content English. The "outfile" key of
// "userinfo" ends at the next "<", "=", line end or the content's end and is trimmed; double quotes group and are
// dropped. A file that cannot be opened (also a name that is no regular file), one of more than MaxBasicInfoBytes,
// a missing "userinfo" element or an empty or missing "outfile" give Valid False, with an Error that names the
// file and the reason. The file is read whole, at once, and parsed from memory.
TBasicInfo ReadBasicInfoFile(const std::string& FileName, const std::string& SemaphDir);

}  // namespace detail
