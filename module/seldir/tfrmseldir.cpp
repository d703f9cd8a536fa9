#include "module/seldir/tfrmseldir.h"

#include <algorithm>

#include "module/Lingvar2000.h"
#include "module/msgdialogs.h"
#include "module/commdata/globals.h"
#include "platform/gui/application.h"
#include "platform/gui/place_control.h"
#include "platform/gui/virtual_keys.h"

TFrmSelDir* FrmSelDir = nullptr;

bool ShowDirectoryDialog(std::string& Dir, const std::string& Caption) {
  if (FrmSelDir == nullptr) FrmSelDir = new TFrmSelDir(Application());
  FrmSelDir->IniDir = Dir;
  FrmSelDir->SetCaption(Caption);
  if (FrmSelDir->ShowModal() != mrOk) return false;
  Dir = FrmSelDir->FldTree->Directory();
  return true;
}

namespace {

constexpr Integer SelDirClientW = 442, SelDirClientH = 343;
constexpr Integer SelDirLabelRight = 145;  // right edge of the captions in the top panel
constexpr Integer SelDirValueLeft = 151;   // left edge of the directories beside them
constexpr Integer CaptionIndent = 4;  // the least room left of a caption that widens the column

using detail::PlaceControl;

// The new-folder button's picture: a yellow folder with a green plus, on the button face.
void DrawNewFolderGlyph(TBitmap& B) {
  B.SetSize(16, 16);
  TCanvas& c = *B.Canvas();
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(Rect(0, 0, 16, 16));
  c.Pen()->SetColor(static_cast<TColor>(0x00207F9F));
  c.Brush()->SetColor(static_cast<TColor>(0x0050D0F0));
  c.Rectangle(1, 3, 7, 6);
  c.Rectangle(1, 5, 14, 14);
  c.Brush()->SetColor(static_cast<TColor>(0x00209020));
  c.FillRect(Rect(11, 0, 13, 7));
  c.FillRect(Rect(9, 2, 15, 4));
}

}  // namespace

TFrmSelDir::TFrmSelDir(TComponent* AOwner) : TForm(AOwner) {
  SetName("FrmSelDir");
  SetCaption("ec");
  SetFormStyle(fsStayOnTop);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poMainFormCenter);
  Font()->SetName("Tahoma");
  Font()->SetHeight(-13);
  SetBounds(0, 0, SelDirClientW, SelDirClientH);
  // With its frame.
  SetConstraints({.MinWidth = 450, .MinHeight = 300});
  CreateControls();
  // The user starts in the tree, also when IniDir is missing and nothing is selected in it.
  SetActiveControl(FldTree);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnShortCut = [this](Word Key, TShiftState Shift, bool& Handled) { FormShortCut(Key, Shift, Handled); };
}

