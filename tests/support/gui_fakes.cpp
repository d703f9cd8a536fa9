#include "tests/support/gui_fakes.h"

namespace testsupport {

namespace {
class TFakeProvider : public TDialogProvider {
public:
  explicit TFakeProvider(TFakeDialogs& Owner) : FOwner(Owner) {}
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) override {
    FOwner.Messages.push_back({Text, Caption, Flags});
    return FOwner.Answer;
  }
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override {
    ++FOwner.OpenDialogCalls;
    if (FOwner.OpenFileName.empty()) return false;
    Dialog.SetFileName(FOwner.OpenFileName);
    return true;
  }
  TModalResult ShowModal(TForm& Form) override {
    if (Form.OnShow) Form.OnShow(&Form);
    if (FOwner.OnShowModal)
      FOwner.OnShowModal(Form);
    else
      Form.SetModalResult(mrOk);
    return Form.ModalResult();
  }

private:
  TFakeDialogs& FOwner;
};
}  // namespace

TFakeDialogs::TFakeDialogs() : FPrevious(SetDialogProvider(std::make_unique<TFakeProvider>(*this))) {}
TFakeDialogs::~TFakeDialogs() { SetDialogProvider(std::move(FPrevious)); }

THaltRecorder::THaltRecorder()
    : FPrevious(detail::SetHaltHook([this](int Code) { Codes.push_back(Code); })) {}
THaltRecorder::~THaltRecorder() { detail::SetHaltHook(std::move(FPrevious)); }

}  // namespace testsupport
