#pragma once
// The module's main window, its start-up checks and its side of the file protocol with the host.

#include "module/mainform/frmimporthyperion.h"
#include "module/mainform/startup_checks.h"