// The controls are made in the order the dialog lists them, top to bottom and left to right, which is the order
// the Tab key visits them in.
void TFrmSelDir::CreateControls() {
  Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 0, 0, SelDirClientW, 49);
  Panel1->SetAlign(alTop);
  const auto caption = [this](const char* Name, Integer Top, const char* Text) {
    auto* l = PlaceControl<TLabel>(this, Panel1, Name, 0, Top, SelDirLabelRight, 16);
    l->SetAutoSize(false);
    l->SetAlignment(taRightJustify);
    l->Font()->SetStyle(TFontStyles{fsBold});
    l->SetCaption(Text);
    return l;
  };
  Label1 = caption("Label1", 7, "LV_Current Directory:");
  Label2 = caption("Label2", 27, "LV_New Directory:");
  LblCurrentWorkDir = PlaceControl<TLabel>(this, Panel1, "LblCurrentWorkDir", SelDirValueLeft, 7, 8, 16);
  LblCurrentWorkDir->SetCaption("-");
  LblNewWorkDir = PlaceControl<TLabel>(this, Panel1, "LblNewWorkDir", SelDirValueLeft, 27, 8, 16);
  LblNewWorkDir->SetCaption("-");

  FldTree = PlaceControl<TFolderTree>(this, this, "FldTree", 0, 49, SelDirClientW, SelDirClientH - 49 - 37);
  FldTree->SetAlign(alClient);
  FldTree->SetColor(static_cast<TColor>(0x00DFEEDF));
  FldTree->SetIndent(19);
  FldTree->SetOldTreeStyle(true);
  FldTree->OnChange = [this](TObject* Sender, TTreeNode* Node) { FldTreeChange(Sender, Node); };
  FldTree->Loaded();

  Panel2 = PlaceControl<TPanel>(this, this, "Panel2", 0, SelDirClientH - 37, SelDirClientW, 37);
  Panel2->SetAlign(alBottom);
  EdNewFolder = PlaceControl<TEdit>(this, Panel2, "EdNewFolder", 8, 8, 121, 21);
  EdNewFolder->SetText("New Folder");
  EdNewFolder->SetHint("LV_name of new subdirectory");
  EdNewFolder->SetShowHint(true);
  SbutNewFolder = PlaceControl<TSpeedButton>(this, Panel2, "SbutNewFolder", 133, 5, 27, 27);
  SbutNewFolder->SetFlat(true);
  DrawNewFolderGlyph(*SbutNewFolder->Glyph());
  SbutNewFolder->SetHint("LV_create a new subdirectory");
  SbutNewFolder->SetShowHint(true);
  SbutNewFolder->SetEnabled(false);
  SbutNewFolder->OnClick = [this](TObject* Sender) { SbutNewFolderClick(Sender); };
  BButOK = PlaceControl<TBitBtn>(this, Panel2, "BButOK", SelDirClientW - 8 - 90 - 6 - 90, 6, 90, 25);
  BButOK->SetCaption("LV_OK");
  BButOK->SetAnchors(TAnchors{akTop, akRight});
  BButOK->SetEnabled(false);
  BButOK->OnClick = [this](TObject* Sender) { BButOKClick(Sender); };
  BButCancel = PlaceControl<TBitBtn>(this, Panel2, "BButCancel", SelDirClientW - 8 - 90, 6, 90, 25);
  BButCancel->SetCaption("LV_Cancel");
  BButCancel->SetAnchors(TAnchors{akTop, akRight});
  BButCancel->OnClick = [this](TObject* Sender) { BButCancelClick(Sender); };
}

void TFrmSelDir::FormShow(TObject*) {
  if (GlobalTranslator != nullptr) GlobalTranslator->TranslateComponent(this);
  FitCaptionColumn();
  FldTree->SelectPath(IniDir);
  LblCurrentWorkDir->SetCaption(IniDir);
}

void TFrmSelDir::FitCaptionColumn() {
  // The captions end at one right edge; a translation wider than the column widens it, and the directories
  // beside it move along.
  TCanvas measure;
  measure.SetFont(Label1->Font());
  Integer right = SelDirLabelRight;
  for (const TLabel* caption : {Label1, Label2})
    right = std::max(right, CaptionIndent + measure.TextWidth(caption->Caption()));
  for (TLabel* caption : {Label1, Label2}) caption->SetBounds(0, caption->Top(), right, caption->Height());
  for (TLabel* value : {LblCurrentWorkDir, LblNewWorkDir}) value->SetLeft(right + SelDirValueLeft - SelDirLabelRight);
}

void TFrmSelDir::FldTreeChange(TObject*, TTreeNode*) {
  SbutNewFolder->SetEnabled(true);
  const TTreeNode* selected = FldTree->Selected();
  BButOK->SetEnabled(selected != nullptr && selected->Parent() != nullptr);
  LblNewWorkDir->SetCaption(FldTree->Directory());
}

void TFrmSelDir::BButOKClick(TObject*) { SetModalResult(mrOk); }

void TFrmSelDir::BButCancelClick(TObject*) { SetModalResult(mrCancel); }

void TFrmSelDir::FormShortCut(Word Key, TShiftState, bool& Handled) {
  if (!EscClosesDialogs || Key != VK_ESCAPE) return;
  Handled = true;
  Close();
}

void TFrmSelDir::SbutNewFolderClick(TObject*) {
  if (FldTree->MakeSubFolder(EdNewFolder->Text())) return;
  const std::string key = "MSG_CANNOT_CREATE_FOLDER";
  const std::string msg = GlobalTranslator != nullptr ? GlobalTranslator->Translate(key, {EdNewFolder->Text()}) : key;
  ShowMsgDialog(msg, mtError, TMsgDlgButtons{mbOK}, 0);
}
