#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gui_backend.h"
#include "platform/runtime/rtti.h"

namespace {
const bool registered = RegisterClass<TOpenDialog, TComponent>("TOpenDialog")
                            .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
                            .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
                            .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
                            .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
                            .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
                            .Registered();

std::unique_ptr<TDialogProvider>& Slot() {
  static std::unique_ptr<TDialogProvider> provider = detail::GuiBackend().NewDialogProvider();
  return provider;
}
}  // namespace

TDialogProvider* DialogProvider() { return Slot().get(); }

std::unique_ptr<TDialogProvider> SetDialogProvider(std::unique_ptr<TDialogProvider> Provider) {
  if (!Provider) Provider = detail::GuiBackend().NewDialogProvider();
  return std::exchange(Slot(), std::move(Provider));
}

void ShowMessage(const std::string& Msg) { Application()->MessageBox(Msg, Application()->Title(), MB_OK); }
