#pragma once
// TNumIO2: a self-drawn single-line entry control for one number. From left to right a caption, an edit box
// with the number, optional up/down buttons and a second caption; an optional gauge bar along the bottom edge.
// The number is held as text in one of eight input formats; every key edit is validated at once against the
// format's grammar and undone when it fails. A value outside RangeLow..RangeHigh is shown in the warning colours
// but not refused. User edits, button clicks and gauge drags fire OnChange; property writes never do.
//
// Caret and selection are character indices (0 = before the first character). A text written by SetValue or a
// change of format leaves them as they were, so every text operation clamps them to the text.

#include <string>

#include "platform/gui/controls.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/errors.h"

class TTimer;

enum TInFormat : Byte { itExp, itFloat, itFixPoint, itInt, itHex, itOct, itBin, itDynamic };

// Fired at every move of a gauge drag with the value set.
using TOnGaugeChangeEvent = std::function<void(TObject* Sender, TShiftState Shift, double GaugeValue)>;

class TNumIO2 : public TCustomControl {
public:
  explicit TNumIO2(TComponent* AOwner);
  ~TNumIO2() override;

  // Read from the text by the input format; 0 when nothing can be read. Writing formats the value (Exp:
  // SignificantDigits digits, asterisks when the exponent needs three digits; Float and FixPoint: the fixed form
  // with FixPointDecPlaces decimals and "." at every magnitude; Int and Dynamic: rounded decimal; Hex, Oct, Bin:
  // the low 32 bits of the rounded value in 8, 11, 32 digits), repaints and fires nothing.
  double Value() const;
  void SetValue(double Value);
  // Value rounded (halves to even); EKRDNumIO2Error `Component "<Name>": integer overflow` outside 32 bits.
  Integer IntegerValue() const;
  // Value < RangeLow or Value > RangeHigh.
  bool OutOfRange() const;
  // Whether S is acceptable for the input format and decimal separators.
  bool CheckValidity(const std::string& Instring) const;
  // Fires OnChange.
  void Changed();

  // A text that CheckValidity refuses is ignored (the empty text is taken); caret and selection go to 0.
  const std::string& Text() const noexcept { return FInBuffer; }
  void SetText(const std::string& Value);
  // Reads Value under the old format and writes it back under the new one.
  TInFormat InputFormat() const noexcept { return FInputFormat; }
  void SetInputFormat(TInFormat Value);
  // 1..15 (values below 1 are ignored, above 15 capped); re-formats the text.
  Integer FixPointDecPlaces() const noexcept { return FFixPointDecPlaces; }
  void SetFixPointDecPlaces(Integer Value);
  Integer SignificantDigits() const noexcept { return FSignificantDigits; }
  void SetSignificantDigits(Integer Value);
  // Converts the separators already in the text to the new mode's one (dsBoth leaves the text alone).
  TDecPSep DecPlaceSep() const noexcept { return FDecPlaceSep; }
  void SetDecPlaceSep(TDecPSep Value);

  // RangeLow follows a lower RangeHigh and RangeHigh a higher RangeLow.
  double RangeHigh() const noexcept { return FRangeHigh; }
  void SetRangeHigh(double Value);
  double RangeLow() const noexcept { return FRangeLow; }
  void SetRangeLow(double Value);

  Integer SelBegin() const noexcept { return FSelBegin; }
  void SetSelBegin(Integer Value);
  Integer SelEnd() const noexcept { return FSelEnd; }
  void SetSelEnd(Integer Value);
  // Zone of the last mouse position: 0 left caption, 1 box, 2 right of the box.
  Integer MouseAreaCode() const noexcept { return FMouseAreaCode; }

