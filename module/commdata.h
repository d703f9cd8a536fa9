#pragma once
// Unit commdata: the meta data of a data set (TMetaData with its calibrations and the data-set header file) and
// the photo calibration fit.

#include "module/commdata/header_writer.h"
#include "module/commdata/metadata.h"
#include "module/commdata/photo_transform.h"
