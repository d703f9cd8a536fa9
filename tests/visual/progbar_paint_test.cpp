#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "suite/visual/KRD_ProgBar.h"
#include "tests/support/canvas_recorder.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::PixelAt;
using testsupport::PixelsOf;

constexpr TColor Track = 0x204060;
constexpr TColor Bar = 0x00C000;

// A 60 x 40 bar with margins of 4 (track (4, 4, 56, 36)), no frames and no text: only margin, track and bar.
void MakePlain(TProgBar& b) {
  b.SetBounds(0, 0, 60, 40);
  b.SetFrameStyleInner(fsNone);
  b.SetFrameStyleOuter(fsNone);
  b.SetTextVisible(false);
  b.SetColorBackGnd(Track);
  b.SetColorMin(Bar);
}

std::unique_ptr<TBitmap> Painted(TProgBar& b) {
  auto out = std::make_unique<TBitmap>();
  b.PaintTo(*out);
  return out;
}

TEST(ProgBarPaint, DefaultBarShowsTenPercentInBlueInsideRaisedAndLoweredRims) {
  TProgBar b(nullptr);
  b.SetTextVisible(false);
  const auto painted = Painted(b);
    const TBitmap& out = *painted;
  ASSERT_EQ(out.Width(), 300);
  ASSERT_EQ(out.Height(), 28);
  // Track (4, 4, 296, 24): 10 % is 29 pixels, x = 4..32; the inner rim covers x = 4, 5 and y = 4, 5.
  EXPECT_EQ(PixelAt(out, 32, 12), clBlue);
  EXPECT_EQ(PixelAt(out, 33, 12), clSilver);
  EXPECT_EQ(PixelAt(out, 2, 12), clSilver);  // margin
  // Inner rim, lowered: dark top-left, light bottom-right, grey outline.
  EXPECT_EQ(PixelAt(out, 5, 12), clBlack);
  EXPECT_EQ(PixelAt(out, 150, 23), clWhite);
  EXPECT_EQ(PixelAt(out, 4, 12), clGray);
  // Outer rim, raised: light top-left, dark bottom-right.
  EXPECT_EQ(PixelAt(out, 1, 12), clWhite);
  EXPECT_EQ(PixelAt(out, 150, 27), clBlack);
  EXPECT_EQ(PixelAt(out, 299, 12), clBlack);
  EXPECT_EQ(PixelAt(out, 0, 27), clSilver);  // corner pixels in the margin colour
  EXPECT_EQ(PixelAt(out, 299, 0), clSilver);
}

TEST(ProgBarPaint, FilledLengthForValuesAndDirections) {
  struct Case {
    TDirection direction;
    double value;
    TPoint lastBar;   // the bar's last pixel at its tip
    TPoint afterTip;  // the pixel just beyond it
    TColor after;
  };
  const Case cases[] = {
      {dirRightward, 50, {29, 20}, {30, 20}, Track},   // 26 of 52
      {dirLeftward, 50, {30, 20}, {29, 20}, Track},
      {dirUpward, 25, {30, 28}, {30, 27}, Track},      // 8 of 32
      {dirDownward, 25, {30, 11}, {30, 12}, Track},
      {dirRightward, 100, {55, 20}, {56, 20}, clSilver},  // fills the track exactly
      {dirUpward, 100, {30, 4}, {30, 3}, clSilver},
      {dirRightward, 150, {59, 20}, {59, 20}, Bar},       // beyond the track, cut at the edge
      {dirLeftward, 1e9, {0, 20}, {0, 20}, Bar},          // huge: drawn at once, cut at the edge
      {dirRightward, 0, {3, 20}, {4, 20}, Track},         // empty: the track starts bare
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " value " << c.value);
    TProgBar b(nullptr);
    MakePlain(b);
    b.SetDirection(c.direction);
    b.SetValue(c.value);
    const auto painted = Painted(b);
    const TBitmap& out = *painted;
    if (c.value > 0) {
      EXPECT_EQ(PixelAt(out, c.lastBar.X, c.lastBar.Y), Bar);
    }
    EXPECT_EQ(PixelAt(out, c.afterTip.X, c.afterTip.Y), c.after);
  }
}

TEST(ProgBarPaint, EqualMinAndMaxShowAnEmptyTrack) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetRange(30, 30);
  b.SetValue(30);
  EXPECT_TRUE(PixelsOf(*Painted(b), Bar).empty());
  b.SetValue(31);
  EXPECT_TRUE(PixelsOf(*Painted(b), Bar).empty());
}

