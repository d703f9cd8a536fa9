#pragma once
// The progress bar TProgBar, its gradient mapping TColorMapping and its error EKRDProgBar
// (declared with the suite's error family).

#include "suite/visual/progbar/bar_model.h"
#include "suite/visual/progbar/progbar.h"
