#include "module/commdata/dataset_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "module/commdata/globals.h"
#include "module/commdata/header_writer.h"
#include "platform/io/file_lock.h"
#include "platform/io/medium.h"
#include "platform/io/others_files.h"
#include "platform/io/posix_file.h"
#include "platform/io/rename_over.h"
#include "platform/io/replace_file.h"
#include "platform/io/replace_set.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/filesys/copyprogress.h"

TBool2DArray BoolMask;

void ResetBoolMask(Integer NX, Integer NY) {
  BoolMask.assign(static_cast<std::size_t>(std::max(NX, 0)),
                  std::vector<bool>(static_cast<std::size_t>(std::max(NY, 0)), false));
}

namespace {

detail::TDataSetSaveObserver& SaveObserver() {
  static detail::TDataSetSaveObserver observer;
  return observer;
}

void Reached(const char* Step) {
  if (SaveObserver()) SaveObserver()(Step);
}

// A temporary file beside Target, created empty so that the matrix and header writers can write it by name.
void CreateTemporary(detail::TReplacementFile& F) {
  const int error = F.CreateEmpty();
  if (error != 0) detail::RaiseInOutError(F.Target(), error);
}

// How long a save or a finish waits for another process that holds the data set's lock.
constexpr auto LockWait = std::chrono::seconds(2);

// The three files of the data set whose base path is Base, the journal of their commit and the set's lock, named
// after the data set ("." + its name + ".commit" and ".lock", beside its files; where that is longer than a name
// can be, the set's name is shortened there as in the names of temporary files). The journal and the lock of a set
// whose shortened name an earlier build cut by bytes (ByteCutNamePart) are finished and taken too, this build's
// lock first (docs/ARCHITECTURE.md, "Stored forms"); a medium that refuses such a name holds none of them under it.
struct TDataSetFiles {
  using TShortening = std::string (*)(const std::string&);

