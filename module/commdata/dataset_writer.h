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

// Writes the data set whose base path is FName without its extension (RemoveFileExtension), in the steps that
// docs/ARCHITECTURE.md ("The save of a data set") lists: under the set's lock (detail::TFileLock, "." + the set's
// name + ".lock" beside its files), it finishes and cleans what a killed save left (FinishInterruptedSave), checks
// every target before anything is written, writes the cube, the mask and the header to temporary files, puts the
// three in place as one (detail::TReplacementSet, its journal "." + the set's name + ".commit") and copies the
// photos. The real names hold the whole old data set or the whole new one, except between a kill within the commit
// and the next start, which finishes it. Raises EInOutError: ELockedByAnother naming the header where another
// process holds the lock after a wait of two seconds; naming a target that is no regular file, may not be written,
// or is another user's that a sticky folder lets only him replace (with his name); ENAMETOOLONG naming the cube for
// a set's name longer than a name can be, or one that the medium cannot rename over. Failures (EInOutError,
// EKRDMatrixError ...) leave the old data set in place and no new or temporary file behind; failed photo copies are
// ignored. OnProgress (when set) is the cube's and the mask's OnPercentDone; no window messages are processed here.
void SaveDataSet(const std::string& FName, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData,
                 const TOnPercentDoneEvent& OnProgress);

// Finishes the commit of the data set FName (its base path as for SaveDataSet) that a killed save left, if any, and
// removes the temporary and kept files of the set's names that a killed writer left, under the set's lock. Nothing
// happens where another process holds the lock (a save at work finishes its own commit), where no commit was cut
// short, or where no lock can be made and there is no journal. Raises EInOutError naming the journal with the reason
// and the file concerned where the journal is no regular file, not one of this data set's, or names a file that is
// not the very one its save made or kept (nothing is then touched), or where a file cannot be put in place; naming
// the lock file where the lock cannot be made beside a journal.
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
