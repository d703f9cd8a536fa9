#pragma once
// The host's action log: the text file WorkDir + "qrnl_actionlog.txt" with one time-stamped line per entry of an
// action protocol (TMetaData::AddToProtocol). Lines end in CR LF.

#include <string_view>

inline constexpr std::string_view ActionLogFileName = "qrnl_actionlog.txt";
// The scratch file in ScratchDir through which an oversized log is halved; it is left in place afterwards.
inline constexpr std::string_view ActionLogScratchFileName = "$$ACTLOGTEMP.TXT";

// First, when the log is larger than ActionLogLimitKB x 1024 bytes, it keeps only its second half: the first
// n div 2 of its n lines are dropped, the rest goes through the scratch file that is then copied over the log.
// This happens also when ActionLogEnabled is false. Then, when ActionLogEnabled, appends "<yyyy-mm-dd
// hh:nn:ss>: " + Line (the current time), creating a missing log. A log or scratch file that cannot be read or
// written raises EInOutError; the log is then either untouched or already halved.
void WriteToActionLog(std::string_view Line);
