#pragma once
// The drawing tools of a canvas: pen, brush and font. Each is a TPersistent that fires OnChange after every
// change of a setting (also when the value is the same, as the class library does for pens and brushes);
// Assign copies the settings from another tool of the same class and fires OnChange once.

#include <string>

#include "platform/graphics/color.h"
#include "platform/graphics/enum_set.h"
#include "platform/runtime/classes.h"

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };

// How the pen's colour combines with the pixels under it (the sixteen raster operations).
enum TPenMode : Byte {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, pmMaskNotPen,
  pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TBrushStyle : Byte { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;

class TGraphicsObject : public TPersistent {
public:
  TNotifyEvent OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

class TPen : public TGraphicsObject {
public:
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor Value);
  // Width in pixels; values below 1 are taken as 1.
  Integer Width() const noexcept { return FWidth; }
  void SetWidth(Integer Value);
  TPenStyle Style() const noexcept { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const noexcept { return FMode; }
  void SetMode(TPenMode Value);

  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
public:
  TColor Color() const noexcept { return FColor; }
  // Setting a colour while the style is bsClear makes the brush solid, as the class library does.
  void SetColor(TColor Value);
  TBrushStyle Style() const noexcept { return FStyle; }
  void SetStyle(TBrushStyle Value);

  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// A text font. Height is the character height in pixels, negative as the class library stores it; Size is the
// same in points at PixelsPerInch (96 on the screen): Height = -Size * PixelsPerInch / 72, rounded.
// Orientation turns the text counter-clockwise, in tenths of a degree. A Name that is not installed is drawn
// in DejaVu Sans.
class TFont : public TGraphicsObject {
public:
  static constexpr const char* DefaultName = "Tahoma";

  const std::string& Name() const noexcept { return FName; }
  void SetName(const std::string& Value);
  Integer Height() const noexcept { return FHeight; }
  void SetHeight(Integer Value);
  Integer Size() const;
  void SetSize(Integer Value);
  Integer PixelsPerInch() const noexcept { return FPixelsPerInch; }
  // Keeps Height; Size is read at the new resolution.
  void SetPixelsPerInch(Integer Value);
  TFontStyles Style() const noexcept { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor Value);
  Integer Orientation() const noexcept { return FOrientation; }
  void SetOrientation(Integer Value);

  // Copies name, height, style, colour and orientation. The pixels-per-inch value stays the target's; when the
  // two differ the point size is copied, so the height follows the target's resolution.
  void Assign(TPersistent* Source) override;

private:
  std::string FName = DefaultName;
  Integer FHeight = -11;
  Integer FPixelsPerInch = 96;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  Integer FOrientation = 0;
};
