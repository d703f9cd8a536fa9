#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "module/Lingvar2000.h"
#include "module/mainform/frmimporthyperion.h"

#include "platform/graphics/canvas.h"
#include "platform/gui/application.h"
#include "platform/gui/place_control.h"
#include "platform/runtime/utf8.h"
#include "suite/foundation/KRD_filesys.h"

namespace {

constexpr Integer MainClientW = 618, MainClientH = 531;
constexpr Integer ToolbarH = 37;
constexpr Integer MainValueLeft = 176;  // left edge of the values beside their labels
constexpr Integer MainValueGap = 8;     // the least room between a label's text and its value
constexpr Integer PreviewLeft = 285;  // left edge of the layer selector and the preview, right of the layouts
constexpr Integer MainRightGap = 8;   // between the values and the window's right edge
// Length of the data file's path as its label shows it: longer paths lose directory names behind the first one.
constexpr Integer DataFileLabelLength = 56;

using detail::PlaceControl;

// Stands for the end of a file name that the data file's label has no room for.
constexpr std::string_view NameCut = "...";

// Text (a path shortened down to its file name, wider than Room pixels) whose name's end gives way to NameCut: as
// much of the name as fits Room with NameCut behind it, cut between two characters, never inside one. Where the
// directory part leaves no room for the name's first character, the name stands alone, whole where it fits.
std::string CutNameToRoom(const TCanvas& Measure, std::string_view Text, Integer Room) {
  const std::size_t nameStart = detail::FileNameStart(Text);
  const std::string_view name = Text.substr(nameStart);
  const auto longestFitting = [&](std::string_view Head) -> std::string {
    // From the longest cut down: a text that is one character shorter is never wider.
    for (std::size_t n = name.empty() ? 0 : detail::Utf8CutPoint(name, name.size() - 1); n > 0;
         n = detail::Utf8CutPoint(name, n - 1)) {
      std::string candidate = std::string(Head) + std::string(name.substr(0, n)) + std::string(NameCut);
      if (Measure.TextWidth(candidate) <= Room) return candidate;
    }
    return {};
  };
  std::string text = longestFitting(Text.substr(0, nameStart));
  if (text.empty() && nameStart > 0)
    text = Measure.TextWidth(name) <= Room ? std::string(name) : longestFitting({});
  return text.empty() ? std::string(NameCut) : text;
}

// The help button's glyph: a white question mark in a blue disc, on the transparent-corner colour.
void DrawHelpGlyph(TBitmap& B) {
  B.SetSize(16, 16);
  TCanvas& c = *B.Canvas();
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(Rect(0, 0, 16, 16));
  c.Brush()->SetColor(static_cast<TColor>(0x00C06020));
  c.Pen()->SetColor(static_cast<TColor>(0x00C06020));
  c.Ellipse(0, 0, 16, 16);
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetName("Tahoma");
  c.Font()->SetHeight(-12);
  c.Font()->SetStyle(TFontStyles{fsBold});
  c.Font()->SetColor(clWhite);
  c.TextOut(5, 1, "?");
}

}  // namespace

