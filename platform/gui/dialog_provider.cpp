#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gui_backend.h"
#include "platform/runtime/rtti.h"

namespace {
const bool dialogProviderClassesRegistered = RegisterClass<TOpenDialog, TComponent>("TOpenDialog")
                            .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
                            .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
                            .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
                            .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
                            .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
                            .Registered();

std::unique_ptr<TDialogProvider>& Slot() {
  static std::unique_ptr<TDialogProvider> provider = std::make_unique<TDialogProvider>();
  return provider;
}
}  // namespace

TDialogProvider* DialogProvider() { return Slot().get(); }

std::unique_ptr<TDialogProvider> SetDialogProvider(std::unique_ptr<TDialogProvider> Provider) {
  if (!Provider) Provider = std::make_unique<TDialogProvider>();
  return std::exchange(Slot(), std::move(Provider));
}

Integer TDialogProvider::MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) {
  return detail::GuiBackend().MessageBox(Text, Caption, Flags);
}

bool TDialogProvider::ExecuteOpenDialog(TOpenDialog& Dialog) { return detail::GuiBackend().ExecuteOpenDialog(Dialog); }

TModalResult TDialogProvider::ShowModal(TForm& Form) { return Form.RunModalLoop(); }

void ShowMessage(const std::string& Msg) { Application()->MessageBox(Msg, Application()->Title(), MB_OK); }
