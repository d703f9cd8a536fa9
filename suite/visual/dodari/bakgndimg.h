#pragma once
// TBakGndImg: the background of a chart's data area, an image file or a coloured area given in world
// coordinates of the chart's active layer. Every writer stores its value and fires OnChange (Sender = the
// settings), also when the value is unchanged.

#include <string>

#include "platform/graphics/color.h"
#include "platform/runtime/classes.h"
#include "suite/foundation/krdbase/enums.h"

enum TBGAreaMode : std::uint8_t {
  bamNone, bamLeft, bamRight, bamTop, bamBottom, bamVStripe, bamHStripe, bamRect, bamRectInv, bamVStripeInv,
  bamHStripeInv
};

class TBakGndImg : public TPersistent {
public:
  // The owner is not kept.
  explicit TBakGndImg(TObject* Owner);

  void Changed();

  // File name of the background image, empty for none. Without IncludePath only the part after the last "/" is
  // stored.
  const std::string& Name() const noexcept { return FName; }
  void SetName(const std::string& Value);
  // Switching it off also strips the directory from the stored Name.
  bool IncludePath() const noexcept { return FIncldPath; }
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const noexcept { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const noexcept { return FBGAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  TColor AreaColor() const noexcept { return FBGAreaColor; }
  void SetAreaColor(TColor Value);
  double AreaLeft() const noexcept { return FBGAreaLeft; }
  void SetAreaLeft(double Value);
  double AreaRight() const noexcept { return FBGAreaRight; }
  void SetAreaRight(double Value);
  double AreaTop() const noexcept { return FBGAreaTop; }
  void SetAreaTop(double Value);
  double AreaBottom() const noexcept { return FBGAreaBottom; }
  void SetAreaBottom(double Value);

  TNotifyEvent OnChange;

  // From other background settings: every field and the OnChange binding.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  template <class T>
  void Store(T& Field, T Value);

  std::string FName;
  bool FIncldPath = false;
  TBkgFill FFillMode = bfStretch;
  TBGAreaMode FBGAreaMode = bamNone;
  TColor FBGAreaColor = 0xDDDDDD;
  double FBGAreaLeft = -1;
  double FBGAreaRight = 1;
  double FBGAreaTop = 1;
  double FBGAreaBottom = -1;
};
