#include "platform/io/replace_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

#include "platform/io/posix_file.h"
#include "platform/runtime/exceptions.h"

namespace {

// One file of a set: its temporary file, its target, and the name under which the old target is kept: "" where
// there was no old target, NotKept where it could not be kept.
struct TEntry {
  std::string Temporary;
  std::string Target;
  std::string Kept;
};

const std::string NotKept = "*";

// The journal: its first line says which way the commit goes ("forward": the temporary files into place; "undo":
// the kept files back), then one line per file (temporary, target, kept, each escaped, separated by tabs), and a
// last line "end", so that a journal cut short is never taken for a whole one.
const std::string Magic = "replacement set 1 ";
const std::string Forward = "forward";
const std::string Undoing = "undo";
const std::string LastLine = "end";

// The most that a journal of a few files with names of at most 4096 bytes can hold.
constexpr Int64 MaxJournalBytes = 1 << 16;

using TStep = std::function<void(std::size_t Done)>;

std::string Escape(const std::string& S) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : S) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      out += '%';
      out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      out += hex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& S, std::string& Out) {
  Out.clear();
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '%') {
      Out += S[i];
      continue;
    }
    if (i + 2 >= S.size()) return false;
    const int high = HexDigit(S[i + 1]), low = HexDigit(S[i + 2]);
    if (high < 0 || low < 0) return false;
    Out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string JournalText(const std::vector<TEntry>& Entries, const std::string& Way) {
  std::string text = Magic + Way + "\n";
  for (const TEntry& e : Entries)
    text += Escape(e.Temporary) + "\t" + Escape(e.Target) + "\t" + Escape(e.Kept) + "\n";
  return text + LastLine + "\n";
}

// Splits Text into its lines; False unless every line ends with a line feed.
bool SplitLines(const std::string& Text, std::vector<std::string>& Lines) {
  std::size_t from = 0;
  while (from < Text.size()) {
    const std::size_t end = Text.find('\n', from);
    if (end == std::string::npos) return false;
    Lines.push_back(Text.substr(from, end - from));
    from = end + 1;
  }
  return true;
}

bool ParseEntry(const std::string& Line, TEntry& Entry) {
  const std::size_t tab1 = Line.find('\t');
  if (tab1 == std::string::npos) return false;
  const std::size_t tab2 = Line.find('\t', tab1 + 1);
  if (tab2 == std::string::npos || Line.find('\t', tab2 + 1) != std::string::npos) return false;
  return Unescape(Line.substr(0, tab1), Entry.Temporary) &&
         Unescape(Line.substr(tab1 + 1, tab2 - tab1 - 1), Entry.Target) &&
         Unescape(Line.substr(tab2 + 1), Entry.Kept);
}

bool ParseJournal(const std::string& Text, std::vector<TEntry>& Entries, std::string& Way) {
  std::vector<std::string> lines;
  if (!SplitLines(Text, lines) || lines.size() < 2 || lines.back() != LastLine ||
      lines.front().compare(0, Magic.size(), Magic) != 0)
    return false;
  Way = lines.front().substr(Magic.size());
  if (Way != Forward && Way != Undoing) return false;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    TEntry entry;
    if (!ParseEntry(lines[i], entry)) return false;
    Entries.push_back(std::move(entry));
  }
  return true;
}

bool Exists(const std::string& Name) {
  struct stat st {};
  return ::lstat(Name.c_str(), &st) == 0;
}

bool IsKept(const std::string& Kept) { return !Kept.empty() && Kept != NotKept; }

[[noreturn]] void RaiseBadJournal(const std::string& Journal) { detail::RaiseInOutError(Journal, detail::ENotAJournal); }

// Writes the journal whole and puts it in place: 0 or errno.
int WriteJournal(const std::string& Journal, const std::vector<TEntry>& Entries, const std::string& Way) {
  detail::TReplacementFile file(Journal);
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) return error;
  const std::string text = JournalText(Entries, Way);
  const Int64 written = detail::PosixWrite(fd, text.data(), static_cast<Int64>(text.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(text.size())) return error != 0 ? error : EIO;
  if (closeError != 0) return closeError;
  return file.Commit();
}

std::string ReadJournal(const std::string& Journal) {
  int error = 0;
  const int fd = ::open(Journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) detail::RaiseInOutError(Journal, errno == ELOOP ? detail::ENotRegularFile : errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxJournalBytes) {
    const int reason = !S_ISREG(st.st_mode) ? detail::ENotRegularFile : detail::ENotAJournal;
    detail::PosixClose(fd);
    detail::RaiseInOutError(Journal, reason);
  }
  std::string text(static_cast<std::size_t>(MaxJournalBytes) + 1, '\0');
  Int64 total = 0, n = 0;
  while ((n = detail::PosixRead(fd, text.data() + total, MaxJournalBytes + 1 - total, error)) > 0) total += n;
  detail::PosixClose(fd);
  if (n < 0) detail::RaiseInOutError(Journal, error);
  if (total > MaxJournalBytes) RaiseBadJournal(Journal);
  text.resize(static_cast<std::size_t>(total));
  return text;
}

