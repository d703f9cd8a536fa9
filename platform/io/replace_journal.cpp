#include "platform/io/replace_journal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <vector>

#include "platform/io/medium.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/exceptions.h"

namespace detail::replace_journal {

namespace {

// The journal: its first line says which way the commit goes ("forward": the temporary files into place; "undo":
// the kept files back), then one line per file with six fields separated by tabs: the temporary file, its
// identity, the target, the kept file ("", or "*" where the old target could not be kept), its identity ("" for
// no kept file) and the digest of the temporary file's content ("" for none). A name is the file's name within the
// journal's own folder, escaped, so that the folder can be moved or reached through a link; an identity is "device
// inode size modified" in decimal (TIdentity). A last line "end" follows, so that a journal cut short is never taken
// for a whole one. A journal of form 2, which earlier builds wrote, has lines of the first five fields.
const std::string Magic = "replacement set 3 ";
const std::string Form2Magic = "replacement set 2 ";
const std::string LastLine = "end";
constexpr std::size_t DigestDigits = 16;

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

std::string IdentityText(const TIdentity& Id) {
  return std::to_string(Id.Device) + " " + std::to_string(Id.Inode) + " " + std::to_string(Id.Size) + " " +
         std::to_string(Id.Modified);
}

// Reads "device inode size modified", each a decimal number without sign or blanks around it.
bool ParseIdentity(const std::string& Text, TIdentity& Id) {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  std::uint64_t* const fields[] = {&Id.Device, &Id.Inode, &Id.Size, &Id.Modified};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0 && (p == end || *p++ != ' ')) return false;
    if (p == end || *p < '0' || *p > '9') return false;
    const auto [next, error] = std::from_chars(p, end, *fields[i]);
    if (error != std::errc()) return false;
    p = next;
  }
  return p == end;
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

std::vector<std::string> SplitFields(const std::string& Line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = Line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(Line.substr(from, tab - from));
  fields.push_back(Line.substr(from));
  return fields;
}

// A name of a file within the journal's folder: not empty, no "/" (which would lead elsewhere), no NUL (which
// would end it early), neither "." nor "..".
bool IsOwnName(const std::string& Name) {
  return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
         Name.find('\0') == std::string::npos;
}

// A digest as ContentDigest writes it, or "".
bool IsDigest(const std::string& Text) {
  return Text.empty() || (Text.size() == DigestDigits && std::all_of(Text.begin(), Text.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                          }));
}

// Reads one line of the journal into Entry, its names in Folder; "" or what is wrong with it. NoDigests: a line of
// a journal of form 2.
std::string ParseEntry(const std::string& Line, const std::string& Folder, bool NoDigests, TEntry& Entry) {
  const std::vector<std::string> fields = SplitFields(Line);
  const std::size_t count = NoDigests ? 5 : 6;
  if (fields.size() != count)
    return "a line of " + std::to_string(fields.size()) + " fields, not " + std::to_string(count);
  if (!NoDigests && !IsDigest(fields[5])) return "a digest that is none: " + Quoted(fields[5]);
  std::string temporary, target, kept;
  if (!Unescape(fields[0], temporary) || !Unescape(fields[2], target) || !Unescape(fields[3], kept))
    return "a broken escape";
  for (const std::string* name : {&temporary, &target, &kept}) {
    if ((name == &kept && (kept.empty() || kept == NotKept)) || IsOwnName(*name)) continue;
    return "a name that is none within its folder: " + Quoted(*name);
  }
  if (!ParseIdentity(fields[1], Entry.TemporaryId)) return "an identity that is none: " + Quoted(fields[1]);
  if (IsKept(kept) ? !ParseIdentity(fields[4], Entry.KeptId) : !fields[4].empty())
    return "an identity that is none: " + Quoted(fields[4]);
  Entry.Temporary = Folder + temporary;
  Entry.Target = Folder + target;
  Entry.Kept = IsKept(kept) ? Folder + kept : kept;
  Entry.Content = NoDigests ? std::string() : fields[5];
  Entry.NoDigests = NoDigests;
  return "";
}

// What a name that is no regular file holds, for a message.
std::string KindOf(const struct stat& St) {
  if (S_ISDIR(St.st_mode)) return "a folder";
  if (S_ISLNK(St.st_mode)) return "a symbolic link";
  if (S_ISFIFO(St.st_mode)) return "a pipe";
  if (S_ISSOCK(St.st_mode)) return "a socket";
  return "a device";
}

}  // namespace

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

