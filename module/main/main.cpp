// The module's program: started by the host as a user supplied module. Creates the main window, whose creation
// runs the start-up checks, and runs the message loop until the window closes.

#include "module/mainform.h"
#include "platform/gui/application.h"
#include "platform/gui/gui_init.h"
#include "platform/runtime/cmdline.h"

int main(int argc, char** argv) {
  detail::SetCommandLine(argc, argv);
  InitPlatformGui(argc, argv);
  try {
    Application()->Initialize();
    TFrmImportHyperion* FrmImportHyperion = nullptr;
    Application()->CreateForm(FrmImportHyperion);
    Application()->Run();
  } catch (const Exception& E) {
    Application()->ShowException(E);
    return 1;
  }
  return 0;
}