TFrmImportHyperion::TFrmImportHyperion(TComponent* AOwner) : TForm(AOwner) {
  SetName("FrmImportHyperion");
  SetCaption("Import: Hyperion 3000 (JCAMP/DX)");
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  Font()->SetName("Tahoma");
  Font()->SetHeight(-13);
  SetBounds(0, 0, MainClientW, MainClientH);
  CreateControls();
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

TFrmImportHyperion::~TFrmImportHyperion() {
  // The handler needs this class's members, which are gone once the base class's destructor runs.
  if (OnDestroy) {
    const TNotifyEvent handler = std::move(OnDestroy);
    OnDestroy = nullptr;
    detail::RunGuarded(this, [&] { handler(this); });
  }
}

void TFrmImportHyperion::CreateControls() {
  Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 0, 0, MainClientW, ToolbarH);
  Panel1->SetAlign(alTop);
  SButLoadRawData = PlaceControl<TSpeedButton>(this, Panel1, "SButLoadRawData", 4, 4, 200, 29);
  SButLoadRawData->SetFlat(true);
  SButLoadRawData->SetCaption("LV_Select JCAMP/DX File");
  SButLoadRawData->SetHint("LV_load data files (proprietary text format)");
  SButLoadRawData->SetShowHint(true);
  SButLoadRawData->OnClick = [this](TObject* Sender) { SButLoadRawDataClick(Sender); };
  SButImportData =
      PlaceControl<TSpeedButton>(this, Panel1, "SButImportData", MainClientW - 4 - 29 - 4 - 160, 4, 160, 29);
  SButImportData->SetFlat(true);
  SButImportData->SetAnchors(TAnchors{akTop, akRight});
  SButImportData->SetCaption("LV_Import Data");
  SButImportData->SetHint("LV_Import Data");
  SButImportData->SetShowHint(true);
  SButImportData->SetEnabled(false);
  SButImportData->OnClick = [this](TObject* Sender) { SButImportDataClick(Sender); };
  SBHelp = PlaceControl<TSpeedButton>(this, Panel1, "SBHelp", MainClientW - 4 - 29, 4, 29, 29);
  SBHelp->SetFlat(true);
  SBHelp->SetAnchors(TAnchors{akTop, akRight});
  SBHelp->SetHint("LV_help");
  SBHelp->SetShowHint(true);
  DrawHelpGlyph(*SBHelp->Glyph());
  SBHelp->OnClick = [this](TObject* Sender) { SBHelpClick(Sender); };

  Panel2 = PlaceControl<TPanel>(this, this, "Panel2", 0, ToolbarH, MainClientW, MainClientH - ToolbarH);
  Panel2->SetAlign(alClient);
  Label3 = PlaceControl<TLabel>(this, Panel2, "Label3", 8, 10, 164, 16);
  Label3->SetCaption("LV_Data File:");
  constexpr Integer ValueW = MainClientW - MainRightGap - MainValueLeft;
  LblDataFile = PlaceControl<TLabel>(this, Panel2, "LblDataFile", MainValueLeft, 10, ValueW, 16);
  LblDataFile->Font()->SetStyle(TFontStyles{fsBold});
  LblDataFile->SetCaption("-");
  Label2 = PlaceControl<TLabel>(this, Panel2, "Label2", 8, 32, 164, 16);
  Label2->SetCaption("LV_Size of Data Matrix:");
  LblNMess = PlaceControl<TLabel>(this, Panel2, "LblNMess", MainValueLeft, 32, ValueW, 16);
  LblNMess->Font()->SetStyle(TFontStyles{fsBold});
  LblNMess->SetCaption("-");
  Label4 = PlaceControl<TLabel>(this, Panel2, "Label4", 8, 57, 164, 16);
  Label4->SetCaption("LV_Name of Sample:");
  EdSampleName = PlaceControl<TEdit>(this, Panel2, "EdSampleName", MainValueLeft, 54, ValueW, 22);
  Label1 = PlaceControl<TLabel>(this, Panel2, "Label1", 8, 84, 164, 16);
  Label1->SetCaption("LV_Description:");
  MMDescription = PlaceControl<TMemo>(this, Panel2, "MMDescription", 8, 102, MainClientW - 16, 73);
  Label5 = PlaceControl<TLabel>(this, Panel2, "Label5", 8, 184, 265, 16);
  Label5->SetCaption("LV_Layout of Image");
  CLBoxGeom = PlaceControl<TCheckListBox>(this, Panel2, "CLBoxGeom", 8, 202, 265, 265);
  CLBoxGeom->OnClick = [this](TObject* Sender) { CLBoxGeomClick(Sender); };
  // A check box toggled by hand (Space, a click on the box) gives the check mark back to the layout in force.
  CLBoxGeom->OnClickCheck = [this](TObject* Sender) { CLBoxGeomClick(Sender); };
  // The layer selector: caption, box and step buttons over a thin gauge, the gauge as wide as box and buttons.
  constexpr Integer CaptionW = 112, BoxW = 60, GaugeBand = 6 + 2 + 1;
  NIOLayer = PlaceControl<TNumIO2>(this, Panel2, "NIOLayer", PreviewLeft, 178, 220, 32);
  NIOLayer->SetLeftText("Spectral Layer");
  NIOLayer->SetLeftSpace(CaptionW);
  NIOLayer->SetTextBoxWidth(BoxW);
  NIOLayer->SetInputFormat(itInt);
  NIOLayer->SetRangeLow(0);
  NIOLayer->SetRangeHigh(1000);
  NIOLayer->SetValue(5);
  NIOLayer->SetButVisible(true);
  NIOLayer->SetButIncrem(1);
  NIOLayer->SetButHeight(NIOLayer->Height() - GaugeBand);
  NIOLayer->SetGaugeVisible(true);
  NIOLayer->SetGaugeHeight(6);
  NIOLayer->SetGaugeTopMargin(2);
  NIOLayer->SetGaugeLeftMargin(CaptionW);
  NIOLayer->SetGaugeWidth(BoxW + 2 + NIOLayer->ButSpace() + NIOLayer->ButWidth());
  NIOLayer->OnChange = [this](TObject* Sender) { NIOLayerChange(Sender); };
  CPlot = PlaceControl<TContourPlot>(this, Panel2, "CPlot", PreviewLeft, 210, 288, 259);
  CPlot->SetCaption("Raw Image");
  CPlot->SetPlotMode(cpmColorSurface);
  CPlot->SetNumPivotsX(61);
  CPlot->SetNumPivotsY(61);
  CPlot->SetMouseAction(maNone);
  CPlot->SetIsoLow(-1);
  CPlot->SetIsoHigh(0.001);
  CPlot->SetIsoDist(0.0001);
  for (TScaleProps* scale : {static_cast<TScaleProps*>(CPlot->ScaleX()), static_cast<TScaleProps*>(CPlot->ScaleY())}) {
    scale->SetDecPlaces(0);
    scale->SetMinRange(1e-10);
    scale->SetRangeLow(1);
    scale->SetRangeHigh(10);
  }
  CPlot->SetMarginLeft(50);
  CPlot->SetMarginRight(20);
  CPlot->SetMarginTop(20);
  CPlot->SetMarginBottom(22);
  CPlot->OnEstimateZVal = [this](TObject* Sender, double x, double y, Integer pivx, Integer pivy, double& z,
                                 Byte& Mask) { CPlotEstimateZVal(Sender, x, y, pivx, pivy, z, Mask); };
  // Written last, as the stored form does: the grid is the one the resolution gives on the plot's data area.
  CPlot->SetPivotResolution(305);
  PBar1 = PlaceControl<TProgBar>(this, Panel2, "PBar1", 8, 472, MainClientW - 16, 18);
  PBar1->SetRange(0, 100);
  PBar1->SetValue(0);
  PBar1->SetTextVisible(false);
  PBar1->SetVisible(false);  // shown while a load or an import runs

  ODiag = new TOpenDialog(this);
  ODiag->SetName("ODiag");
  PollMsg = new TTimer(this);
  PollMsg->SetName("PollMsg");
  PollMsg->SetEnabled(false);
  PollMsg->SetInterval(500);
  PollMsg->OnTimer = [this](TObject* Sender) { PollMsgTimer(Sender); };
  DataList = new TSpectraList(this);
  DataList->SetName("DataList");
  BitComb = new TBitFld(this);
  BitComb->SetName("BitComb");
  BitComb->SetSize(1000);
  IVecFacs = new TIntVector(this);
  IVecFacs->SetName("IVecFacs");
  IVecFacs->SetNrOfElem(1);
}

