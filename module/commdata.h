#pragma once
// The state that the module shares with the host's conventions: the process-wide objects,
// directories and settings with their start-up and shutdown, the meta data of a data set (TMetaData with its
// calibrations, the data-set header file and the action protocol), the action log, the data-set writer, the
// spectra collection with its file, the photo calibration fit, the plot helpers for the cube and the kinds of
// background photos.

#include "module/commdata/actionlog.h"
#include "module/commdata/bgphoto_types.h"
#include "module/commdata/cube_plot.h"
#include "module/commdata/dataset_writer.h"
#include "module/commdata/globals.h"
#include "module/commdata/header_writer.h"
#include "module/commdata/metadata.h"
#include "module/commdata/photo_transform.h"
#include "module/commdata/startup.h"
#include "module/collection/collection.h"
