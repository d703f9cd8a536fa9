#include "module/mainform/startup_checks.h"

#include "platform/io/streams.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/KRD_streams.h"
#include "suite/foundation/KRD_stringl.h"

namespace detail {

namespace {

// The text after the first Key among parameters 1..3, and whether one held it.
bool ValueAfterKey(const std::array<std::string, 4>& Params, std::string_view Key, std::string& Value) {
  for (std::size_t i = 1; i < Params.size(); ++i) {
    const std::size_t at = Params[i].find(Key);
    if (at != std::string::npos) {
      Value = Params[i].substr(at + Key.size());
      return true;
    }
  }
  return false;
}

bool FindElement(TStream& Stream, std::string_view Name, std::string& Content) {
  std::string attributes;
  Stream.SetPosition(0);
  return FindXmlElementInStream(Stream, Name, attributes, Content) == 0;
}

// Fills R from the stream of a basic-information file; read errors pass. False when the file names no data set.
bool ReadBasicInfoStream(TStream& Stream, const std::string& SemaphDir, TBasicInfo& r) {
  std::string content;
  if (FindElement(Stream, "language", content)) {
    const std::string lower = LowerCase(content);
    r.Language = lgEnglish;
    if (Pos("lggerman", lower) > 0) r.Language = lgGerman;
    if (Pos("lgspanish", lower) > 0) r.Language = lgSpanish;
    if (Pos("lgfrench", lower) > 0) r.Language = lgFrench;
  }
  if (!FindElement(Stream, "userinfo", content)) return false;
  const Int64 keyPos = Pos("outfile", LowerCase(content));
  if (keyPos == 0) return false;
  std::string value = ValueOfNamedKey("outfile", static_cast<int>(keyPos), '=', '<', content);
  const std::size_t lineEnd = value.find_first_of("\r\n");
  if (lineEnd != std::string::npos) value.resize(lineEnd);
  value = Trim(value);
  if (value.empty()) return false;
  if (value.find('/') == std::string::npos) value = SemaphDir + value;
  r.OutFName = std::move(value);
  r.Valid = true;
  return true;
}

// The bytes of the file FileName, at most MaxBasicInfoBytes of them, in a stream of memory at position 0; a
// longer file raises EInOutError naming it (also one that grows while it is read).
void ReadBoundedFile(const std::string& FileName, TMemoryStream& Bytes) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
  const auto refuse = [&] {
    throw EInOutError("\"" + FileName + "\": more than the " + IntToStr(MaxBasicInfoBytes) +
                          " bytes a basic-information file may take",
                      0);
  };
  if (file.Size() > MaxBasicInfoBytes) refuse();
  // One byte more than the bound, so that a file grown since its size was asked is refused as well.
  const Int64 room = MaxBasicInfoBytes + 1;
  Bytes.SetSize(room);
  Int64 got = 0;
  for (Int64 n; got < room && (n = file.Read(Bytes.Memory() + got, room - got)) > 0;) got += n;
  if (got > MaxBasicInfoBytes) refuse();
  Bytes.SetSize(got);
  Bytes.SetPosition(0);
}

}  // namespace

TCallParamsCheck CheckCallParams(const std::vector<std::string>& Args) {
  TCallParamsCheck r;
  std::size_t n = Args.empty() ? 0 : Args.size() - 1;
  if (n < 1) {
    r.FatalMessage = MsgNoParameters;
    return r;
  }
  if (n > 3) {
    r.TooManyParams = true;
    n = 3;
  }
  for (std::size_t i = 0; i <= n; ++i) r.CallParams[i] = Args[i];
  r.CallParams[0] = StripBitnessMarker(r.CallParams[0]);
  ValueAfterKey(r.CallParams, "usmname=", r.USMName);
  if (ValueAfterKey(r.CallParams, "semaphdir=", r.SemaphDir)) r.SemaphDir = AppendBackslash(r.SemaphDir);
  if (r.USMName.empty()) {
    r.FatalMessage = MsgNoModuleName;
  } else if (r.USMName.find('/') != std::string::npos || r.USMName.find("..") != std::string::npos) {
    r.FatalMessage = MsgBadModuleName;
  } else if (r.SemaphDir.empty()) {
    r.FatalMessage = MsgNoSemaphDir;
  }
  return r;
}

std::string StripBitnessMarker(const std::string& ProgramFileName) {
  const std::size_t slash = ProgramFileName.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t len = ProgramFileName.size();
  if (len >= nameStart + 3) {
    const std::string_view tail = std::string_view(ProgramFileName).substr(len - 3);
    if (tail == "_32" || tail == "_64") return ProgramFileName.substr(0, len - 3);
  }
  return ProgramFileName;
}

std::string ModuleBasePath(const std::string& ProgramFileName) {
  return RemoveFileExtension(StripBitnessMarker(ProgramFileName));
}

TBasicInfo ReadBasicInfoFile(const std::string& FileName, const std::string& SemaphDir) {
  TBasicInfo r;
  try {
    TMemoryStream bytes;
    ReadBoundedFile(FileName, bytes);
    if (!ReadBasicInfoStream(bytes, SemaphDir, r))
      r.Error = "\"" + FileName + "\": no \"userinfo\" element with an \"outfile\" key";
  } catch (const Exception& E) {
    // Missing, unreadable, too long or no regular file: the module cannot start.
    r.Valid = false;
    r.Error = E.Message();
  }
  return r;
}

}  // namespace detail