[[noreturn]] void RaiseJournalError(const std::string& Journal, int Error, const std::string& Detail) {
  detail::RaiseInOutError(Journal, Error, Detail);
}

[[noreturn]] void RaiseBadJournal(const std::string& Journal, const std::string& Detail) {
  RaiseJournalError(Journal, detail::ENotAJournal, Detail);
}

std::string JournalText(const std::string& Folder, const std::vector<TEntry>& Entries, const std::string& Way) {
  const auto own = [&Folder](const std::string& Name) { return Escape(Name.substr(Folder.size())); };
  std::string text = Magic + Way + "\n";
  for (const TEntry& e : Entries) {
    text += own(e.Temporary) + "\t" + IdentityText(e.TemporaryId) + "\t" + own(e.Target) + "\t" +
            (IsKept(e.Kept) ? own(e.Kept) + "\t" + IdentityText(e.KeptId) : e.Kept + "\t") + "\t" + e.Content +
            "\n";
  }
  return text + LastLine + "\n";
}

std::string ParseJournal(const std::string& Text, const std::string& Folder, std::uint64_t Owner,
                         std::vector<TEntry>& Entries, std::string& Way) {
  std::vector<std::string> lines;
  if (!SplitLines(Text, lines) || lines.empty() || lines.back() != LastLine) return "cut short";
  const bool form2 = lines.front().compare(0, Form2Magic.size(), Form2Magic) == 0;
  if (!form2 && lines.front().compare(0, Magic.size(), Magic) != 0) return "of an unknown form";
  Way = lines.front().substr(Magic.size());
  if (Way != Forward && Way != Undoing) return "of an unknown way: " + Quoted(Way);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    TEntry entry;
    if (const std::string problem = ParseEntry(lines[i], Folder, form2, entry); !problem.empty())
      return "line " + std::to_string(i + 1) + ": " + problem;
    entry.TemporaryId.Owner = entry.KeptId.Owner = Owner;
    Entries.push_back(std::move(entry));
  }
  return "";
}

int WriteJournal(const std::string& Journal, const std::vector<TEntry>& Entries, const std::string& Way) {
  detail::TReplacementFile file(Journal);
  int error = 0;
  const int fd = file.Open(error);
  if (fd < 0) return error;
  const std::string text = JournalText(detail::FolderOf(Journal), Entries, Way);
  const Int64 written = detail::PosixWrite(fd, text.data(), static_cast<Int64>(text.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (written != static_cast<Int64>(text.size())) return error != 0 ? error : EIO;
  if (closeError != 0) return closeError;
  return file.Commit();
}

std::string ReadJournal(const std::string& Journal, const struct stat& Named) {
  if (!S_ISREG(Named.st_mode))
    RaiseJournalError(Journal, S_ISDIR(Named.st_mode) ? EISDIR : detail::ENotRegularFile,
                      KindOf(Named) + " in place of a commit journal");
  if (Named.st_size > MaxJournalBytes) RaiseBadJournal(Journal, "larger than a journal can be");
  int error = 0;
  const int fd = PosixOpen(Journal, TPosixOpen::ReadOnly, error, TPosixLinks::NoFollow);
  if (fd < 0) RaiseInOutError(Journal, error);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
    PosixClose(fd);
    RaiseInOutError(Journal, error);
  }
  // The file opened is the one looked at (its inode number can change on a file system that has none of its
  // own, once nobody held it open).
  if (!S_ISREG(st.st_mode) || !IsRecordedFile(IdentityOf(st), IdentityOf(Named))) {
    PosixClose(fd);
    RaiseBadJournal(Journal, "replaced while it was read");
  }
  std::string text(static_cast<std::size_t>(MaxJournalBytes) + 1, '\0');
  Int64 total = 0, n = 0;
  while (total <= MaxJournalBytes &&
         (n = detail::PosixRead(fd, text.data() + total, MaxJournalBytes + 1 - total, error)) > 0)
    total += n;
  detail::PosixClose(fd);
  if (n < 0) detail::RaiseInOutError(Journal, error);
  if (total > MaxJournalBytes) RaiseBadJournal(Journal, "larger than a journal can be");
  text.resize(static_cast<std::size_t>(total));
  return text;
}

}  // namespace detail::replace_journal