  explicit TDataSetFiles(const std::string& Base)
      : Lock(HiddenName(Base, ".lock", detail::ShortNamePart)),
        ByteCutLock(HiddenName(Base, ".lock", detail::ByteCutNamePart)),
        Cube(Base + ".cube"),
        Mask(Base + ".imsk"),
        Header(Base + ".qrnl"),
        Commit(HiddenName(Base, ".commit", detail::ShortNamePart)),
        ByteCutCommit(HiddenName(Base, ".commit", detail::ByteCutNamePart)) {
    for (detail::TReplacementFile* f : {&Cube, &Mask, &Header}) {
      Commit.Add(*f);
      ByteCutCommit.Add(*f);
    }
  }
  // The name has the same folder part as the files' names, as the commit requires. A name that fits keeps the set's
  // whole name, so that what a save of an earlier build left is found under it.
  static std::string HiddenName(const std::string& Base, const std::string& Suffix, TShortening Shorten) {
    const std::size_t name = Base.rfind('/') + 1;  // 0 for a bare name
    const std::string set = Base.substr(name);
    const bool fits = 1 + set.size() + Suffix.size() <= NAME_MAX;
    return Base.substr(0, name) + "." + (fits ? set : Shorten(set)) + Suffix;
  }
  bool HasByteCutLock() const { return ByteCutLock.Name() != Lock.Name(); }
  // Whether Error is the answer of a medium that cannot hold a name at all, as one that keeps names in UTF-16
  // answers for a name that ends within a letter: EILSEQ (exFAT through FUSE) or EINVAL (the kernel's drivers).
  static bool RefusesName(int Error) { return Error == EILSEQ || Error == EINVAL; }
  // Whether the byte-cut journal has a name of its own that the medium can hold.
  bool HasByteCutJournal() const {
    struct stat journal {};
    return ByteCutCommit.Journal() != Commit.Journal() &&
           (::lstat(ByteCutCommit.Journal().c_str(), &journal) == 0 || !RefusesName(errno));
  }
  // Whether the set's files can exist: names within the limit of a name (detail::FitsNameLimit).
  bool Fits() const {
    return detail::FitsNameLimit(Cube.Target()) && detail::FitsNameLimit(Mask.Target()) &&
           detail::FitsNameLimit(Header.Target());
  }
  // Whether the medium renames safely over every name that a commit of the set renames over: the set's files, and
  // the journal, which the commit rewrites to undo a failed step (detail::RenamesOverSafely). The lock is never
  // renamed, nor is a name of a temporary or kept file renamed over.
  bool RenamedOverSafely() const {
    return detail::RenamesOverSafely(Cube.Target()) && detail::RenamesOverSafely(Mask.Target()) &&
           detail::RenamesOverSafely(Header.Target()) && detail::RenamesOverSafely(Commit.Journal());
  }
  // Takes the set's lock, and the byte-cut one where its name differs: 0, or the error of TFileLock::Acquire,
  // with nothing held then and LockInError naming the lock that failed.
  int TakeLock() {
    LockInError = Lock.Name();
    int error = Lock.Acquire(LockWait);
    if (error != 0 || !HasByteCutLock()) return error;
    error = ByteCutLock.Acquire(LockWait);
    if (RefusesName(error)) return 0;
    if (error != 0) {
      LockInError = ByteCutLock.Name();
      Lock.Release();
    }
    return error;
  }
  // A commit that a killed save left is finished before its temporary files could be taken for dead ones; then
  // the temporary and kept files of the set's names are removed: with the lock held, no other writer of the set is
  // at work, whatever process id the files carry.
  void FinishAndClean() const {
    if (Fits()) {
      if (HasByteCutJournal()) ByteCutCommit.Finish();
      Commit.Finish();
    } else {
      // Files that cannot exist were never put in place: an earlier build that did not refuse such a name wrote
      // the temporary files and the journal and then failed at the first rename, the cube's, whose name is as long
      // as the others'. Its journal describes nothing that can be done or undone and goes, with what it names.
      for (const detail::TReplacementSet* commit : {&Commit, &ByteCutCommit}) {
        struct stat journal {};
        if (::lstat(commit->Journal().c_str(), &journal) == 0 && S_ISREG(journal.st_mode))
          ::unlink(commit->Journal().c_str());
      }
    }
    for (const detail::TReplacementFile* f : {&Cube, &Mask, &Header}) f->RemoveLeftTemporaries();
    // The journal's own temporary files go with the set: another user's under their names is his where the cube is.
    detail::TReplacementFile(Commit.Journal()).RemoveLeftTemporaries(Cube.Target());
    if (HasByteCutJournal()) detail::TReplacementFile(ByteCutCommit.Journal()).RemoveLeftTemporaries(Cube.Target());
  }
  // Declared first, so that they are let go of last, once the pending temporary files are gone.
  detail::TFileLock Lock, ByteCutLock;
  std::string LockInError;
  detail::TReplacementFile Cube, Mask, Header;
  detail::TReplacementSet Commit, ByteCutCommit;
};

// Raises Error of the set's lock Name that could not be taken. Where the name holds another user's file that this
// user may not open, the message says whose it is, and in a sticky folder who alone may remove it.
[[noreturn]] void RaiseLockError(const std::string& Name, int Error) {
  struct stat lock {};
  if (Error == EACCES && ::lstat(Name.c_str(), &lock) == 0 && lock.st_uid != ::geteuid()) {
    const auto owner = static_cast<std::uint64_t>(lock.st_uid);
    detail::TFolderRights rights(detail::FolderOf(Name));
    detail::RaiseInOutError(Name, Error,
                            rights.Take(owner) == detail::TTaking::LeftToOwner && rights.Sticky()
                                ? detail::KeptFileDetail(owner, "which this user may not read")
                                : "a file of user " + detail::UserText(owner) + ", which this user may not read");
  }
  detail::RaiseInOutError(Name, Error);
}

std::string WithSlash(std::string Dir) {
  if (!Dir.empty() && Dir.back() != '/') Dir += '/';
  return Dir;
}

struct TPhotoCopy {
  std::string Source;  // "" when the photo is not copied
  std::string Target;
};

// The photos of the data set FName, each with the file it is copied from: the host's cache, else the file beside
// the previous header when none is beside the new one.
std::vector<TPhotoCopy> PhotoCopies(const std::string& FName, const std::string& PreviousDir,
                                    const TMetaData& MetaData) {
  std::vector<TPhotoCopy> copies;
  const std::string dir = std::filesystem::path(FName).parent_path().string();
  for (Integer i = 1; i <= MetaData.NumPhotos; ++i) {
    const std::string& photo = MetaData.Photos[i].FName;
    const std::string name = std::filesystem::path(photo).filename().string();
    if (name.empty()) continue;
    TPhotoCopy copy{"", WithSlash(dir.empty() ? std::string(".") : dir) + name};
    const std::string cached = WorkDir + "$PHCACHE_" + photo;
    const std::string beside = WithSlash(PreviousDir) + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(cached, ec))
      copy.Source = cached;
    else if (!std::filesystem::exists(copy.Target, ec) && !PreviousDir.empty() &&
             std::filesystem::is_regular_file(beside, ec))
      copy.Source = beside;
    copies.push_back(std::move(copy));
  }
  return copies;
}

