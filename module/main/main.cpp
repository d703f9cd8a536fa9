// The module's program: started by the host as a user supplied module. Runs the host-exchange start-up, which may
// already end the process, then creates the main window (whose creation runs the start-up checks) and the
// directory dialog, and runs the message loop until the main window closes.

#include "module/commdata.h"
#include "module/mainform.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/gui_init.h"
#include "platform/runtime/cmdline.h"

int main(int argc, char** argv) {
  detail::SetCommandLine(argc, argv);
  InitPlatformGui(argc, argv);
  int exitCode = 0;
  try {
    detail::InitializeCommdata();
    Application()->Initialize();
    TFrmImportHyperion* FrmImportHyperion = nullptr;
    Application()->CreateForm(FrmImportHyperion);
    // The start-up made the directory dialog already when it had to offer it.
    if (FrmSelDir == nullptr) Application()->CreateForm(FrmSelDir);
    Application()->Run();
  } catch (const Exception& E) {
    Application()->ShowException(E);
    exitCode = 1;
  }
  detail::FinalizeCommdata();
  return exitCode;
}
