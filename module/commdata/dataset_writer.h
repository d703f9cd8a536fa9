#pragma once
// The data-set writer: the cube (base + ".cube"), the mask (base + ".imsk") and the header (base + ".qrnl") of a
// host data set, and the photo files that the header names, copied beside it.

#include <string>

#include "module/commdata/metadata.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/KRD_matrix.h"

// The Boolean form of the pixel mask, BoolMask[column][row], both counted from 0.
extern TBool2DArray BoolMask;

// BoolMask := NX columns of NY entries, all False.
void ResetBoolMask(Integer NX, Integer NY);

// Writes the data set whose base path is FName without its extension (RemoveFileExtension). The cube and the
// mask go to temporary files beside their targets, the meta data takes FName as its file (ExtractAndSetFileInfo)
// and the cube's checksum, and the header goes to a temporary file too; only when all three are complete are they
// renamed into place, the cube first and the header last, so that a data set with a header is always whole. Then
// the photos: a photo in the host's cache (WorkDir + "$PHCACHE_" + its name) is copied beside the header,
// replacing a file there; else one that lay beside the previous header is copied when none is beside the new one.
// Photo copies that fail are ignored. OnProgress, when set, becomes the cube's and the mask's OnPercentDone (and
// stays so); it is cleared otherwise. No window messages are processed here. Failures raise (EInOutError,
// EKRDMatrixError ...) with no new file under the data set's names and no temporary file left behind.
void SaveDataSet(const std::string& FName, TMat4D& Cube, TIntMatrix& Mask, TMetaData& MetaData,
                 const TOnPercentDoneEvent& OnProgress);
