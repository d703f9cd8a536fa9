#pragma once
// The module's message box: a message with the icon of its kind and a row of buttons, captions in the
// dialog language (DialogLanguage), shown modally through the platform's dialog provider.

#include <string>

#include "module/msgdialogs/dialog_texts.h"
#include "platform/gui/forms.h"

// The form of a message box, made in code; its font is the window system's message font.
class TMessageForm : public TForm {
public:
  explicit TMessageForm(TComponent* AOwner);

  Integer HelpContext() const noexcept { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }
  const std::string& HelpFile() const noexcept { return FHelpFile; }
  void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
  // The "Help" button's click: the application's help system shows the topic of HelpContext (in HelpFile when
  // one is set).
  void HelpButtonClick(TObject* Sender);

private:
  Integer FHelpContext = 0;
  std::string FHelpFile;
};

// The built, not yet shown message form, owned by the application object. Its components: "Image" (the
// icon, kinds mtWarning .. mtConfirmation), "Message" (the word-wrapped text, within half the screen's
// width) and one button per member of Buttons, named as the button ("Yes", "OK" ...), in button order.
TMessageForm* BuildMsgForm(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// Shows the message box and returns the modal result of the button pressed. X and Y, when not negative,
// place its left and top edge; with both negative it is centred on the screen. The form is freed afterwards.
TModalResult ShowMsgDialogAt(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             Integer HelpCtx, Integer X, Integer Y, const std::string& HelpFileName);
// ShowMsgDialogAt centred on the screen, without a help file.
TModalResult ShowMsgDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx);