void TFrmImportHyperion::PlaceValuesBesideLabels() {
  // A translated label that reaches the values' column moves the values of all three rows right of it.
  Integer left = MainValueLeft;
  for (const TLabel* label : {Label3, Label2, Label4})
    left = std::max(left, label->Left() + label->Width() + MainValueGap);
  for (TControl* value : std::initializer_list<TControl*>{LblDataFile, LblNMess, EdSampleName})
    value->SetBounds(left, value->Top(), MainClientW - MainRightGap - left, value->Height());
}

void TFrmImportHyperion::ShowDataFile(const std::string& Path) {
  // The value starts right of the translated caption: the path loses one more directory name at a time until it
  // fits between there and the window's edge, or only the file's name is left.
  TCanvas measure;
  measure.SetFont(LblDataFile->Font());
  const Integer room = MainClientW - MainRightGap - LblDataFile->Left();
  // The length that the path must fall below only ever shrinks: a one-letter directory name that gives way to
  // ".." makes the path longer, and a limit taken from that longer text would bring the directory name back, so
  // that the text went back and forth for ever.
  Integer maxLen = DataFileLabelLength;
  std::string text = AbbreviatePath(Path, maxLen);
  while (measure.TextWidth(text) > room) {
    maxLen = std::min(maxLen, static_cast<Integer>(std::min<std::size_t>(text.size(), INT32_MAX)));
    std::string shorter = AbbreviatePath(Path, maxLen);
    if (shorter == text) break;  // only the file's name is left
    text = std::move(shorter);
  }
  if (measure.TextWidth(text) > room) text = CutNameToRoom(measure, text, room);
  LblDataFile->SetCaption(text);
}
