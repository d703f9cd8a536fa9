#include "module/msgdialogs/msgdialogs.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"

namespace {

// Widths of the button captions plus 8 pixels, measured once per button for the process (0: not yet).
std::array<Integer, detail::MsgDlgButtonCount> ButtonWidths{};

// a * b / c rounded to the nearest integer, halves away from zero (all arguments are positive here).
Integer Scaled(Integer A, Integer B, Integer C) {
  const Int64 n = Int64{A} * B;
  return static_cast<Integer>((2 * n + C) / (2 * Int64{C}));
}

// The caption as a button shows it: "&" marks the accelerator and is not drawn, "&&" draws one "&".
std::string ShownCaption(const std::string& Caption) {
  std::string shown;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&' && ++i >= Caption.size()) break;
    shown += Caption[i];
  }
  return shown;
}

}  // namespace

TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner) { GetMessageFont(*Font()); }

void TMessageForm::HelpButtonClick(TObject*) { Application()->HelpContext(FHelpContext, FHelpFile); }

TMessageForm* BuildMsgForm(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  auto form = std::make_unique<TMessageForm>(Application());
  form->SetBorderStyle(bsDialog);

  TCanvas measure;
  measure.SetFont(form->Font());
  const TPoint letters = measure.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const Integer avgW = letters.X / 52;
  const Integer lineH = letters.Y;
  const Integer horzMargin = Scaled(8, avgW, 4);
  const Integer vertMargin = Scaled(8, lineH, 8);
  const Integer horzSpacing = Scaled(10, avgW, 4);
  const Integer vertSpacing = Scaled(10, lineH, 8);
  Integer buttonWidth = Scaled(50, avgW, 4);
  const Integer buttonHeight = Scaled(14, lineH, 8);
  const Integer buttonSpacing = Scaled(4, avgW, 4);

  Integer buttonCount = 0;
  for (int b = 0; b < detail::MsgDlgButtonCount; ++b) {
    const auto btn = static_cast<TMsgDlgBtn>(b);
    if (!Buttons.Contains(btn)) continue;
    ++buttonCount;
    if (ButtonWidths[b] == 0)
      ButtonWidths[b] = measure.TextWidth(ShownCaption(detail::MsgDlgButtonCaption(btn, DialogLanguage))) + 8;
    buttonWidth = std::max(buttonWidth, ButtonWidths[b]);
  }

  const TPoint screen = TForm::ScreenSize();
  const TPoint text = measure.TextExtentWrapped(Msg, screen.X / 2);
  const bool hasIcon = DlgType < mtCustom;
  const Integer iconTextWidth = hasIcon ? text.X + 32 + horzSpacing : text.X;
  const Integer iconTextHeight = hasIcon ? std::max(text.Y, 32) : text.Y;
  const Integer groupWidth = buttonCount == 0 ? 0 : buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing;
  form->SetClientWidth(std::max(iconTextWidth, groupWidth) + 2 * horzMargin);
  form->SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + 2 * vertMargin);
  form->SetLeft(screen.X / 2 - form->Width() / 2);
  form->SetTop(screen.Y / 2 - form->Height() / 2);
  form->SetCaption(hasIcon ? detail::MsgDlgCaption(DlgType, DialogLanguage) : Application()->Title());

  if (hasIcon) {
    static constexpr TMessageIconKind Icons[] = {mikWarning, mikError, mikInformation, mikQuestion};
    auto* image = new TImage(form.get());
    image->SetName("Image");
    image->SetParent(form.get());
    LoadMessageIcon(Icons[DlgType], 32, *image->Picture());
    image->SetBounds(horzMargin, vertMargin, 32, 32);
  }

  auto* message = new TLabel(form.get());
  message->SetName("Message");
  message->SetParent(form.get());
  message->SetAutoSize(false);
  message->SetWordWrap(true);
  message->SetFont(form->Font());
  message->SetCaption(Msg);
  message->SetBounds(iconTextWidth - text.X + horzMargin, vertMargin, text.X, text.Y);

  // The default button also has the focus when the box shows, so that Enter presses it.
  const TMsgDlgBtn defaultButton = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
  Integer x = (form->ClientWidth() - groupWidth) / 2;
  const Integer y = iconTextHeight + vertMargin + vertSpacing;
  for (int b = 0; b < detail::MsgDlgButtonCount; ++b) {
    const auto btn = static_cast<TMsgDlgBtn>(b);
    if (!Buttons.Contains(btn)) continue;
    auto* button = new TButton(form.get());
    button->SetName(detail::MsgDlgButtonName(btn));
    button->SetParent(form.get());
    button->SetFont(form->Font());
    button->SetCaption(detail::MsgDlgButtonCaption(btn, DialogLanguage));
    button->SetModalResult(detail::MsgDlgButtonResult(btn));
    button->SetDefault(btn == defaultButton);
    if (btn == defaultButton) form->SetActiveControl(button);
    button->SetCancel(btn == cancelButton);
    button->SetBounds(x, y, buttonWidth, buttonHeight);
    if (btn == mbHelp) button->OnClick = [f = form.get()](TObject* Sender) { f->HelpButtonClick(Sender); };
    x += buttonWidth + buttonSpacing;
  }
  return form.release();
}

TModalResult ShowMsgDialogAt(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             Integer HelpCtx, Integer X, Integer Y, const std::string& HelpFileName) {
  const std::unique_ptr<TMessageForm> form(BuildMsgForm(Msg, DlgType, Buttons));
  form->SetHelpContext(HelpCtx);
  form->SetHelpFile(HelpFileName);
  if (X >= 0) form->SetLeft(X);
  if (Y >= 0) form->SetTop(Y);
  if (X < 0 && Y < 0) form->SetPosition(poScreenCenter);
  return form->ShowModal();
}

TModalResult ShowMsgDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx) {
  return ShowMsgDialogAt(Msg, DlgType, Buttons, HelpCtx, -1, -1, "");
}