TEST(ProgBarPaint, GradientLinesTakeTheEntryOfTheirMapMode) {
  struct Case {
    TColorMapping mode;
    TDirection direction;
    TPoint probe;
    Integer entry;
  };
  // Value 50 over a track of 52 pixels: a bar of 26; k counts from the bar's base.
  const Case cases[] = {
      {cgmStretch, dirRightward, {4, 20}, 0},      // base: ColorMin
      {cgmStretch, dirRightward, {29, 20}, 984},   // tip, k = 25
      {cgmCover, dirRightward, {29, 20}, 492},     // near the middle colour at half a track
      {cgmMove, dirRightward, {29, 20}, 1023},     // the tip is always ColorMax
      {cgmMove, dirRightward, {4, 20}, 531},
      {cgmStretch, dirLeftward, {55, 20}, 0},
      {cgmStretch, dirLeftward, {30, 20}, 984},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.direction));
    TProgBar b(nullptr);
    MakePlain(b);
    b.SetColorMin(clBlue);
    b.SetColorMax(clRed);
    b.SetShowColorGradient(true);
    b.SetColorMapMode(c.mode);
    b.SetDirection(c.direction);
    b.SetValue(50);
    EXPECT_EQ(PixelAt(*Painted(b), c.probe.X, c.probe.Y), b.GetBarColorElem(c.entry));
  }
  // Upward: line k is row bottom - k - 1; value 25 of 32 rows is 8.
  TProgBar up(nullptr);
  MakePlain(up);
  up.SetColorMax(clRed);
  up.SetShowColorGradient(true);
  up.SetColorMapMode(cgmMove);
  up.SetDirection(dirUpward);
  up.SetValue(25);
  EXPECT_EQ(PixelAt(*Painted(up), 30, 28), clRed);
}

TEST(ProgBarPaint, HugeGradientBarFillsTheControl) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetShowColorGradient(true);
  b.SetColorMapMode(cgmCover);
  b.SetValue(1e9);
  const auto painted = Painted(b);
    const TBitmap& out = *painted;
  EXPECT_EQ(PixelAt(out, 4, 20), b.ColorMin());
  EXPECT_EQ(PixelAt(out, 59, 20), b.GetBarColorElem(1023));
}

TEST(ProgBarPaint, GridLinesOnlyOverTheBar) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetMarginLeft(0);  // track 56, value 50: bar x = 0..27
  b.SetValue(50);
  b.SetColorGrid(clLime);
  b.SetGridDist(10);
  std::vector<Integer> columns;
  for (const TPoint& p : PixelsOf(*Painted(b), clLime))
    if (p.Y == 20) columns.push_back(p.X);
  EXPECT_EQ(columns, (std::vector<Integer>{0, 10, 20}));
  b.SetGridDist(1);
  EXPECT_TRUE(PixelsOf(*Painted(b), clLime).empty());
}

TEST(ProgBarPaint, FrameStylesDrawTheirLines) {
  struct Probe {
    Integer x, y;
    TColor color;
  };
  struct Case {
    TFrameStyle style;
    std::vector<Probe> probes;
  };
  // The outer frame on a 20 x 10 control (l 0, t 0, r 20, b 10), margin colour silver, no bar.
  const Case cases[] = {
      {fsNone, {{0, 0, clSilver}, {1, 1, clSilver}, {19, 9, clSilver}}},
      {fsSimple, {{0, 0, clGray}, {19, 9, clGray}, {1, 1, clSilver}}},
      {fsLowered, {{1, 1, clBlack}, {1, 7, clBlack}, {1, 8, clGray}, {10, 9, clWhite}, {19, 5, clWhite},
                   {0, 5, clGray}, {18, 1, clGray}, {0, 9, clSilver}, {19, 0, clSilver}}},
      {fsRaised, {{1, 1, clWhite}, {10, 9, clBlack}, {19, 5, clBlack}, {0, 5, clGray}, {0, 9, clSilver}}},
      {fsEmbossed, {{0, 0, clWhite}, {18, 8, clWhite}, {19, 9, clGray}, {1, 1, clGray}, {2, 2, clSilver}, {0, 9, clSilver},
                    {19, 0, clSilver}}},
      {fsEngraved, {{0, 0, clGray}, {1, 1, clWhite}, {19, 9, clWhite}, {0, 9, clSilver}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    TProgBar b(nullptr);
    b.SetBounds(0, 0, 20, 10);
    b.SetMarginLeft(5);
    b.SetMarginRight(5);
    b.SetMarginTop(5);
    b.SetMarginBottom(5);
    b.SetValue(0);
    b.SetTextVisible(false);
    b.SetFrameStyleInner(fsNone);
    b.SetFrameStyleOuter(c.style);
    const auto painted = Painted(b);
    const TBitmap& out = *painted;
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_EQ(PixelAt(out, p.x, p.y), p.color);
    }
  }
}

TEST(ProgBarPaint, SystemSchemeDrawsTheFramesInButtonColours) {
  TProgBar b(nullptr);
  b.SetTextVisible(false);
  b.SetColorScheme(csSystem);
  const auto out = Painted(b);
  EXPECT_EQ(PixelAt(*out, 0, 12), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(*out, 1, 12), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(PixelAt(*out, 150, 27), clBlack);  // the dark line stays black
  b.SetColorScheme(csBWG);
  EXPECT_EQ(PixelAt(*Painted(b), 0, 12), clGray);
}

TEST(ProgBarPaint, ValueTextIsCentredOnItsAnchorAndCanBeReplaced) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetValue(0);
  b.Font()->SetColor(clLime);
  b.SetTextPosX(30);
  b.SetTextPosY(20);
  std::string shown;
  b.OnShowValue = [&](TObject* Sender, std::string& Text) {
    EXPECT_EQ(Sender, &b);
    shown = Text;
    Text = "888";
  };
  b.SetTextVisible(true);
  EXPECT_EQ(shown, "0");
  const TRect ink = testsupport::InkBounds(*Painted(b), Track);
  ASSERT_GT(ink.Width(), 0);
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 30, 2);
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 20, 4);
  b.SetTextDecPlaces(2);
  EXPECT_EQ(shown, "0.00");
  b.SetTextVisible(false);
  EXPECT_TRUE(PixelsOf(*Painted(b), clLime).empty());
}

