#pragma once
// The control classes. A control holds every property itself and works without a window: it can be laid
// out, and a painted control paints into its own off-screen bitmap. Its window (the peer) is made only when
// it is first shown on screen, or by HandleNeeded; every setter then pushes the new value to the peer.
//
// Painting: a custom-painted control (TCustomControl, TGraphicControl) overrides Paint and draws on Canvas(),
// the canvas of its off-screen bitmap of the control's size; the screen receives one copy of that bitmap
// after each change of the canvas. Invalidate asks for Paint to run before the next copy. The bitmap is made
// and sized when the canvas is first used after a change of size, so a control that never draws on its own
// canvas (a helper that draws on its owner's) holds none.
//
// Mouse events arrive in the class library's order; a double click gives MouseDown, Click, MouseUp,
// DblClick, MouseDown with ssDouble, MouseUp. A control holds the mouse while a button is down (capture).
// Coordinates are the control's client pixels.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/gui/control_types.h"

class TWinControl;

// An operation that the control's state does not allow (focusing a hidden control).
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

namespace detail {
class TControlPeer;
class TRepaintPace;
}

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const noexcept { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  Integer Left() const noexcept { return FLeft; }
  Integer Top() const noexcept { return FTop; }
  Integer Width() const noexcept { return FWidth; }
  Integer Height() const noexcept { return FHeight; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Every change of position or size comes here; controls with size rules override it.
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  Integer ClientWidth() const { return FWidth; }
  Integer ClientHeight() const { return FHeight; }
  void SetClientWidth(Integer Value) { SetWidth(Value); }
  void SetClientHeight(Integer Value) { SetHeight(Value); }
  TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

  TAlign Align() const noexcept { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const noexcept { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }

  // The control's own flag; it is on screen when it and all its parents are visible.
  bool Visible() const noexcept { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;
  bool Enabled() const noexcept { return FEnabled; }
  virtual void SetEnabled(bool Value);

  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(const std::string& Value);
  const std::string& Hint() const noexcept { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  // Whether the control's hint shows. While ParentShowHint is on (the default) the control follows its parent's
  // ShowHint; setting ShowHint switches ParentShowHint off. A control without a parent has its own value.
  bool ShowHint() const noexcept;
  void SetShowHint(bool Value);
  bool ParentShowHint() const noexcept { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  // The text that shows when the mouse rests on the control: with the control's ShowHint and the application's
  // ShowHint on, the first non-empty Hint of the control and its parents, otherwise "" (no hint shows).
  std::string HintToShow() const;
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor Value);
  // The control's font; changing it repaints the control.
  TFont* Font() const noexcept { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }

  bool MouseCapture() const noexcept { return FMouseCapture; }
  void SetMouseCapture(bool Value);

  // The canvas of the off-screen bitmap, sized to the control.
  TCanvas* Canvas();
  // Asks for a repaint before the screen next shows the control.
  virtual void Invalidate();
  // Paint now and show the result. A control inside a parent paints now only while it is on screen (it has its
  // window and it and its parents are visible); until then it paints when the window shows it. A control
  // without a parent paints into its bitmap at once.
  void Repaint();
  // Repaint at the screen's pace, for a picture that changes in quick succession (a bar that follows a load):
  // on screen it paints at once when no paced paint was made within the last interval of
  // detail::RepaintPaceInterval ms, otherwise once when that interval ends (platform/gui/repaint_pace.h). Until
  // then the control needs a paint: a paint made meanwhile (Repaint, the window's own) shows the newest state and
  // takes the waiting one along, and a change of Visible makes the waiting one at once. Off screen it is Repaint.
  void RepaintPaced();
  // Puts the control's newest picture on the screen now: a paint asked for (Invalidate) or waiting for its pace
  // (RepaintPaced) is made, and the window system is given the picture at once, without serving any other message.
  // For the end of a run that no message loop follows at once (a fill before a long save). Off screen it paints
  // what is asked for only.
  void Update();
  // The pace of RepaintPaced, made at its first use on screen; nullptr before.
  detail::TRepaintPace* RepaintPace() const noexcept { return FRepaintPace.get(); }
  // Paints the control (Paint on its bitmap) and copies the picture into Target, sized to the control.
  void PaintTo(TBitmap& Target);
  // The off-screen bitmap as the last drawing left it, without painting; nullptr while the canvas was never used.
  const TBitmap* OffscreenBitmap() const noexcept { return FBitmap.get(); }

  // The window exists.
  bool HandleAllocated() const noexcept { return FPeer != nullptr; }
  // Makes the window, and the windows of the parents first.
  void HandleNeeded();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;

  // Entry points of the window events; each fires its event and is the place for a control's own reaction.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);

  // Called by the peer. Each runs the control's handlers in order and hands any exception to the
  // application's error handler.
  void PeerMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Double);
  void PeerMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void PeerMouseMove(TShiftState Shift, Integer X, Integer Y);
  // Runs Paint when needed; the off-screen bitmap then holds the picture to show.
  const TBitmap* PeerPaint();
  void PeerResized(Integer AWidth, Integer AHeight);
  detail::TControlPeer* Peer() const noexcept { return FPeer.get(); }

protected:
  // Draws the control on Canvas(). The default draws nothing.
  virtual void Paint() {}
  // Called after Caption changed.
  virtual void TextChanged() {}
  // Controls that react to a click by themselves (buttons) leave it to the window.
  virtual bool ClicksOnMouseUp() const { return true; }
  // Makes the window of this control inside the parent's window (ParentPeer nullptr for a top-level window).
  virtual detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer);
  // Pushes every property to a new peer; controls with more properties extend it.
  virtual void PushAllToPeer();
  virtual void Resize();
  void DestroyPeer();
  void PushBounds();
  void PaintNeeded() { FPaintNeeded = true; }

private:
  void UpdateBitmapSize();
  // Runs Paint, which may size the bitmap without asking for another paint.
  void RunPaint();
  void StoreBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);

  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  bool FVisible = true;
  bool FEnabled = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FMouseCapture = false;
  bool FClickPending = false;
  bool FPaintNeeded = true;
  bool FInPeerResize = false;
  bool FInPeerPaint = false;
  bool FPainting = false;
  // Distances of the right and bottom edges from the parent's, kept for right and bottom anchors.
  TPoint FAnchorDistance;
  std::string FCaption;
  std::string FHint;
  TColor FColor = clBtnFace;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBitmap> FBitmap;
  std::unique_ptr<detail::TControlPeer> FPeer;
  std::unique_ptr<detail::TRepaintPace> FRepaintPace;

  friend class TWinControl;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  Integer ControlCount() const noexcept { return static_cast<Integer>(FControls.size()); }
  // 0-based, in the order the controls were placed.
  TControl* Controls(Integer Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

  // A painted control with TabStop takes the focus from the Tab key and from SetFocus; controls with a native
  // window keep the focus rules of that window.
  bool TabStop() const noexcept { return FTabStop; }
  void SetTabStop(bool Value);
  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Places the aligned and right/bottom-anchored children anew.
  void Realign();

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The dialog keys: Enter and Esc, pressed without Shift, Ctrl or Alt in a control that does not take them itself
  // (WantsDialogKey), go to its form before the control's KeyDown; Enter presses the focused button, or the
  // form's default button when the focus is on no button, and Esc presses the form's cancel button (TButton's
  // Default and Cancel). A disabled or hidden button is not pressed, and the key then goes on to the control.
  // Whether the control takes Key (VK_RETURN or VK_ESCAPE) itself, as a memo takes Enter for a new line.
  virtual bool WantsDialogKey(Word) const { return false; }
  // Key pressed in Focused, this control or one inside it: the first control inside this one, depth first in
  // the order of placing, that answers it; returns whether one did.
  virtual bool DialogKey(Word Key, TWinControl* Focused);

  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void DoEnter();
  virtual void DoExit();

  // Called by the peer for a key (Key its virtual code, 0 for a key without one) and the UTF-8 Text it types,
  // and for the text an input method commits (Key 0): KeyDown for a key with a code, then KeyPress for each
  // character of Text. Text is left holding the characters that are still to be typed; returns False when
  // nothing is left to pass on (the key or all its characters were consumed).
  bool PeerKeyDown(Word Key, TShiftState Shift, std::string& Text);
  void PeerKeyUp(Word Key, TShiftState Shift);
  void PeerFocusChanged(bool In);

protected:
  void PushAllToPeer() override;
  // A key pressed in this control (FromChild False) or in one of its children, before the control that has
  // the focus sees it (a form's short cuts and key preview). Setting Key to 0 consumes it.
  virtual void PreviewKey(Word& Key, TShiftState Shift, bool FromChild);

private:
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void AlignControls();

  std::vector<TControl*> FControls;
  bool FTabStop = false;
  bool FAligning = false;

  friend class TControl;
};

// A windowed control that paints itself through Paint.
class TCustomControl : public TWinControl {
public:
  using TWinControl::TWinControl;
  TCanvas* Canvas() { return TControl::Canvas(); }
};

// A control without keyboard focus that paints itself through Paint.
class TGraphicControl : public TControl {
public:
  using TControl::TControl;
};
