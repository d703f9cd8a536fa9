#pragma once
// The JCAMP-DX block reader TJcampDx, its enumerations and its error EKRDJcampError.

#include "module/jcampdx/packed_number.h"
#include "module/jcampdx/tjcampdx.h"
