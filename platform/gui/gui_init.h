#pragma once
// Start of the GUI platform: makes the process's application object of the toolkit when there is none yet.
// The arguments must outlive the process's GUI (pass main's). Any first use of fonts, bitmaps, controls or the
// clipboard calls it with an empty command line if no one did before.

void InitPlatformGui(int& argc, char** argv);
