#pragma once
// The data-set writer: the cube (base + ".cube"), the mask (base + ".imsk") and the header (base + ".qrnl") of a
// host data set, and the photo files that the header names, copied beside it.

#include <functional>
#include <string>

#include "module/commdata/metadata.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/KRD_matrix.h"

// The Boolean form of the pixel mask, BoolMask[column][row], both counted from 0.
extern TBool2DArray BoolMask;

// BoolMask := NX columns of NY entries, all False.
void ResetBoolMask(Integer NX, Integer NY);

// Writes the data set whose base path is FName without its extension (RemoveFileExtension). One process at a time
// saves, finishes or cleans a data set: each holds the set's lock (detail::TFileLock, "." + the set's name +
// ".lock" beside its files, there only while it is held) from its start to its end. That name and the journal's
// ("." + the set's name + ".commit") carry the set's name shortened as the names of temporary files do
// (detail::ShortNamePart) where the whole name would make them longer than a name can be; the journal and the lock
// that an earlier build named by its own shortening are found as well (dataset_writer.cpp). Where another process
// holds it still after a wait of two seconds, the save raises EInOutError ELockedByAnother naming the header, before
// anything is touched. With the lock held, first a commit of these files that a killed save left is finished
// (FinishInterruptedSave), then the temporary files that an earlier writer of the set left beside the three
// targets are removed (no other writer of them is at work), and a target that exists and is no regular file (a
// folder, a pipe, a device: for the cube, the mask and the header also one that may not be written, or another
// user's file that a sticky folder lets only that user replace, whose owner the message then names) raises
// EInOutError naming it, before anything is written; so does a name of the set longer than a name can be
// (detail::FitsNameLimit: a set's name of more than 250 bytes), with ENAMETOOLONG naming the cube, as files of such
// names cannot exist (a start, and a save before it refuses, removes the journal and the temporary files that an
// earlier build left of such a set). A set whose names the medium cannot rename a file over is refused alike, before
// even its lock is made, as it could be saved once but never over itself (detail::RenamesOverSafely: on NTFS through
// ntfs-3g a set's name of more than 228 UTF-16 units, whose journal would have more than 236, or of more than 231
// where the journal's name is shortened). A symbolic link under a name of the set is replaced by the new
// file; what it points to is never opened. The cube and the mask go to temporary files beside their
// targets, the meta data takes FName as its file (ExtractAndSetFileInfo) and the cube's checksum, and the header
// goes to a temporary file too. Only when all three are complete are they put in place as one
// (detail::TReplacementSet, its journal beside them): the cube, the mask and last the header are renamed over
// theirs. A rename that fails puts the old files back and raises EInOutError; after a kill within the commit the
// next start of the module (or the next save) finishes it. The real names thus hold the whole old data set or
// the whole new one, except between a kill within the commit and the finish. Then the photos: a photo in the
// host's cache (WorkDir + "$PHCACHE_" + its name) is copied beside the header, replacing a file there; else one
// that lay beside the previous header is copied when none is beside the new one. Photo copies that fail are
// ignored. For the length of the save OnProgress (when set; else nothing) is the cube's and the mask's
// OnPercentDone; their own handlers are back when it returns or raises. No window messages are processed here.
// Failures raise (EInOutError, EKRDMatrixError ...) with the old data set in place, no new file under its names and
// no temporary file left behind.
void SaveDataSet(const std::string& FName, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData,
                 const TOnPercentDoneEvent& OnProgress);

// Finishes the commit of the data set FName (its base path as for SaveDataSet) that a killed save left, if any: the
// new files are put in place where all of them are complete, else the old ones are kept. Nothing happens where no
// commit was cut short. The journal names the files within the data set's folder, so that a folder that was moved
// or is reached through a symbolic link is finished alike. Then, as before a save, the temporary files and kept old
// files of the set's names that a killed writer left are removed, so that the folder holds only the data set. All
// of it under the set's lock, as a save: where another process holds the lock (a save at work) still after the
// wait, nothing is done, as that process finishes its own commit; where no lock can be made and there is no
// journal (a folder that may not be written, or none), nothing is done either. A journal that an earlier build left
// of a set whose names the medium cannot rename over is finished too: there the file under a name of the set goes
// before another takes the name. Raises EInOutError naming the
// journal with the reason and the file concerned: where the journal is no regular file, not one of this data set's,
// or names a file that is not the very one its save made or kept (nothing is then touched or removed), or where a
// file cannot be put in place; EInOutError naming the lock file where the lock cannot be made beside a journal.
void FinishInterruptedSave(const std::string& FName);

namespace detail {

// Called by SaveDataSet at the named moments of a save, for tests that stop or kill the writer there: "begin",
// "written" (the temporary files are complete, nothing is in place yet), "journal written" (the commit's journal
// is in place), "cube renamed", "mask renamed", "header renamed", "journal removed" (the commit is complete). An
// exception from the observer within the commit counts as a failure of the commit at that moment. Unset (the
// normal case) nothing is called.
using TDataSetSaveObserver = std::function<void(const std::string& Step)>;
void SetDataSetSaveObserver(TDataSetSaveObserver Observer);

}  // namespace detail
