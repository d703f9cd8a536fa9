#include "module/program/run_module.h"

#include "module/auxcplot.h"
#include "module/commdata.h"
#include "module/mainform.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/gui_init.h"
#include "platform/runtime/cmdline.h"

int RunImportModule(int argc, char** argv, const std::function<void()>& BeforeRun) {
  detail::SetCommandLine(argc, argv);
  InitPlatformGui(argc, argv);
  int exitCode = 0;
  try {
    detail::SetDirectoryChooser(&ShowDirectoryDialog);
    detail::InitializeCommdata();
    Application()->Initialize();
    TFrmImportHyperion* FrmImportHyperion = nullptr;
    Application()->CreateForm(FrmImportHyperion);
    // The start-up made the directory dialog already when it had to offer it.
    if (FrmSelDir == nullptr) Application()->CreateForm(FrmSelDir);
    Application()->CreateForm(FrmAuxCplot);
    if (BeforeRun) BeforeRun();
    Application()->Run();
  } catch (const Exception& E) {
    Application()->ShowException(E);
    exitCode = 1;
  }
  detail::FinalizeCommdata();
  return exitCode;
}