// The journal and the kept files go: the commit is complete, one way or the other.
void Conclude(const std::string& Journal, const std::vector<TEntry>& Entries) {
  ::unlink(Journal.c_str());
  for (const TEntry& e : Entries)
    if (IsKept(e.Kept)) ::unlink(e.Kept.c_str());
}

// Puts the old targets back and removes the temporary files; a target that had no old file and now holds a new
// one is removed. Each step can be done again, so that an undo cut short can be finished: True when all went back.
bool Undo(const std::vector<TEntry>& Entries) {
  bool restored = true;
  for (const TEntry& e : Entries) {
    const bool renamed = !Exists(e.Temporary);
    if (!renamed) ::unlink(e.Temporary.c_str());
    if (e.Kept.empty()) {
      if (renamed && ::unlink(e.Target.c_str()) != 0 && errno != ENOENT) restored = false;
    } else if (e.Kept == NotKept) {
      if (renamed) restored = false;
    } else if (Exists(e.Kept) && ::rename(e.Kept.c_str(), e.Target.c_str()) != 0) {
      restored = false;
    }
  }
  return restored;
}

// A step of the commit failed with Error: the old files go back where they all can (the journal first says so, so
// that a kill during the undo is finished the same way), and Error is raised. Where they cannot, the journal stays
// for the next finish, which goes forward.
[[noreturn]] void Fail(const std::string& Journal, const std::vector<TEntry>& Entries, std::exception_ptr Error) {
  const bool undoable =
      std::none_of(Entries.begin(), Entries.end(), [](const TEntry& e) { return e.Kept == NotKept; });
  if (undoable && WriteJournal(Journal, Entries, Undoing) == 0 && Undo(Entries)) Conclude(Journal, Entries);
  std::rethrow_exception(Error);
}

void GoForward(const std::string& Journal, const std::vector<TEntry>& Entries, const TStep& Step) {
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    try {
      if (Exists(e.Temporary) && ::rename(e.Temporary.c_str(), e.Target.c_str()) != 0)
        detail::RaiseInOutError(e.Target, errno);
      if (Step) Step(i + 1);
    } catch (...) {
      Fail(Journal, Entries, std::current_exception());
    }
  }
  Conclude(Journal, Entries);
}

}  // namespace

namespace detail {

TReplacementSet::TReplacementSet(std::string Journal) : FJournal(std::move(Journal)) {}

void TReplacementSet::Add(TReplacementFile& File) { FFiles.push_back(&File); }

void TReplacementSet::Finish() const {
  struct stat st {};
  if (::lstat(FJournal.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    RaiseInOutError(FJournal, errno);
  }
  std::vector<TEntry> entries;
  std::string way;
  if (!ParseJournal(ReadJournal(FJournal), entries, way) || entries.size() != FFiles.size()) RaiseBadJournal(FJournal);
  // Only the temporary and kept files of these targets are ever renamed or removed.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TEntry& e = entries[i];
    const TReplacementFile& file = *FFiles[i];
    if (e.Target != file.Target() || !file.IsTemporaryName(e.Temporary) ||
        (IsKept(e.Kept) && !file.IsTemporaryName(e.Kept)) || e.Kept == e.Temporary)
      RaiseBadJournal(FJournal);
  }
  if (way == Forward) {
    GoForward(FJournal, entries, {});
  } else if (Undo(entries)) {
    Conclude(FJournal, entries);
  } else {
    RaiseInOutError(FJournal, EIO);
  }
}

void TReplacementSet::Commit(const std::function<void(std::size_t Done)>& Step) {
  for (const TReplacementFile* file : FFiles)
    if (!file->Pending()) RaiseInOutError(file->Target(), ENOENT);
  std::vector<TEntry> entries;
  for (TReplacementFile* file : FFiles) {
    TEntry entry{file->Name(), file->Target(), ""};
    const int error = file->LinkTarget(entry.Kept);
    if (error != 0 && error != ENOENT) entry.Kept = NotKept;
    entries.push_back(std::move(entry));
  }
  if (const int error = WriteJournal(FJournal, entries, Forward); error != 0) {
    for (const TEntry& e : entries)
      if (IsKept(e.Kept)) ::unlink(e.Kept.c_str());
    RaiseInOutError(FJournal, error);
  }
  // From here on the journal answers for the temporary files.
  for (TReplacementFile* file : FFiles) file->Release();
  try {
    if (Step) Step(0);
  } catch (...) {
    Fail(FJournal, entries, std::current_exception());
  }
  GoForward(FJournal, entries, Step);
  if (Step) Step(entries.size() + 1);
}

}  // namespace detail
