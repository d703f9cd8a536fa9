#include <string>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdcolors.h"
#include "suite/visual/KRD_ProgBar.h"

namespace {

TEST(ProgBarProps, DefaultsOfANewBar) {
  TProgBar b(nullptr);
  EXPECT_EQ(b.Width(), 300);
  EXPECT_EQ(b.Height(), 28);
  EXPECT_EQ(b.Value(), 10);
  EXPECT_EQ(b.Min(), 0);
  EXPECT_EQ(b.Max(), 100);
  EXPECT_EQ(b.Direction(), dirRightward);
  EXPECT_EQ(b.ColorMin(), clBlue);
  EXPECT_EQ(b.ColorMax(), clRed);
  EXPECT_EQ(b.GetBarColorElem(512), InterpolateColor(clBlue, clRed, 512 / 1023.0));
  EXPECT_EQ(b.ColorMargin(), clSilver);
  EXPECT_EQ(b.ColorBackGnd(), clSilver);
  EXPECT_EQ(b.FrameStyleOuter(), fsRaised);
  EXPECT_EQ(b.FrameStyleInner(), fsLowered);
  EXPECT_EQ(b.ColorMapMode(), cgmStretch);
  EXPECT_EQ(b.MarginLeft() + b.MarginRight() + b.MarginTop() + b.MarginBottom(), 16);
  EXPECT_EQ(b.TextPosX(), 14);
  EXPECT_EQ(b.TextPosY(), 14);
  EXPECT_EQ(b.TextAlignment(), taCenter);
  EXPECT_TRUE(b.TextVisible());
  EXPECT_FALSE(b.AutoInc());
  EXPECT_EQ(b.AutoIncStep(), 1);
  EXPECT_EQ(b.StartInterval(), 1500);
  EXPECT_EQ(b.RepeatInterval(), 700);
}

TEST(ProgBarProps, WritersClampOrIgnoreOutOfRangeValues) {
  TProgBar b(nullptr);
  b.SetTextDecPlaces(-3);
  EXPECT_EQ(b.TextDecPlaces(), -2);
  b.SetTextDecPlaces(11);
  EXPECT_EQ(b.TextDecPlaces(), 10);
  b.SetTextAngle(400);
  EXPECT_EQ(b.TextAngle(), 360);
  b.SetTextAngle(-5);
  EXPECT_EQ(b.TextAngle(), 0);
  b.SetTextPosX(1000);
  EXPECT_EQ(b.TextPosX(), 300);
  b.SetTextPosY(-1);
  EXPECT_EQ(b.TextPosY(), 0);
  b.SetAutoIncStep(2.5);
  b.SetAutoIncStep(0);
  EXPECT_EQ(b.AutoIncStep(), 2.5);
  b.SetRepeatInterval(5);
  EXPECT_EQ(b.RepeatInterval(), 10);
  b.SetStartInterval(-100);
  EXPECT_EQ(b.StartInterval(), 10);
  b.SetRange(100, 0);
  EXPECT_EQ(b.Min(), 0);
  EXPECT_EQ(b.Max(), 100);
  b.SetValue(-20);  // no clamping to the range
  EXPECT_EQ(b.Value(), -20);
  EXPECT_THROW(b.GetBarColorElem(1024), ERangeError);
  EXPECT_THROW(b.SetBarColorElem(-1, clRed), ERangeError);
}

TEST(ProgBarProps, ColorEndsBlendTheGradientWithRawSystemColourBytes) {
  TProgBar b(nullptr);
  b.SetBarColorElem(500, clLime);  // a single entry: kept until an end is set
  EXPECT_EQ(b.GetBarColorElem(500), clLime);
  b.SetColorMin(clBtnFace);
  EXPECT_EQ(b.ColorMin(), clBtnFace);  // entry 0 keeps the system colour
  EXPECT_EQ(b.GetBarColorElem(1), 0x00000F);
  EXPECT_EQ(b.GetBarColorElem(500), InterpolateColor(clBtnFace, clRed, 500 / 1023.0));
  EXPECT_EQ(b.GetBarColorElem(1023), clRed);
}

TEST(ProgBarProps, WritersRepaintAsTheyShould) {
  TProgBar b(nullptr);
  int paints = 0;
  b.OnShowValue = [&](TObject*, std::string&) { ++paints; };
  struct Step {
    const char* what;
    std::function<void()> write;
    int paints;
  };
  const Step steps[] = {
      {"same value", [&] { b.SetValue(10); }, 0},
      {"new value", [&] { b.SetValue(11); }, 1},
      {"same max", [&] { b.SetMax(100); }, 0},
      {"same grid", [&] { b.SetGridDist(0); }, 0},
      {"same colour end", [&] { b.SetColorMax(clRed); }, 1},
      {"same text visibility", [&] { b.SetTextVisible(true); }, 1},
      {"range", [&] { b.SetRange(0, 100); }, 1},
      {"single gradient entry", [&] { b.SetBarColorElem(3, clLime); }, 0},
      {"step", [&] { b.SetAutoIncStep(3); }, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    paints = 0;
    s.write();
    EXPECT_EQ(paints, s.paints);
  }
  b.Hide();
  paints = 0;
  b.SetValue(12);
  EXPECT_EQ(paints, 0);  // a hidden bar does not paint
}

TEST(ProgBarProps, AssignCopiesThePictureSettingsButNotTheStepping) {
  TProgBar source(nullptr);
  source.SetValue(42);
  source.SetRange(-5, 50);
  source.SetDirection(dirUpward);
  source.SetColorMin(clLime);
  source.SetBarColorElem(700, clAqua);
  source.SetColorScheme(csSystem);
  source.SetMarginTop(9);
  source.SetTextDecPlaces(3);
  source.SetFrameStyleOuter(fsEngraved);
  source.SetAutoIncStep(7);
  source.SetStartInterval(50);
  int shown = 0;
  source.OnShowValue = [&](TObject*, std::string&) { ++shown; };
  source.SetOnAutoInc([](TObject*) {});

  TProgBar dest(nullptr);
  shown = 0;
  dest.Assign(&source);
  EXPECT_EQ(dest.Value(), 42);
  EXPECT_EQ(dest.Min(), -5);
  EXPECT_EQ(dest.Max(), 50);
  EXPECT_EQ(dest.Direction(), dirUpward);
  EXPECT_EQ(dest.ColorMin(), clLime);
  EXPECT_EQ(dest.GetBarColorElem(700), clAqua);
  EXPECT_EQ(dest.ColorScheme(), csSystem);
  EXPECT_EQ(dest.MarginTop(), 9);
  EXPECT_EQ(dest.TextDecPlaces(), 3);
  EXPECT_EQ(dest.FrameStyleOuter(), fsEngraved);
  EXPECT_EQ(shown, 1);  // the handler came along, and the copy repainted
  EXPECT_EQ(dest.AutoIncStep(), 1);
  EXPECT_EQ(dest.StartInterval(), 1500);
  EXPECT_FALSE(dest.OnAutoInc());

  TBitmap notABar;
  EXPECT_THROW(dest.Assign(&notABar), EConvertError);
}

}  // namespace
