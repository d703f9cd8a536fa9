#pragma once
// The kinds and buttons of the module's message box and their built-in captions, one row per dialog language.

#include <string>

#include "platform/graphics/enum_set.h"
#include "platform/gui/forms.h"

enum TMsgDlgType : Byte { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : Byte {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;

// The language of the captions, process-wide: 0 and 1 English, 2 German, 3 French, 4 Spanish; 1 at start.
// A value beyond 4 is taken as English.
extern Byte DialogLanguage;

namespace detail {

inline constexpr int MsgDlgButtonCount = 12;

// The window caption of kind Type in the language row Language ("" for mtCustom: the caller uses the
// application's title).
std::string MsgDlgCaption(TMsgDlgType Type, Byte Language);
// Component name, modal result and caption of a button.
const char* MsgDlgButtonName(TMsgDlgBtn Button);
TModalResult MsgDlgButtonResult(TMsgDlgBtn Button);
std::string MsgDlgButtonCaption(TMsgDlgBtn Button, Byte Language);

}  // namespace detail
