#pragma once
// Forms: top-level windows. Width and Height are the client size; the window system adds its frame.
//
// Life: a form made by TApplication::CreateForm runs OnCreate at once; Show (or Visible) makes its window and
// fires OnShow; Close asks OnClose for an action (caHide by default): caHide hides the form (the main form's
// close also terminates the application), caFree hides it and frees it once the current handler is done,
// caNone keeps it open. The form's close box calls Close. OnDestroy fires when the form is freed.
// ShowModal goes through the dialog provider (platform/gui/dialogs.h), so that tests never wait on it; it
// returns the ModalResult that ended it (Close gives mrCancel).

#include <memory>

#include "platform/gui/controls.h"

enum TFormBorderStyle : Byte { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
// The buttons of the window's title bar: the system menu (with the close box), minimise, maximise, help. A dialog
// border has no minimise or maximise button, a tool window only the close box; without the system menu there
// is none of them.
enum TBorderIcon : Byte { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TEnumSet<TBorderIcon>;
enum TFormStyle : Byte { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : Byte {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
  poOwnerFormCenter
};
enum TCloseAction : Byte { caNone, caHide, caFree, caMinimize };

using TModalResult = Integer;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12,
                       mrNoToAll = 13, mrYesToAll = 14;

// The least and the largest size that the user can give the window, its frame included (as the window system
// draws it); 0 leaves that side unbounded. A window smaller than its least size is made that large.
struct TSizeConstraints {
  Integer MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TShortCutEvent = std::function<void(Word Key, TShiftState Shift, bool& Handled)>;

class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Runs OnCreate; TApplication::CreateForm calls it after the form is made. Forms made with new call it
  // themselves when they have an OnCreate.
  void AfterConstruction();

  TFormBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const noexcept { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  const TSizeConstraints& Constraints() const noexcept { return FConstraints; }
  void SetConstraints(const TSizeConstraints& Value);
  TFormStyle FormStyle() const noexcept { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const noexcept { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // The control that gets the focus when the form's window shows (nullptr: the window system's choice, the first
  // control of the tab order); a control of the form.
  TWinControl* ActiveControl() const noexcept { return FActiveControl; }
  void SetActiveControl(TWinControl* Value) { FActiveControl = Value; }
  bool KeyPreview() const noexcept { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }

  void SetVisible(bool Value) override;
  void Close();
  TModalResult ShowModal();
  bool Modal() const noexcept { return FModal; }
  TModalResult ModalResult() const noexcept { return FModalResult; }
  // A non-zero result ends a modal showing.
  void SetModalResult(TModalResult Value);
  // Frees the form once the current handler has returned.
  void Release();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;
  TShortCutEvent OnShortCut;

  // The modal loop of the default dialog provider: shows the form and handles messages until a modal
  // result is set or the form is hidden; returns the result.
  TModalResult RunModalLoop();
  // The screen's size in pixels.
  static TPoint ScreenSize();

protected:
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  void PushAllToPeer() override;
  void PreviewKey(Word& Key, TShiftState Shift, bool FromChild) override;

private:
  void PlaceOnScreen();
  void FocusActiveControl();

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TSizeConstraints FConstraints;
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TWinControl* FActiveControl = nullptr;
  bool FKeyPreview = false;
  bool FModal = false;
  bool FReleased = false;
  TModalResult FModalResult = mrNone;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
