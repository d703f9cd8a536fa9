// The pictures of a few hundred chart and contour-plot set-ups (every item kind, linear, logarithmic, reversed and
// date/time axes, shadows, labels, grids, layouts, crosshairs, black and white) compared with the pictures the
// code gave when the table below was made: one 64-bit hash (FNV-1a over the colour bytes) per set-up. A change of
// any pixel shows as the set-up's number; the failure message lists the block's part of the table as the code
// gives it now.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/visual/contour_support.h"
#include "tests/visual/dodari_support.h"

namespace {

// A small deterministic generator, so that each set-up is the same on every run and build.
class TSetupDice {
public:
  explicit TSetupDice(std::uint32_t Seed) : FState(Seed * 2654435761u + 12345u) {}
  std::uint32_t Next() {
    FState = FState * 1664525u + 1013904223u;
    return FState >> 8;
  }
  Integer Below(Integer n) { return static_cast<Integer>(Next() % static_cast<std::uint32_t>(n)); }
  double Between(double a, double b) { return a + (b - a) * (Next() % 10000) / 10000.0; }

private:
  std::uint32_t FState;
};

std::uint64_t PictureHash(const TBitmap& Bitmap) {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  add(static_cast<std::uint32_t>(Bitmap.Width()));
  add(static_cast<std::uint32_t>(Bitmap.Height()));
  for (Integer y = 0; y < Bitmap.Height(); ++y) {
    const Byte* row = Bitmap.ScanLine(y);
    for (Integer x = 0; x < Bitmap.Width(); ++x)
      add(std::uint32_t{row[4 * x]} | std::uint32_t{row[4 * x + 1]} << 8 | std::uint32_t{row[4 * x + 2]} << 16);
  }
  return h;
}

class TPixelChart : public TProbeChart {
public:
  TPixelChart() : TProbeChart(nullptr) {}
  void AddItem(const TrcChartItem& Item) {
    FDataContainer.resize(static_cast<std::size_t>(FNumChartItems));
    FDataContainer.push_back(Item);
    FNumChartItems = FNumAllocated = static_cast<Integer>(FDataContainer.size());
  }
  void SetGrid(GridStyleType Style, double Dx, double Dy, TColor Color) {
    RcGridStyle = Style;
    RcGridDx = Dx;
    RcGridDy = Dy;
    RcGridCol = Color;
  }
  void SetLooks(TColor Data, TColor Fill, Byte LineWidth, bool Transparent) {
    RcDataCol = Data;
    RcFillCol = Fill;
    RcLineWid = LineWidth;
    FTranspItems = Transparent;
  }
  void SetTextBackground(TTextBkg Style, TColor Color) {
    FTextBkStyle = Style;
    FTextBkColor = Color;
  }
  void AvoidDupMarks(Integer D) {
    FAvoidDupMarks = true;
    FDupMarksMinD = D;
  }
};

const TColor Palette[] = {clRed, clBlue, clLime, clYellow, clBlack, clFuchsia, clAqua, 0x336699, 0x808080};

TColor AnyColor(TSetupDice& d) { return Palette[d.Below(9)]; }

// Axis kinds: linear, logarithmic X, logarithmic Y, reversed X, reversed both, date/time labels on X, time
// labels on Y, logarithmic and reversed, no labels.
constexpr Integer AxisKinds = 9;

// A world value of the axis kind: positive on logarithmic axes.
double WorldValue(TSetupDice& d, bool Log) { return Log ? std::exp(d.Between(-1, 5.5)) : d.Between(-20, 120); }

void SetAxes(TPixelChart& c, Integer Kind, Integer Layer) {
  TScalePropsHoriz& x = *c.ScalePropsX(Layer);
  TScalePropsVert& y = *c.ScalePropsY(Layer);
  const bool logX = Kind == 1 || Kind == 7, logY = Kind == 2;
  if (Kind == 5) x.SetLabelType(ftDateTime);
  if (Kind == 6) y.SetLabelType(ftTime);
  if (Kind == 8) {
    x.SetLabelType(ftNoFigs);
    y.SetLabelType(ftNoFigs);
  }
  double xLo = logX ? 0.5 : 0, xHi = logX ? 200 : 100, yLo = logY ? 1 : -10, yHi = logY ? 1000 : 90;
  if (Kind == 5) xLo = 40000, xHi = 40003;
  if (Kind == 3 || Kind == 4 || Kind == 7) std::swap(xLo, xHi);
  if (Kind == 4) std::swap(yLo, yHi);
  c.SetRange(Layer, xLo, yLo, xHi, yHi);
  x.SetLogarithmic(logX);
  y.SetLogarithmic(logY);
}

TrcChartItem AnyItem(TSetupDice& d, TrcItem Kind, bool LogX, bool LogY) {
  TrcChartItem it;
  it.ItemKind = Kind;
  it.Layer = d.Below(4) == 0 ? 2 : 1;
  it.x = WorldValue(d, LogX);
  it.y = WorldValue(d, LogY);
  const bool pixels = Kind == tkMoveRelPix || Kind == tkLineRelPix || Kind == tkRectRelPix || Kind == tkTextOfs ||
                      Kind == tkLineOffs || Kind == tkMarkEBar || Kind == tkEllipse;
  it.x2 = pixels ? d.Between(-40, 40) : WorldValue(d, LogX);
  it.y2 = pixels ? d.Between(-40, 40) : WorldValue(d, LogY);
  it.Color = AnyColor(d);
  it.FillColor = AnyColor(d);
  it.ShadowColor = AnyColor(d);
  it.HiLightColor = AnyColor(d);
  it.PenStyle = static_cast<TPenStyle>(d.Below(5));
  it.LWid = 1 + d.Below(3);
  it.Transp = d.Below(3) == 0;
  it.FrameStyle = static_cast<TFrameStyle>(d.Below(6));
  it.Text = d.Below(2) == 0 ? "Ab" : "x=1.5";
  it.SizeOrAngle = d.Below(4) == 0 ? d.Below(360) : 2 + d.Below(12);
  it.DepthOrAngle = d.Below(4) == 0 ? d.Below(360) : d.Below(15);
  it.MarkOrAlign = static_cast<Byte>(d.Below(24));
  it.ItemClass = static_cast<Byte>(d.Below(3));
  return it;
}

// Chart set-up Index: its item kind runs through all kinds, its axis kind through all axis kinds, the rest comes
// from the dice.
std::uint64_t ChartPicture(Integer Index) {
  TSetupDice d(static_cast<std::uint32_t>(Index));
  TPixelChart c;
  c.SetBounds(0, 0, 200 + d.Below(3) * 60, 150 + d.Below(3) * 40);
  const Integer axes = Index / static_cast<Integer>(NumItemKinds - 1) % AxisKinds;
  if (d.Below(4) == 0) c.SetStdLayout(static_cast<TrcLayout>(d.Below(7)));
  if (d.Below(3) == 0) {
    c.SetMarginLeft(30 + d.Below(40));
    c.SetMarginBottom(20 + d.Below(30));
  }
  if (d.Below(2) == 0) {
    c.SetShadowWidth(d.Below(12));
    c.SetShadowStyle(d.Below(2) == 0 ? ssFlying : ssBox);
    c.SetShadowColor(AnyColor(d));
  }
  if (d.Below(3) == 0) c.SetCaption("Chart " + std::to_string(Index));
  c.SetCaptAnchorX(static_cast<TCaptionAnchorHoriz>(d.Below(5)));
  c.SetCaptAnchorY(static_cast<TCaptionAnchorVert>(d.Below(5)));
  c.SetCaptAlignment(static_cast<TAlignment>(d.Below(3)));
  if (d.Below(3) == 0) c.SetChartColor(0xF0F0E0);
  if (d.Below(4) == 0) c.SetChartFrameColor(clBlue);
  SetAxes(c, axes, 1);
  SetAxes(c, (axes + 3) % AxisKinds, 2);
  if (d.Below(3) == 0) c.ScalePropsX(2)->SetVisible(true);
  if (d.Below(3) == 0) c.ScalePropsY(2)->SetVisible(true);
  const bool logX = c.ScalePropsX(1)->Logarithmic(), logY = c.ScalePropsY(1)->Logarithmic();
  const Integer grid = d.Below(8);
  c.SetGrid(static_cast<GridStyleType>(grid), d.Below(2) == 0 ? 0 : 15, d.Below(2) == 0 ? 0 : 12, AnyColor(d));
  c.SetLooks(AnyColor(d), AnyColor(d), static_cast<Byte>(1 + d.Below(3)), d.Below(4) == 0);
  if (d.Below(4) == 0) c.SetTextBackground(tbSolid, AnyColor(d));
  if (d.Below(6) == 0) c.AvoidDupMarks(1 + d.Below(4));
  if (d.Below(8) == 0) c.SetClassVisib(2, false);
  if (d.Below(10) == 0) c.SetLayerVisib(2, false);

  const auto kind = static_cast<TrcItem>(1 + Index % static_cast<Integer>(NumItemKinds - 1));
  const Integer n = 2 + d.Below(6);
  for (Integer i = 0; i < n; ++i) c.AddItem(AnyItem(d, kind, logX, logY));
  for (Integer i = d.Below(4); i > 0; --i)
    c.AddItem(AnyItem(d, static_cast<TrcItem>(1 + d.Below(static_cast<Integer>(NumItemKinds) - 1)), logX, logY));

  for (Integer i = d.Below(4); i > 0; --i) {
    const Integer l = c.AddTextLabel(WorldValue(d, logX), WorldValue(d, logY), AnyColor(d), "Label", 0);
    TTextLabel& t = *c.TextLabels(l);
    t.SetMode(static_cast<TTxtLblMode>(1 + d.Below(4)));
    t.SetAttachToData(static_cast<TTxtLblAttachMode>(d.Below(4)));
    if (t.AttachToData() != tlamBoth) {
      t.SetPosX(d.Between(0, 150));
      t.SetPosY(d.Between(0, 100));
    }
    t.SetAlignment(static_cast<TAlignment>(d.Below(3)));
    t.SetVerticalAlignment(static_cast<TVerticalAlignment>(d.Below(3)));
    t.SetTransparent(d.Below(2) == 0);
  }
  if (d.Below(3) == 0) {
    TCrossHair& ch = *c.CrossHair();
    ch.SetMode(static_cast<TCrossHMode>(1 + d.Below(5)));
    ch.SetPosX(WorldValue(d, logX));
    ch.SetPosY(WorldValue(d, logY));
  }
  if (d.Below(5) == 0) {
    c.BackGroundImg()->SetAreaMode(static_cast<TBGAreaMode>(d.Below(11)));
    c.BackGroundImg()->SetAreaColor(AnyColor(d));
  }
  if (d.Below(6) == 0) c.FillTrace(3);
  const bool blackWhite = d.Below(8) == 0;
  if (blackWhite) c.SwitchToBlackWhite();
  c.StartPainting();
  TBitmap picture;
  if (d.Below(4) == 0) {
    c.CopyToBitmapDAOnly(&picture, blackWhite, true);
  } else {
    c.PaintTo(picture);
  }
  return PictureHash(picture);
}

// Contour set-up Index: the plot modes in turn, linear and logarithmic axes, masks, iso levels and sizes.
std::uint64_t ContourPicture(Integer Index) {
  TSetupDice d(static_cast<std::uint32_t>(1000 + Index));
  TProbePlot p(120 + d.Below(3) * 50, 100 + d.Below(3) * 40, d.Below(3) == 0);
  p.SetPlotMode(static_cast<TContourPlotMode>(Index % 4));
  const bool logX = Index / 4 % 3 == 1, logY = Index / 4 % 3 == 2;
  const double xLo = logX ? 0.1 : d.Between(-5, 0), xHi = logX ? 100 : d.Between(1, 8);
  const double yLo = logY ? 1 : d.Between(-4, 0), yHi = logY ? 50 : d.Between(1, 6);
  if (Index / 12 % 2 == 1)
    p.SetRange(xHi, yLo, xLo, yHi);
  else
    p.SetRange(xLo, yLo, xHi, yHi);
  p.ScaleX()->SetLogarithmic(logX);
  p.ScaleY()->SetLogarithmic(logY);
  p.SetNumPivotsX(3 + d.Below(40));
  p.SetNumPivotsY(3 + d.Below(30));
  p.SetIsoParams(d.Between(-1.5, -0.5), d.Between(0.5, 1.5), d.Between(0.05, 0.4));
  const double fx = d.Between(0.3, 1.5), fy = d.Between(0.3, 1.5);
  const Integer masked = d.Below(3);
  p.Z = [&](double x, double y, Integer px, Integer py, double& z, Byte& m) {
    z = std::sin(fx * x) * std::cos(fy * y);
    if (masked == 1 && (px + py) % 5 == 0) m = static_cast<Byte>(1 + (px % 3));
    if (masked == 2 && px % 4 == 0) m = 255;
  };
  if (d.Below(3) == 0) p.SetShadowWidth(d.Below(8));
  if (d.Below(3) == 0) p.SetTextLabel(1, (xLo + xHi) / 2, (yLo + yHi) / 2, clBlack, "Peak", 0);
  p.StartPainting();
  TBitmap picture;
  p.PaintTo(picture);
  return PictureHash(picture);
}

constexpr Integer ChartSetups = 342;
constexpr Integer ContourSetups = 72;

const std::uint64_t Expected[ChartSetups + ContourSetups] = {
    0x3475ab314ebfe54ull, 0x20970ba164958287ull, 0xee1bf0e3b556c12cull, 0x7e0003a7bd08cf08ull,
    0x6b1dc89ca28244f8ull, 0xe4190008f9dea4dull, 0x1cee61bf363a0012ull, 0xd9437cc1697a8533ull,
    0x35a6fd914d15bca7ull, 0xcbd438f4cc13c7fcull, 0x4ebbf1979ea4d6dcull, 0xc4866672716bb92dull,
    0xe4b4fceff513f5a9ull, 0x2eb258154ceb5474ull, 0xaaa291a44c2b9cc8ull, 0xc6a4e54fb5135543ull,
    0x9cc33c98b26a7ee2ull, 0x28fc0c7187674092ull, 0x4cc3a25c07e50be6ull, 0x4882b96aaef2f15eull,
    0x557659c0c2d72cf0ull, 0x4d971df263aef201ull, 0xc318aeb58c0d3e05ull, 0xd441673f456e77d5ull,
    0x240db8575f33079aull, 0x80a2b7a255586960ull, 0x6507ba2993ed9a2cull, 0x267bf76dde6e9a57ull,
    0x4e27ebf8003a86a1ull, 0xe4d24506f4e84534ull, 0x69b98eb6c2f8c200ull, 0xde5446d84b2dfaa8ull,
    0x1a1a12d7ef45f480ull, 0x6245671d32abeae0ull, 0xe93c4da8cff27163ull, 0x874dd55579a7fc95ull,
    0xeab46a32b9503904ull, 0x5f4b2376f389f4adull, 0xf2825a5d2fbb692bull, 0x18d45dcbc3204536ull,
    0xcf3881701f3141c9ull, 0x97ba74b7b4f0a8cfull, 0xe13cf1532b1f5fe7ull, 0xe15bdc0407c2b39full,
    0x628d43ae7a66d763ull, 0x6b64e4129c3712f0ull, 0x9079115c4b741380ull, 0xc86d4dfa34d661beull,
    0x9678a77511b768f8ull, 0x784c3d8bdc73555full, 0x9f36db73908755a8ull, 0xf2c387b73613d043ull,
    0x914307e7ca3feb2ull, 0xe5830674bd918d33ull, 0xc10f77da7b2365cdull, 0xfabcec031d5d0be9ull,
    0x957757545f0d5c47ull, 0x7f579bb9694072a5ull, 0x1384e96f56a08b56ull, 0x938dabcf0ac53903ull,
    0xaf024686580fa653ull, 0xeea90e24833a034aull, 0xf3bf75f6326e8be4ull, 0xf6d40ddca469642full,
    0x2030535556881aabull, 0xa2ff4921ed45dfd0ull, 0x1c95e749700b42a4ull, 0x2f3d8e9b7cd975eeull,
    0xfa77e38c5bf14bfbull, 0x67d4b92c17695514ull, 0x8b207e475b992349ull, 0x9b8996c4ddf02287ull,
    0xd0b4d8423aa77686ull, 0x12f809ed10a7e9afull, 0x2b2493c3b8cba144ull, 0x88842075bd69513bull,
    0x56fcc2f4a0d94d5dull, 0xe733f6f5a3b86ef8ull, 0x1b949b64f51da761ull, 0xb2fca2686a7e829eull,
    0x8f961c7cd6f26b2eull, 0x7efdf92e059354a0ull, 0xde279304be23a8efull, 0x18907532a6057d04ull,
    0x1e5225c0f641f8d6ull, 0x452617a2e3b79fd3ull, 0xbb4511a304fe5ea6ull, 0x92bc907b2eed227ull,
    0x3d6e280681561ed4ull, 0x15fefd6011b3a5aaull, 0xc6aebb082aab996aull, 0xcfc986c9061568cfull,
    0xef92e1633f65c258ull, 0xf4ab553b74f06f4dull, 0xe3f51a70cf9d756eull, 0x2ebd80ba5f4ce4beull,
    0x43705717cef30410ull, 0xdd2ab05cc2c6a920ull, 0x6e97342fca0b37d8ull, 0x5e0273e04c8946c6ull,
    0x30b433a6d00e9349ull, 0xa8b5d904d1f7fbabull, 0xf7f5d5bfb8f211caull, 0xce6605fa1196f146ull,
    0xafc767968b255f89ull, 0x1de7c1b98519f052ull, 0x6c175addbe116474ull, 0x9243dd6fe301dba2ull,
    0xe695711c1886a21ull, 0xfa77110088b4bd8ull, 0xdb581af0e7ce20ccull, 0x8cce8dc2e7bd2a55ull,
    0x21da45feaa04b2beull, 0x7b4a0ec240116069ull, 0xbe4222de3c31846bull, 0x36a319300b458b85ull,
    0x4dc8ada38d8ed8full, 0x1ff32c2e8c2f04dbull, 0x5625bd5e4fe4397bull, 0xfb600a4fad0f68caull,
    0x119ba0f706d5715ull, 0xf084b16c9674136dull, 0xe429419bb119c88dull, 0x4d0e55b93f92d839ull,
    0x5f3c09c0b715a18full, 0xf086cbd77b1e841eull, 0x468646d7ef0c96d3ull, 0x1e89871bc84c421cull,
    0x9fd05adc1e0f088bull, 0x872f69383bc8bf73ull, 0x398bb0599f683798ull, 0x31ac30e8ce452cd8ull,
    0x1507ab3f9b3bf446ull, 0xf411c303f0e9829aull, 0x502f8289966d14d9ull, 0x3a2dcb0f92498160ull,
    0x78a9e7b705dfb885ull, 0x667a0826b0bfc132ull, 0x604d71051e185f9dull, 0x648dfb10ae3b8dd6ull,
    0x6bfed7cd1ef29fa0ull, 0x2bc3af400ab44d2full, 0x9b74bca70a8ae9d3ull, 0xc399f169939d360ull,
    0x41ec1e2012774b68ull, 0xdb8a5f624f7edb9bull, 0x1b4cad55b1f1693cull, 0x14b6fad5b65dd163ull,
    0xe01afd0158b9c1f3ull, 0xc332948a990bc2d1ull, 0xbe635c3d2f2338d2ull, 0x9610aa3771b2abbaull,
    0x4abdf55313b540b8ull, 0x8e9e924dbf91e011ull, 0x8b22448213ced803ull, 0x15c873bcf5a7bdbfull,
    0xa59f29c83ae6f2d5ull, 0x7a99be3556fb0a77ull, 0x7b0691bbabeee188ull, 0xbe96c4fbbc0d7602ull,
    0x5841c5f1a2a30b8bull, 0x906d1a42503aacdcull, 0xb6125a790341f3aaull, 0x3606d94167fbc262ull,
    0xe56df46326f9f9deull, 0x87d55626a8c6072aull, 0x73927f5159f617acull, 0xbd65678d3b7ced0dull,
    0xbc95f5fbf0612a31ull, 0x771b320eda847ee6ull, 0xdda98dd604da191ull, 0x330ecae7da63aa44ull,
    0x6843f5a08b1e37b5ull, 0x1cb32cb8357d0082ull, 0x6c5af1a18c1461e0ull, 0x7fe72ef1a2c7cbf9ull,
    0x4b7a1453a4f7b2ddull, 0x876641f6a6cb765aull, 0x5120412f775e61bbull, 0x4674b52c976865bull,
    0x612f953b75e1f08aull, 0xe56cfb641de98a21ull, 0x152beb492b2ac00dull, 0x5521c5455d675907ull,
    0x5579ccc32fbd1d55ull, 0xf9507a7efd909813ull, 0x649f9133fb639fb4ull, 0x105b6227654d68ddull,
    0xcf75556be183bf9ull, 0x81777ba6324c3b2aull, 0xe40b8581c285e57ull, 0x5a53d45779d8cc4cull,
    0x483a29d07139bcb8ull, 0x7b5dd6e84c631af2ull, 0xaa7bd9d2403fc56dull, 0x84a9aa16c59d3037ull,
    0xb2e89277fccd6d3ull, 0x4fd447380c7f11dbull, 0xf48476671f62f65cull, 0xc107d55bab1c9532ull,
    0x1dc54eae243d1042ull, 0xdf92104a450e4bf1ull, 0x4b56ab58c7905119ull, 0x67bbb575221d5e71ull,
    0x2edc89149bc1bbb2ull, 0xa3ef01ab399db10ull, 0x473efe3bdaf8cef3ull, 0x7690b0f043d92fefull,
    0x16e827d4cd6b5559ull, 0x111a01ed736c6bdaull, 0x899c6f3771f22b33ull, 0xa4a2bf42ba612802ull,
    0xce42355674032e48ull, 0x9a926f445fbca128ull, 0x39476eaa4a61d670ull, 0x802c0d686b62cfaeull,
    0xd534d60b045f87d3ull, 0xf326226bf360e7efull, 0xf137220d11c21cc8ull, 0xc82574a14969ea9dull,
    0xd60f3b09332e29f6ull, 0x814e72fb3c6cb4full, 0xe4a87df121eddbeull, 0x5f1a02781db55caaull,
    0x811ae29a660d8a76ull, 0x89e3f11870ce91f2ull, 0x96062716871e57ebull, 0x551affa44686c5d8ull,
    0x1e746cad97a1a1deull, 0x2056d31b4f6d9a0ull, 0xdb0ffb8501cb7eeull, 0x47a20622ff2e4969ull,
    0x69a41b5378936340ull, 0x57daec74239405caull, 0x2fd9fe98f507e49cull, 0x13c68fe1d3cf9410ull,
    0x9be9061421cad6f7ull, 0xe25a0feef8cc0ed8ull, 0xa9e76f82bbc3f0c0ull, 0x849a3a2a8a62f319ull,
    0x42e9405809df68e4ull, 0xe31ef17cdcf41d1eull, 0xc24d9e3c58bea2d5ull, 0x6977386b7aaa6be6ull,
    0x1d89fe9e4635a64bull, 0xed41982e3421f057ull, 0x8e4a840a93b1fc20ull, 0x37e22f4af5fb1750ull,
    0xcf02d407d77f9359ull, 0x60cfecad1e5829daull, 0xb7a2cf807f2b436aull, 0xd9db873776afc220ull,
    0x59adb709c2a79a20ull, 0x27d1ec37f721aaf6ull, 0xa5be9236fb7c9ec1ull, 0x31559cd9f106093ull,
    0xa6c6332dd41d91d8ull, 0xe4dc6018566b6e18ull, 0xb1793d484cec12b9ull, 0x6dbd50f7cc5f31daull,
    0x6f3816b94dbbcb46ull, 0x394d878527078d83ull, 0x2e72fadbf0e5a2d4ull, 0xc1518cbf91773230ull,
    0xecbbdbce425423cdull, 0x3e9edd47d1d5fc45ull, 0x7a85222ca8d4a834ull, 0x1c8e095bf43f30aaull,
    0x9ae83b873e87af5cull, 0xc51e3a41d28e26beull, 0xdb2ff30787a68fceull, 0x4f8496ae784f4e65ull,
    0x7741b1fc969b746dull, 0x12245aee9d7b53aeull, 0x8b5b5c2fe713ec36ull, 0x17faf0b0e426b265ull,
    0x70e623a9b7254e72ull, 0xcc39346fd3e0e90ull, 0xcda1466dd80975ecull, 0xa943387e3474a623ull,
    0x4e05c15ed4aeb6d3ull, 0x5aa4ff0ebf9c32e0ull, 0x52b76457137cd149ull, 0xe17420dcc5cbcf72ull,
    0xa57856472e038900ull, 0x738acdb794454092ull, 0xa89663fd364ddc42ull, 0x11635b4f2bc637f2ull,
    0x7445a75b81c40580ull, 0xa5f48341352314baull, 0x69ee68c7bb41f4cdull, 0x662f740281f477ddull,
    0xa19eb1cf68856eeull, 0xecf517521d12b4f6ull, 0x2f46628714249a66ull, 0xf54a53076a2f4eb3ull,
    0x3a14e2909cd93fa8ull, 0x7270693cf8942c25ull, 0x7521291539339c11ull, 0x219ec2c0bb02f2daull,
    0xbe8d10042d579dcbull, 0x5113f64267d7c3f6ull, 0x3d745c1d120901ccull, 0x85e654e453634cbull,
    0x38cc6c809a9e0ffaull, 0xd21316de96b7b4ull, 0x7aa793a6fa13beb1ull, 0x524fcba44c5104aull,
    0x11e876e9d237544bull, 0x2c29ec1aaec82ca8ull, 0x24bbac5baefa1e82ull, 0xe321c762d4e53e07ull,
    0x2e89dcdc62f7d4b7ull, 0x4e0aebb304f1990bull, 0x570e71dd111d30a0ull, 0xa25e1b4f99ed85ebull,
    0x6851dddcbd7e9638ull, 0xca56baad3005feacull, 0xc22b1d6d6d88e2ceull, 0xf324be12c392b843ull,
    0xa5bb50d441fc4ee3ull, 0x869565aab82da2aeull, 0x4a354f01a4051cd5ull, 0x5b86055e4e0a8455ull,
    0xd5a5827a37296f75ull, 0xb3c2662307c76fb3ull, 0xf69cec7401f9e4ceull, 0xabc022571e91dfa7ull,
    0x4a0bacc106ddea08ull, 0xc36c118d1eab2bull, 0xd484a9290313202dull, 0x56ac0dbed8d66faaull,
    0x79d01982bf970076ull, 0xbb29337a5b3aa6c2ull, 0x51b9d7cb51cde918ull, 0x16e54d516ba7612ull,
    0xc31fae8106355916ull, 0x22da033dbf5c4fe9ull, 0xe77343d0688c1893ull, 0x6c679b77cb226ceeull,
    0xfd62caf7904e15cull, 0xcf6c2b43c0eb6ac1ull, 0xe0bf9126958f0702ull, 0x7d5da036b84bf546ull,
    0x27e8e38a8243e4bull, 0xba54ac81506cb873ull, 0x7522aab136f5a107ull, 0x93970384883a52b1ull,
    0xc11abe109508ca82ull, 0xc16d7144a9eaeffdull, 0x9baa4664ed6d4d6eull, 0x51dfe2a5280f33a5ull,
    0x768369da7516de5ull, 0x2a9a864b9d3d9a0ull, 0x294eee35129045fdull, 0xdf717242c647558bull,
    0x74ade43a1cb01513ull, 0x5f8f199f06619005ull, 0xb13cb97aec605c05ull, 0x366ad45e44146fb3ull,
    0x492405426fc62629ull, 0xbdc48a2f09acbe02ull, 0x81af63ad71a1dfedull, 0x4037924529946cc6ull,
    0xbae3a814169785d3ull, 0x9f821dedb385d731ull, 0x3f709f36b1c29927ull, 0x4596e5fa605d20f1ull,
    0x7255848c800106a4ull, 0xec8c4c4b97b1478full, 0x64f286907fa784b5ull, 0x34cf6ff543d2699cull,
    0x76b2ee25c2066f47ull, 0xa6fedc94fadf079full, 0x3776d61e08cdb86dull, 0x67791f82e88a2c26ull,
    0x175af8481b4e35eull, 0x34d7766ed6600b40ull, 0xa84fb36eaafd8aedull, 0x2052b1d4e86392ebull,
    0xe4f519abb71190dcull, 0xe92c4f5ff71b8e1cull, 0x64b7dfecb385ffc2ull, 0x7414c403b2cc0e77ull,
    0xcf33efd86dfdb203ull, 0x2b57cab90e26e87full, 0x47b576884810d4e9ull, 0x31b65411d9a445b5ull,
    0xf2fd25a038e01663ull, 0x43d7687d90a06e88ull, 0xc649ec4beedd24e8ull, 0x712108fd6e7f5378ull,
    0xe7fd52acac58eaefull, 0x251298e0eefbcf7full, 0xd876e05a3758320cull, 0xbb771524c40dfc59ull,
    0x6f22f55a8c2039ebull, 0xa6ce5462346b016cull, 0x33edea4a24f99739ull, 0x59c7b76960ad2d07ull,
    0xf4f10cbf3b0fc532ull, 0xd39412ef77b53741ull, 0x8d2bb100db39a24cull, 0x5a0c226bcd6536bdull,
    0x309e204ed3445d6bull, 0xa9802ae170f3d596ull, 0x50f64402dc9b9ecdull, 0x7af0c8aacbb246b3ull,
    0xf43fa9f28b11505bull, 0x3f5a7b8063a986c6ull, 0x5872a8f78b01434cull, 0x9039ab5cdcddbb47ull,
    0x7f2908d674f14e9dull, 0xd83b71e00c9232baull,
};

// The set-ups run in blocks (charts first, then contour plots), so that the test command runs the blocks side by
// side.
constexpr Integer SetupsPerBlock = 46;
constexpr Integer Blocks = (ChartSetups + ContourSetups) / SetupsPerBlock;
static_assert(Blocks * SetupsPerBlock == ChartSetups + ContourSetups);

class ChartPixels : public testing::TestWithParam<Integer> {};

TEST_P(ChartPixels, EverySetupPaintsTheRecordedPicture) {
  const Integer first = GetParam() * SetupsPerBlock;
  std::vector<std::uint64_t> got;
  for (Integer i = first; i < first + SetupsPerBlock; ++i)
    got.push_back(i < ChartSetups ? ChartPicture(i) : ContourPicture(i - ChartSetups));
  std::ostringstream table, list;
  for (std::size_t k = 0; k < got.size(); ++k) {
    table << "0x" << std::hex << got[k] << std::dec << "ull," << (k % 4 == 3 ? "\n" : " ");
    if (got[k] != Expected[static_cast<std::size_t>(first) + k]) list << first + static_cast<Integer>(k) << " ";
  }
  EXPECT_TRUE(list.str().empty()) << "set-ups with other pictures: " << list.str() << "\nthe table from set-up "
                                  << first << " as the code paints now:\n"
                                  << table.str();
  // The set-ups differ among themselves: a picture that ignored its set-up would show here.
  std::vector<std::uint64_t> sorted = got;
  std::sort(sorted.begin(), sorted.end());
  const auto distinct = std::unique(sorted.begin(), sorted.end()) - sorted.begin();
  EXPECT_GT(distinct, static_cast<std::ptrdiff_t>(got.size() * 9 / 10));
}

INSTANTIATE_TEST_SUITE_P(Blocks, ChartPixels, testing::Range(0, Blocks));

}  // namespace
