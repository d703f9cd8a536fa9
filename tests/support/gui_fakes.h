#pragma once
// Test doubles of the GUI platform: a dialog provider that records every message box and answers at once,
// and a halt hook that records the exit code. Both are installed for the life of the object.

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/halt.h"

namespace testsupport {

struct TRecordedMessage {
  std::string Text;
  std::string Caption;
  Integer Flags;
};

class TFakeDialogs {
public:
  TFakeDialogs();
  ~TFakeDialogs();
  TFakeDialogs(const TFakeDialogs&) = delete;
  TFakeDialogs& operator=(const TFakeDialogs&) = delete;

  std::vector<TRecordedMessage> Messages;
  Integer Answer = IDOK;
  // The file the open dialog "picks"; empty means the user cancels.
  std::string OpenFileName;
  int OpenDialogCalls = 0;
  // Runs when a form is shown modally; it sets the form's modal result (by default mrOk). The form's
  // OnShow has fired before.
  std::function<void(TForm&)> OnShowModal;

private:
  std::unique_ptr<TDialogProvider> FPrevious;
};

class THaltRecorder {
public:
  THaltRecorder();
  ~THaltRecorder();
  std::vector<int> Codes;

private:
  detail::THaltHook FPrevious;
};

}  // namespace testsupport
