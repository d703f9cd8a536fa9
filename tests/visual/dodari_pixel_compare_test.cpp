// The pictures of a few hundred chart and contour-plot set-ups (every item kind, linear, logarithmic, reversed and
// date/time axes, isometric ranges, shadows, labels, grids, layouts, crosshairs, black and white) compared with the pictures the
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
  if (d.Below(6) == 0) c.SetIsometric(true);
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
    0xedaeb61bad39ad6ull, 0x567ca57acc3755ceull, 0xd735adc2d8db2fa0ull, 0xfec9d93f7c27335ull,
    0x69f252138b84c3b5ull, 0x2e2dc3be0aeaa090ull, 0xb63e4049bb85ffc8ull, 0xc40ba12b56866625ull,
    0x60e3bf31c31dee6full, 0x345b0d74f7c01fcbull, 0xdefb4954f4daef02ull, 0xb05ff83b01b33be2ull,
    0x5ca022814b5fffb0ull, 0x9aa378a26f52c171ull, 0x3b42dddf0504994eull, 0xc6a4e54fb5135543ull,
    0x139b6b103f72074dull, 0x11cc7b1dad6aa712ull, 0x3bc44cb4f5c54765ull, 0x79383af6d38c9f5bull,
    0xd5196db6401f7314ull, 0x6556d2ad909c8404ull, 0xba6fbaad9389a351ull, 0x14f1abc6b5168aaaull,
    0x3aef5a5d12e843ebull, 0x49b60ac8c9e41ed2ull, 0x3800e4fae63c223cull, 0xa65135264e3bd417ull,
    0xf0e1ee88174b8e21ull, 0xc704d73ea49b0acull, 0xe180f220a9fd6758ull, 0xa41afc4c35cd4cdcull,
    0x2cf2a79e8ef12c31ull, 0x544db0eea6ccf84full, 0x4a7b6bcd4cf18b3ull, 0xecfc9bf48b0d9cfcull,
    0x3c51c77bd7bf55c9ull, 0xfc1a3655ffcecd99ull, 0x8bb0732616c808b4ull, 0x3ee0f34327fb1783ull,
    0xaf39f0632a28579ull, 0xde3c7e467ff187cfull, 0x4d1f1d9183774361ull, 0xd3db6a71e47690ccull,
    0x6929360f97509ca4ull, 0xbd44303e3cc3b600ull, 0xef1b858c83e3011aull, 0x343daeb06ed41cf8ull,
    0xcc5f4bdb7e75bf48ull, 0xe924688dc9a5e219ull, 0xa7845678ca2709ull, 0xf08201a1a2f34413ull,
    0xc69bdd641b0f3e8full, 0xe6bc54c0bc0d0c6aull, 0xd810be6283dc353cull, 0xac735a67f35e54beull,
    0xc5cffc2bf5ced15dull, 0x7090f91e81fcd953ull, 0xc3568ea186e3a09bull, 0xc2395736ab53bba1ull,
    0x868f562589828297ull, 0x8adddb50dcc98411ull, 0x9116950f23ec8b3bull, 0x388d219880b32cfeull,
    0x8d9de2d8f2454059ull, 0x653796a2aab56dfdull, 0x3ef280b5b2c50ebbull, 0x6dc21569903eefe2ull,
    0x9bb02dd70648d9b8ull, 0x3873ef90c833f901ull, 0xd18a03054ab36dacull, 0xe9f4063a24fabe91ull,
    0x56324df2a144b48eull, 0x45eaa2b797c65a27ull, 0xaded346619d83447ull, 0x3f1e63523234708ull,
    0x2b31ae9ac53ae301ull, 0xf267bc921171c616ull, 0xf082057645132e00ull, 0xe314486b7a684009ull,
    0x275ccde19cfec656ull, 0xdf0fc8edea05b769ull, 0x19fd29e47b528b67ull, 0x330c9e337953ba88ull,
    0x36ebebd1958eee50ull, 0x9fecfe7fd25d819aull, 0xc9fcc755d954432bull, 0xe08ec06fb936629eull,
    0x64e30a1cd03f5870ull, 0x72867c6f922dca0cull, 0x729985238fa43da7ull, 0xd31ef1d9f2209ce6ull,
    0xf227cc197d0ac48ull, 0x87383723e4a50a1eull, 0xe2ea11ae19e4e692ull, 0x76505b640cb37fa2ull,
    0x7d2b37191539825cull, 0xce75beb1586a30bcull, 0x9af6756fb9549a01ull, 0x476ef4b8f372c580ull,
    0xcd00a56a35f096d5ull, 0x493bc6c16258ffbcull, 0x3ac3979322cf48a1ull, 0x7a6671007c78ef35ull,
    0x1b22302f8eb85a08ull, 0x437b07a787b712acull, 0xc079dd25c163fb78ull, 0x1b29bb84a41613d5ull,
    0xe695711c1886a21ull, 0x9950ba9128c3cfd5ull, 0xf4abb152875415ccull, 0xa81f7fc1e5e70af3ull,
    0x8d5abf59c431f33eull, 0x8d991a26c36a54beull, 0xf82c57372145ad1bull, 0x7cec1eed7f47056aull,
    0x4dc8ada38d8ed8full, 0xd6cd33f0dfc7a8e1ull, 0xc326ca7e7ce703d4ull, 0x16bcb5854b5bd245ull,
    0x7c135c7ebd95df9ull, 0x1ea3b2ca211316bdull, 0x498c6af24bc6ae30ull, 0xd17c5f9a07e5acf1ull,
    0x5f3c09c0b715a18full, 0x472b54bb2961ca9bull, 0x421265d8c973a40dull, 0xb3f45173af8c4f9eull,
    0xd2c788553b613e4bull, 0x18cc839f588bf59full, 0xb8984ce391a5b8deull, 0x1e4649f6f1e0ffa0ull,
    0x19574c50f17f32dbull, 0xaf1e362a1448c11ull, 0x4e2618997159fce5ull, 0x8b752884d52f229eull,
    0x9f15ad6a4b2c7dceull, 0x780ce7402d1ac63bull, 0xa2f9cf5af4e4688dull, 0x60328d1554e1f209ull,
    0x6bfed7cd1ef29fa0ull, 0x15aa3854f7e16630ull, 0x27d5cbc8cd349789ull, 0xbee808f9bbf84fcull,
    0x18688219acb93f08ull, 0x3d15d503cb4ac9dbull, 0x4d4e419c4c811153ull, 0x829d9e636d8abbc8ull,
    0x1b528a9b976c3372ull, 0x6c24eefdf65127c8ull, 0x96a04ad24928b85cull, 0xb1d76796d2f70127ull,
    0xd2e7b56767aa819aull, 0x30ff176b45543265ull, 0xb61024bca2c087b4ull, 0x2ffa0c35e47bbf1ull,
    0xddebe90c2bda6ee3ull, 0xe5a23e1ea177536full, 0x9b34ca13273edde3ull, 0x43e24ac2db6663b5ull,
    0xa51d8bf7f2fe74c1ull, 0x4d9b8aac307c2d4cull, 0x47336d53107e2ce2ull, 0xc7eaef23cd7f964ull,
    0x7afa97731f27cee4ull, 0xaae0596e81caf13full, 0xe8b8796cf8bc052cull, 0xdfe756203abb402aull,
    0xf7b953de48f20602ull, 0x5e6a9246690366cfull, 0x5333960df8f5233dull, 0xedfc652c7fa200c4ull,
    0x44c4c40a94bb2f8eull, 0xf3a3b28569b318d8ull, 0x117b3bb4519c455aull, 0x195c0fb7cf8d02caull,
    0x3cdd1ead4bc90a51ull, 0xae028b109e3c2dc4ull, 0x8da5ecf8ec1f9295ull, 0x74d6b51cf3396599ull,
    0x5c6b6081c71f6da9ull, 0xabe38c8e96d2be47ull, 0x37e526d981f9893cull, 0xac1eb5895cdde1b3ull,
    0x9232752b9b8c0e0full, 0xbe3eb2c704d3d928ull, 0xd35e6f1b452276bull, 0x4e8c809a3156343dull,
    0xafa4224c0d9a3821ull, 0xb8d97ba2fd191f3eull, 0x6052b8e503447732ull, 0x49515f2b61acebe2ull,
    0xa189a6c5fd12106full, 0xc8cc3c1832d70b18ull, 0x97c22a05680f90ull, 0xeb18745f9b4ff7fbull,
    0xfe54072e99f4badull, 0xe81c9964fc33e231ull, 0x8e629457e655dcf6ull, 0xedbc9001e5d3f737ull,
    0x556b8b037560eca3ull, 0x4bf754ddd8815107ull, 0xc241e386bb9478f4ull, 0xb6f5d88dad255212ull,
    0x5bbdb3b9dad7b77eull, 0x57066a8559642b3aull, 0xd5323eafd14ed2eaull, 0x30387fb1abd22898ull,
    0xd2bb4b3e637b5185ull, 0x22f1b0331be446daull, 0xd3823d4be45e8f45ull, 0xe168e50d960d464ull,
    0xa11d57b3c1e7f309ull, 0x398a4cb6e2927505ull, 0x90c5a9ab4bc42ab1ull, 0x802c0d686b62cfaeull,
    0x56d9f1d197c5138bull, 0x605e1cd90656bc04ull, 0x8ad1b9d7eccf412full, 0x804029aa4daf15a9ull,
    0x818b2c43cb367c0cull, 0x6d510cdb728477acull, 0x8042636d890f1d2cull, 0xf6513d2740458c04ull,
    0xf5c5e0baacdc177dull, 0x7ce3ea339ace1f45ull, 0x9c1d8d96f472fdadull, 0x64582dbd31ccae41ull,
    0xb796a64030b6460dull, 0x4321c878327745deull, 0x6ca282f34c1dfd6dull, 0x85761e72faacc5a3ull,
    0xdb878e582624956eull, 0x57daec74239405caull, 0xcddd7e814a244c76ull, 0xace5f75179ca0fdeull,
    0xac3a780b2a381469ull, 0x8aeb64092c2baf30ull, 0x50c17dc2ca23739dull, 0x1e19733c340ac590ull,
    0x8e351acd57518041ull, 0xe31ef17cdcf41d1eull, 0xda035360001cfc8eull, 0x2cc9053ae4d940bbull,
    0xdbfda2bfb491811bull, 0x1fb34368b4d7cb2cull, 0x730e9424bc173494ull, 0xc81d3d1e4a091c7aull,
    0xb818c5774d68b1ceull, 0x60cfecad1e5829daull, 0xc5dee567b23a26a9ull, 0x3b0a06070fbb831aull,
    0x19767ee0d2331e27ull, 0xeaf0a74312ae8ecbull, 0x3ffb82ab96eac83full, 0xd28ad6d9de95f3a2ull,
    0x66cb094c0bc863c6ull, 0x3ff1916e3a8fd268ull, 0xb5a875ed750fe8d3ull, 0x7687bf148e4a5b0eull,
    0xdba30c8e651ae624ull, 0x99df8101fb42fc5cull, 0x424432122de1059eull, 0xe40c4e4f2d2cd47bull,
    0x85d5fa47f294bfb5ull, 0x94419c61392be931ull, 0x95d20cdc02bd09a0ull, 0x7e049ab9e2b8323ull,
    0xaf0bfdeedc204a24ull, 0xae6099c8045f038ull, 0xd77d79ef635a1ebeull, 0x23fabc8e39332d19ull,
    0x5015078f64d9f20cull, 0xbefe96248209d938ull, 0xd661fafdf1335ac9ull, 0xc32bf628ade674d3ull,
    0x18e48aa051e46441ull, 0x9b673f28708f4e3eull, 0xdbe738e9e0c366d7ull, 0x8c26bb9291d1fda5ull,
    0xcecc7f8ed2dbff6full, 0x5aa4ff0ebf9c32e0ull, 0xae9229ecca56ea2bull, 0x6bb5acfa222db0bdull,
    0xcd28851629fb36dbull, 0xe70821069016f3bfull, 0x39331cce4ea262c5ull, 0x17c1e8cd74eac53ull,
    0x17d6ece895c48d9full, 0xaaa5b9b4f7052abbull, 0xa94875008e71da14ull, 0x2b3ee22984fc2d93ull,
    0x139feaa0b9b51e81ull, 0x75a6b8f1ca5d7bd1ull, 0x20006b2ceb5d9569ull, 0xf5023f7749ac787full,
    0xfccdf1ede8ea59a7ull, 0xeca7403e794cdf70ull, 0xebe03b36e850483bull, 0x22a61d194c76d38ull,
    0x285faf29235cb70cull, 0x7a3e835140fd3928ull, 0xc7b521afe4467ba4ull, 0xff31a9e8cbd172d0ull,
    0x9aa1e12ba3fa6f6dull, 0xc01d0b17580a01f6ull, 0xe62c1d3f25a7f4b8ull, 0xfacae39812343a7cull,
    0xf8a55071cd784596ull, 0x1c049f974c2364b9ull, 0x324e4a2523863a2eull, 0x8f2911b5760acdb5ull,
    0xcb8613cfc29d6e57ull, 0x4f91d010bdde3e4full, 0xf936f033babb3268ull, 0xbb38510b601dc363ull,
    0x8510b5571f20148cull, 0x71020ad46f865299ull, 0x61db47c772877c5eull, 0x4df5e77bcd1a119dull,
    0x9423998899fc1de4ull, 0x91a424d274f728b2ull, 0x6f0897abc0ef9740ull, 0x9275d5ca0e2816c1ull,
    0x57f3623288483823ull, 0x441c93fdf70d4780ull, 0xa7ee519fca3bf6a9ull, 0xb8caf9e3bddeed24ull,
    0xea963f8efa97b302ull, 0x138308f26942734cull, 0x49ea71e35fb0c524ull, 0xcb5051b0b0467215ull,
    0xba2d77963d26154bull, 0xa040d7d2c3e5db24ull, 0xebc42904e0db6adcull, 0x815c8721c307ea57ull,
    0x784d03425cf2102dull, 0xb748aa72c99db2b9ull, 0x9608c37a9ed80d41ull, 0x3f053a2aded9bb47ull,
    0x108d3e333951922cull, 0x4416ba3b7e01d404ull, 0xe0bf9126958f0702ull, 0x7d5da036b84bf546ull,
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
