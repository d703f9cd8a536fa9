#pragma once
// While a load or an import runs, the window serves its messages now and then: the buttons that would start a
// load or an import and the layout list are disabled meanwhile. While the preview renders, only the two buttons
// are (KeepLayouts): a layout clicked meanwhile is shown after the rendering. The destructor hides the progress
// bar and puts the controls back as they were, the Import button enabled when Succeeded was called.

#include "module/mainform/frmimporthyperion.h"

namespace detail {

class TBusyControls {
public:
  enum TLayouts { DisableLayouts, KeepLayouts };

  explicit TBusyControls(TFrmImportHyperion& Form, TLayouts Layouts = DisableLayouts)
      : FForm(Form),
        FLoadEnabled(Form.SButLoadRawData->Enabled()),
        FImportEnabled(Form.SButImportData->Enabled()),
        FLayoutsEnabled(Form.CLBoxGeom->Enabled()) {
    Form.SButLoadRawData->SetEnabled(false);
    Form.SButImportData->SetEnabled(false);
    if (Layouts == DisableLayouts) Form.CLBoxGeom->SetEnabled(false);
  }
  ~TBusyControls() {
    FForm.PBar1->SetVisible(false);
    FForm.SButLoadRawData->SetEnabled(FLoadEnabled);
    FForm.SButImportData->SetEnabled(FImportEnabled);
    FForm.CLBoxGeom->SetEnabled(FLayoutsEnabled);
  }
  TBusyControls(const TBusyControls&) = delete;
  TBusyControls& operator=(const TBusyControls&) = delete;

  void Succeeded() { FImportEnabled = true; }

private:
  TFrmImportHyperion& FForm;
  bool FLoadEnabled;
  bool FImportEnabled;
  bool FLayoutsEnabled;
};

}  // namespace detail