  TAlignment Alignment() const noexcept { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // When True every paint sets the height to the height of "E0" plus 6.
  bool AutoSize() const noexcept { return FAutoSize; }
  void SetAutoSize(bool Value);
  // Refused edits and keys without a meaning sound the simple beep.
  bool Beep() const noexcept { return FBeep; }
  void SetBeep(bool Value) { FBeep = Value; }
  bool ButVisible() const noexcept { return FButVisible; }
  void SetButVisible(bool Value);
  bool But3D() const noexcept { return FBut3D; }
  void SetBut3D(bool Value);
  // 18..Height.
  Integer ButHeight() const noexcept { return FButHeight; }
  void SetButHeight(Integer Value);
  // 8..50.
  Integer ButWidth() const noexcept { return FButWidth; }
  void SetButWidth(Integer Value);
  double ButIncrem() const noexcept { return FButIncrem; }
  void SetButIncrem(double Value);
  // 0..50.
  Integer ButSpace() const noexcept { return FButSpace; }
  void SetButSpace(Integer Value);
  TColor ButColor() const noexcept { return FButColor; }
  void SetButColor(TColor Value);
  TColor ColorBoxBG() const noexcept { return FColorBoxBG; }
  void SetColorBoxBG(TColor Value);
  TColor ColorBoxText() const noexcept { return FColorBoxText; }
  void SetColorBoxText(TColor Value);
  TColor ColorOutBG() const noexcept { return FColorOutBG; }
  void SetColorOutBG(TColor Value);
  TColor ColorOutText() const noexcept { return FColorOutText; }
  void SetColorOutText(TColor Value);
  // csBWG: grey $808080 and white lines; csSystem: the system's button shadow and highlight.
  TColorScheme ColorScheme() const noexcept { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TColor ColorWarnBG() const noexcept { return FColorWarnBG; }
  void SetColorWarnBG(TColor Value);
  TColor ColorWarnText() const noexcept { return FColorWarnText; }
  void SetColorWarnText(TColor Value);
  TFrameStyle FrameStyle() const noexcept { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TColor GaugeColor() const noexcept { return FGaugeColor; }
  void SetGaugeColor(TColor Value);
  TColor GaugeColorBg() const noexcept { return FGaugeColorBg; }
  void SetGaugeColorBg(TColor Value);
  TColor GaugeColorFrame() const noexcept { return FGaugeColorFrame; }
  void SetGaugeColorFrame(TColor Value);
  // At most Height - GaugeTopMargin - 18, at least 3.
  Integer GaugeHeight() const noexcept { return FGaugeHeight; }
  void SetGaugeHeight(Integer Value);
  TFrameStyle GaugeFrameStyle() const noexcept { return FGaugeFrameStyle; }
  void SetGaugeFrameStyle(TFrameStyle Value);
  // At most Width - GaugeWidth, at least 0.
  Integer GaugeLeftMargin() const noexcept { return FGaugeLeftMargin; }
  void SetGaugeLeftMargin(Integer Value);
  // At most Height - GaugeHeight - 18, at least 0.
  Integer GaugeTopMargin() const noexcept { return FGaugeTopMargin; }
  void SetGaugeTopMargin(Integer Value);
  bool GaugeVisible() const noexcept { return FGaugeVisible; }
  void SetGaugeVisible(bool Value);
  // At least 10, at most Width - GaugeLeftMargin.
  Integer GaugeWidth() const noexcept { return FGaugeWidth; }
  void SetGaugeWidth(Integer Value);
  bool HideSelection() const noexcept { return FHideSelection; }
  void SetHideSelection(bool Value);
  // The box's left edge; negative values are ignored, at most Width.
  Integer LeftSpace() const noexcept { return FLeftSpace; }
  void SetLeftSpace(Integer Value);
  const std::string& LeftText() const noexcept { return FLeftText; }
  void SetLeftText(const std::string& Value);
  TAlignment LeftTextAlignment() const noexcept { return FLeftTextAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  const std::string& RightText() const noexcept { return FRightText; }
  void SetRightText(const std::string& Value);
  TAlignment RightTextAlignment() const noexcept { return FRightTextAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  // True stops and hides the caret; False starts it again.
  bool ReadOnly() const noexcept { return FReadOnly; }
  void SetReadOnly(bool Value);
  Integer TextBoxWidth() const noexcept { return FTextBoxWidth; }
  void SetTextBoxWidth(Integer Value);

  // Height at least 18; ButHeight follows a lower height. Enabled is kept for painting.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetEnabled(bool Value) override;

  // The platform's focus, then the caret starts (unless ReadOnly).
  void SetFocus();

  // When not empty, the up/down buttons and the gauge snap to these values.
  TDoubleArray ButtonPivots;

  TNotifyEvent OnChange;
  TOnGaugeChangeEvent OnGaugeChange;

  // From another numeric input control: layout, texts, colours, format, text, caret, selection, range and
  // the editing flags, without the writers' rules; not the buttons, the gauge, Enabled, ButtonPivots or the
  // events.
  void Assign(TPersistent* Source) override;

  void Click() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoEnter() override;

protected:
  void AssignTo(TPersistent* Dest) override;
  void Paint() override;

private:
  template <class T>
  void Store(T& Field, T Value);
  void StartCaret();
  void StopCaret();
  void CaretTimerTick();
  bool HasFocus() const;
  void Beeper() const;
  // Edits of the text that clamp their positions to it.
  void DeleteSelection();
  void InsertText(Integer At, const std::string& S);
  bool EditWithoutControl(Word Key, bool& Changed);
  void EditWithControl(Word Key, bool& Changed);
  // Painting and its geometry.
  Integer GaugeBand() const;
  Integer CaretXOfIndex(Integer Index);
  Integer IndexAtX(Integer X);
  double GaugeValueAt(Integer X) const;
  void PressButton(bool Lower);
  void PaintButtons(TCanvas* C, Integer X0);
  void PaintGauge(TCanvas* C, Integer Height);
  void PaintBox(TCanvas* C, Integer Height, Integer InnerHeight, bool Warn);
  void PaintCaption(TCanvas* C, const std::string& Text, Integer X, Integer Y);

  // Set while the constructor runs; Paint draws nothing meanwhile.
  bool FSuppressPaint = true;
  bool FValueChanged = false;
  bool FEnabled = true;
  TTimer* FCaretTimer = nullptr;
  std::string FInBuffer;
  Integer FCaretPos = 0;
  bool FCaretVisib = true;
  TColor FColBlackLine = 0;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  Integer FSelBegin = 0;
  Integer FSelEnd = 0;
  bool FKeyShifted = false;
  bool FKeyCntrl = false;
  bool FOnlineCheck = true;
  Integer FMouseAreaCode = 0;

  TAlignment FAlignment = taCenter;
  bool FAutoSize = false;
  bool FBeep = false;
  bool FButVisible = false;
  bool FBut3D = true;
  Integer FButHeight = 28;
  Integer FButWidth = 18;
  double FButIncrem = 1.0;
  Integer FButSpace = 3;
  TColor FButColor = 0xC0C0C0;
  TColor FColorBoxBG = 0xFFFFFF;
  TColor FColorBoxText = 0;
  TColor FColorOutBG = clBtnFace;
  TColor FColorOutText = 0;
  TColorScheme FColorScheme = csBWG;
  TColor FColorWarnBG = 0x6088FFF0;
  TColor FColorWarnText = 0x0000FF;
  TDecPSep FDecPlaceSep = dsBoth;
  Integer FFixPointDecPlaces = 2;
  TFrameStyle FFrameStyle = fsLowered;
  TColor FGaugeColor = 0x800000;
  TColor FGaugeColorBg = 0xC0C0C0;
  TColor FGaugeColorFrame = 0x808080;
  Integer FGaugeHeight = 8;
  TFrameStyle FGaugeFrameStyle = fsLowered;
  Integer FGaugeLeftMargin = 35;
  Integer FGaugeTopMargin = 3;
  bool FGaugeVisible = false;
  Integer FGaugeWidth = 82;
  bool FHideSelection = true;
  TInFormat FInputFormat = itFloat;
  Integer FLeftSpace = 35;
  std::string FLeftText;
  TAlignment FLeftTextAlignment = taRightJustify;
  double FRangeHigh = 1000.0;
  double FRangeLow = 0.0;
  bool FReadOnly = false;
  std::string FRightText;
  TAlignment FRightTextAlignment = taLeftJustify;
  Integer FSignificantDigits = 6;
  Integer FTextBoxWidth = 80;
};
