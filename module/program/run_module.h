#pragma once
// The module's program as a routine, so that the entry point and programs built around the module (the scripted
// module of the out-of-process tests) run one sequence: the host-exchange start-up, which may already end the
// process, then the main window (whose creation runs the start-up checks) and the directory dialog, the message
// loop until the main window closes, and the shutdown.

#include <functional>

// BeforeRun, when set, is called once the forms exist, right before the message loop. The result is the exit
// code: 0, or 1 after an exception that escaped the sequence (it is shown first).
int RunImportModule(int argc, char** argv, const std::function<void()>& BeforeRun = {});