// Raises EInOutError naming a target of the save that exists and is no regular file (a pipe would block the
// writer), before anything is written; for the cube, the mask and the header also any other reason their
// temporary files cannot replace them. A symbolic link is replaced itself, except one to a folder under a photo's
// name: the copy would go into that folder.
void CheckTargets(std::initializer_list<const detail::TReplacementFile*> Files, const std::vector<TPhotoCopy>& Photos) {
  for (const detail::TReplacementFile* f : Files) {
    const int error = f->CheckTarget();
    struct stat target {};
    // Another user's file that the folder lets only that user replace: the message says whose it is.
    if (error == EPERM && ::lstat(f->Target().c_str(), &target) == 0)
      detail::RaiseKeptForOwner(f->Target(), static_cast<std::uint64_t>(target.st_uid));
    if (error != 0) detail::RaiseInOutError(f->Target(), error);
  }
  for (const TPhotoCopy& photo : Photos) {
    if (photo.Source.empty()) continue;
    int error = detail::TReplacementFile(photo.Target).CheckTarget();
    if (error == 0 && IsExistingDirectory(photo.Target)) error = EISDIR;
    if (error == EISDIR || error == detail::ENotRegularFile) detail::RaiseInOutError(photo.Target, error);
  }
}

void CopyPhotos(const std::vector<TPhotoCopy>& Photos) {
  for (const TPhotoCopy& photo : Photos) {
    try {
      detail::TReplacementFile(photo.Target).RemoveDeadTemporaries();
      if (!photo.Source.empty()) CopyFileWithProgress(photo.Source, photo.Target, false, nullptr);
    } catch (const Exception&) {
      // A photo that cannot be copied is left out; the header still names it.
    }
  }
}

// The save's progress handler on a container for as long as the save runs; the container's own handler comes
// back when the save ends, also when it raises. The save's handler may hold a window that is gone by then.
template <class T>
class TSaveProgress {
public:
  TSaveProgress(T& Target, const TOnPercentDoneEvent& OnProgress)
      : FTarget(Target), FOwn(Target.OnPercentDone) {
    FTarget.OnPercentDone = OnProgress;
  }
  ~TSaveProgress() { FTarget.OnPercentDone = std::move(FOwn); }
  TSaveProgress(const TSaveProgress&) = delete;
  TSaveProgress& operator=(const TSaveProgress&) = delete;

private:
  T& FTarget;
  TOnPercentDoneEvent FOwn;
};

}  // namespace

void SaveDataSet(const std::string& FName, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData,
                 const TOnPercentDoneEvent& OnProgress) {
  const std::string base = RemoveFileExtension(FName);
  TDataSetFiles files(base);
  detail::TReplacementFile& cubeFile = files.Cube;
  detail::TReplacementFile& maskFile = files.Mask;
  detail::TReplacementFile& headerFile = files.Header;
  Reached("begin");
  // A set whose names the medium cannot rename over (a long name on NTFS through ntfs-3g) would be saved once and
  // never over itself: it is refused as one whose files cannot exist, before anything is made, its lock included.
  // One whose files cannot exist is refused below, once what an earlier build left of it is gone.
  if (files.Fits() && !files.RenamedOverSafely()) detail::RaiseInOutError(cubeFile.Target(), ENAMETOOLONG);
  if (const int error = files.TakeLock(); error != 0) {
    if (error == detail::ELockedByAnother) detail::RaiseInOutError(headerFile.Target(), error);
    RaiseLockError(files.LockInError, error);
  }
  files.FinishAndClean();
  const std::vector<TPhotoCopy> photos = PhotoCopies(FName, MetaData.DataFPath, MetaData);
  CheckTargets({&cubeFile, &maskFile, &headerFile}, photos);

  const TSaveProgress<TMat4D> cubeProgress(Cube, OnProgress);
  CreateTemporary(cubeFile);
  Cube.SaveBinary(cubeFile, 0, 0);
  const TSaveProgress<TIntMatrix> maskProgress(Mask, OnProgress);
  CreateTemporary(maskFile);
  Mask.SaveBinary(maskFile);

  MetaData.ExtractAndSetFileInfo(FName);
  MetaData.DataCubeCRC = Cube.CRCofData();
  CreateTemporary(headerFile);
  WriteDataSetHeader(headerFile, MetaData, Cube);

  Reached("written");

  static const char* const steps[] = {"journal written", "cube renamed", "mask renamed", "header renamed",
                                      "journal removed"};
  files.Commit.Commit([](std::size_t Done) { Reached(steps[Done]); });
  CopyPhotos(photos);
}

void FinishInterruptedSave(const std::string& FName) {
  TDataSetFiles files(RemoveFileExtension(FName));
  const int error = files.TakeLock();
  // What a lock holder does is its own to finish.
  if (error == detail::ELockedByAnother) return;
  if (error != 0) {
    // A lock that cannot be made where there is nothing to finish (a folder that may not be written, or none):
    // nothing to do either.
    struct stat journal {};
    if (::lstat(files.Commit.Journal().c_str(), &journal) != 0 && errno == ENOENT) return;
    RaiseLockError(files.LockInError, error);
  }
  files.FinishAndClean();
}

namespace detail {

void SetDataSetSaveObserver(TDataSetSaveObserver Observer) { SaveObserver() = std::move(Observer); }

}  // namespace detail
