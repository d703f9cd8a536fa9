#include "module/msgdialogs/dialog_texts.h"

Byte DialogLanguage = 1;

namespace detail {

namespace {

constexpr int LanguageRows = 5;

int Row(Byte Language) { return Language < LanguageRows ? Language : 1; }

constexpr const char* Captions[4][LanguageRows] = {
    {"Warning", "Warning", "Warnung", "Warning", "Warning"},
    {"Error", "Error", "Fehler", "Faute", "Error"},
    {"Information", "Information", "Information", "Information", "Information"},
    {"Confirm", "Confirm", "Best\xC3\xA4tigung", "Confirmer", "Confirm"},
};

struct TButtonText {
  const char* Name;
  TModalResult Result;
  const char* Caption[LanguageRows];
};

constexpr TButtonText Buttons[MsgDlgButtonCount] = {
    {"Yes", mrYes, {"&Yes", "&Yes", "&Ja", "&Oui", "&Si"}},
    {"No", mrNo, {"&No", "&No", "&Nein", "&Non", "&Non"}},
    {"OK", mrOk, {"OK", "OK", "OK", "OK", "OK"}},
    {"Cancel", mrCancel, {"Cancel", "Cancel", "Abbruch", "%%Cancel", "Abrir"}},
    {"Abort", mrAbort, {"&Abort", "&Abort", "&Abbruch", "&%%Abort", "&Abrir"}},
    {"Retry", mrRetry, {"&Retry", "&Retry", "&Wiederholen", "&Repeter", "&Retry"}},
    {"Ignore", mrIgnore, {"&Ignore", "&Ignore", "&Ignorieren", "&Ignorer", "&Ignore"}},
    {"All", mrAll, {"&All", "&All", "&Alle", "&Tout", "&All"}},
    {"NoToAll", mrNoToAll, {"N&o to All", "N&o to All", "N&ein zu Allen", "N&on par Tout", "N&o to All"}},
    {"YesToAll", mrYesToAll, {"Yes to &All", "Yes to &All", "Ja zu &Allen", "Oui par &Tout", "Yes to &All"}},
    {"Help", mrNone, {"&Help", "&Help", "&Hilfe", "&&&", "&Help"}},
    {"Close", mrClose, {"&Close", "&Close", "&Schlie\xC3\x9F" "en", "&Close", "&Close"}},
};

}  // namespace

std::string MsgDlgCaption(TMsgDlgType Type, Byte Language) {
  return Type < mtCustom ? Captions[Type][Row(Language)] : "";
}

const char* MsgDlgButtonName(TMsgDlgBtn Button) { return Buttons[Button].Name; }
TModalResult MsgDlgButtonResult(TMsgDlgBtn Button) { return Buttons[Button].Result; }
std::string MsgDlgButtonCaption(TMsgDlgBtn Button, Byte Language) { return Buttons[Button].Caption[Row(Language)]; }

}  // namespace detail
