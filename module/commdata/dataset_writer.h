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

// Writes the data set whose base path is FName without its extension (RemoveFileExtension). First the temporary
// files that an earlier, killed writer left beside the three targets are removed, and a target that exists and is
// no regular file (a folder, a pipe, a device: for the cube, the mask and the header also one that may not be
// written) raises EInOutError naming it, before anything is written. The cube and the mask go to
// temporary files beside their targets, the meta data takes FName as its file (ExtractAndSetFileInfo) and the
// cube's checksum, and the header goes to a temporary file too. Only when all three are complete are they put in
// place: the old header is removed, then the cube and the mask are renamed over theirs and the new
// header comes last. The real names thus hold the whole old data set or the whole new one, and only within the
// commit no header at all; never a header beside a cube or a mask of another save. Then the photos: a photo in
// the host's cache (WorkDir + "$PHCACHE_" + its name) is copied beside the header, replacing a file there; else one
// that lay beside the previous header is copied when none is beside the new one. Photo copies that fail are
// ignored. For the length of the save OnProgress (when set; else nothing) is the cube's and the mask's
// OnPercentDone; their own handlers are back when it returns or raises. No window messages are processed here.
// Failures before the commit raise (EInOutError, EKRDMatrixError ...) with no new file under the data set's names
// and no temporary file left behind; a rename that fails within the commit raises EInOutError and leaves the data
// set without a header.
void SaveDataSet(const std::string& FName, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData,
                 const TOnPercentDoneEvent& OnProgress);

namespace detail {

// Called by SaveDataSet at the named moments of a save, for tests that stop or kill the writer there: "begin",
// "written" (the temporary files are complete, nothing is in place yet), "header removed", "cube renamed",
// "mask renamed", "header renamed". Unset (the normal case) nothing is called.
using TDataSetSaveObserver = std::function<void(const std::string& Step)>;
void SetDataSetSaveObserver(TDataSetSaveObserver Observer);

}  // namespace detail
