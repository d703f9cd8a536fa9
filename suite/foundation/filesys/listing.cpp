#include "suite/foundation/filesys/listing.h"

#include <cstdlib>
#include <set>

#include "platform/io/filesys.h"
#include "suite/foundation/filesys/paths.h"

namespace {

struct TVisit {
  bool Recursive;
  std::vector<std::string>& List;
  Integer FilesFound;
  const TDirVisitProc& OnDirectory;
  std::set<std::string> Seen;  // directories entered, by their real path, so that a link loop ends
};

// Whether a directory is entered for the first time.
bool FirstEntry(TVisit& V, const std::string& Dir) {
  char* real = ::realpath(Dir.empty() ? "." : Dir.c_str(), nullptr);
  if (real == nullptr) return true;
  const bool first = V.Seen.insert(real).second;
  std::free(real);
  return first;
}

void Visit(TVisit& V, const std::string& Path) {
  const std::size_t split = detail::FileNameStart(Path);
  const std::string dir = Path.substr(0, split);
  const std::string pattern = Path.substr(split);
  if (V.Recursive && !FirstEntry(V, dir)) return;
  const TDirVisitProc& OnDirectory = V.OnDirectory;
  std::vector<std::string>& List = V.List;
  Integer& FilesFound = V.FilesFound;
  if (OnDirectory) OnDirectory(dir, FilesFound);
  TSearchRec rec;
  for (Integer r = FindFirst(Path, faAnyFile, rec, true); r == 0; r = FindNext(rec)) {
    if ((rec.Attr & faDirectory) != 0) continue;
    List.push_back(dir + rec.Name);
    ++FilesFound;
  }
  FindClose(rec);
  if (!V.Recursive) return;
  std::vector<std::string> subdirs;
  for (Integer r = FindFirst(dir + "*", faAnyFile, rec); r == 0; r = FindNext(rec)) {
    if ((rec.Attr & faDirectory) != 0 && rec.Name != "." && rec.Name != "..") subdirs.push_back(rec.Name);
  }
  FindClose(rec);
  for (const std::string& name : subdirs) Visit(V, dir + name + "/" + pattern);
}

}  // namespace

Int64 FileSizeByName(std::string_view FileName) {
  TSearchRec rec;
  const Integer r = FindFirst(ExpandFileName(FileName), faAnyFile, rec);
  FindClose(rec);
  return r == 0 ? rec.Size : -1;
}

void ListLogicalDrives(std::vector<std::string>* List) {
  if (List == nullptr) return;
  List->clear();
  List->push_back("/");
}

void CollectFilesRecursive(std::string_view Mask, bool Recursive, std::vector<std::string>* List,
                           const TDirVisitProc& OnDirectory) {
  if (List == nullptr) return;
  TVisit visit{Recursive, *List, 0, OnDirectory, {}};
  Visit(visit, std::string(Mask));
}