TEST(ProgBarPaint, BackgroundPictureFillsTheTrackAndABadFileIsIgnored) {
  testsupport::TempDir dir;
  TBitmap red(4, 4);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 4, 4));
  const std::string picture = dir.File("red.bmp");
  red.SaveToFile(picture);
  std::ofstream(dir.File("junk.bmp")) << "no bitmap";

  TProgBar b(nullptr);
  MakePlain(b);
  b.SetValue(0);
  b.SetBackGroundImg(picture);
  EXPECT_EQ(b.BackGroundImg(), picture);
  EXPECT_EQ(PixelAt(*Painted(b), 30, 20), clRed);
  EXPECT_NO_THROW(b.SetBackGroundImg(dir.File("junk.bmp")));
  EXPECT_NO_THROW(b.SetBackGroundImg(dir.File("missing.bmp")));
  EXPECT_EQ(b.BackGroundImg(), picture);
  EXPECT_EQ(PixelAt(*Painted(b), 30, 20), clRed);
  b.SetBackGroundImg("");
  EXPECT_EQ(b.BackGroundImg(), "");
  EXPECT_EQ(PixelAt(*Painted(b), 30, 20), Track);
}

// The paints that a recorder saw: each one starts by filling the whole control with the margin colour.
std::size_t Paints(const testsupport::TCanvasRecorder& Recorder, const TProgBar& B) {
  std::size_t n = 0;
  for (const auto& call : Recorder.Of(TCanvasOp::Rectangle))
    if (call.Args[0] == 0 && call.Args[1] == 0 && call.Args[2] == B.Width() && call.Args[3] == B.Height()) ++n;
  return n;
}

// A load of many small steps: the bar repaints once per pixel it grows, and what it shows at the end is the
// picture of the last value.
TEST(ProgBarPaint, ValueStepsRepaintOnlyWhenTheBarGrows) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetRange(0, 1000);
  b.SetValue(0);
  testsupport::TCanvasRecorder recorder(*b.Canvas());
  for (int v = 1; v <= 1000; ++v) b.SetValue(v);
  EXPECT_EQ(Paints(recorder, b), 52u);  // one per pixel of the track

  TBitmap shown;
  shown.SetSize(b.Width(), b.Height());
  shown.Canvas()->CopyRect(Rect(0, 0, b.Width(), b.Height()), b.Canvas(), Rect(0, 0, b.Width(), b.Height()));
  TProgBar fresh(nullptr);
  MakePlain(fresh);
  fresh.SetRange(0, 1000);
  fresh.SetValue(1000);
  EXPECT_EQ(testsupport::DifferingBounds(shown, *Painted(fresh), Rect(0, 0, 60, 40)), TRect());
}

// A value that keeps the bar's length still repaints when the text, or anything else of the picture, changed.
TEST(ProgBarPaint, SameLengthRepaintsForANewTextOrAStalePicture) {
  TProgBar b(nullptr);
  MakePlain(b);
  b.SetRange(0, 1000);
  b.SetTextVisible(true);
  b.SetValue(500);
  struct Step {
    const char* what;
    std::function<void()> write;
    std::size_t paints;
  };
  const Step steps[] = {
      {"same length and text", [&] { b.SetValue(500.2); }, 0},
      {"same length, new text", [&] { b.SetValue(500.6); }, 1},
      {"gradient entry changed", [&] { b.SetBarColorElem(0, clRed); b.SetValue(500.7); }, 1},
      {"resized", [&] { b.SetBounds(0, 0, 60, 41); b.SetValue(500.8); }, 1},
      {"text handler", [&] { b.OnShowValue = [](TObject*, std::string&) {}; b.SetValue(500.9); }, 1},
      {"text hidden, new text", [&] { b.SetTextVisible(false); b.SetValue(501.6); }, 1},  // the hiding paints
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    testsupport::TCanvasRecorder recorder(*b.Canvas());
    s.write();
    EXPECT_EQ(Paints(recorder, b), s.paints);
  }
}

}  // namespace
