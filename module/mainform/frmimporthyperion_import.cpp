#include "module/commdata/dataset_writer.h"
#include "module/commdata/globals.h"
#include "module/import/import_cube.h"
#include "module/mainform/busy_controls.h"
#include "module/mainform/frmimporthyperion.h"
#include "platform/gui/application.h"
#include "suite/foundation/KRD_filesys.h"

void TFrmImportHyperion::SButImportDataClick(TObject*) {
  {
    detail::TBusyControls busy(*this);
    PBar1->SetValue(0);
    PBar1->SetVisible(true);
    // The host's kill and the user's clicks are served once per image row; a window closed meanwhile ends the
    // application, and the import with it, before anything is written.
    for (Integer row = 1; row <= nrows; ++row) {
      Application()->ProcessMessages();
      if (Application()->Terminated()) return;
      PBar1->SetValue(row * 100.0 / nrows);
    }
    // The fill is done within milliseconds and no message is served before the save has ended: the bar's last
    // value goes to the screen now, so that the window shows the fill done while it waits for the save.
    PBar1->Update();
    // The cube takes the spectra's cells over; a failure below hands them back to DataList.
    TSpectraInCube inCube(*DataList, ncols, nrows, *DataCube);

    TImportSource source;
    source.FirstX = FirstX;
    source.DeltaX = DeltaX;
    source.DataFname = DataFname;
    source.DialogFileName = ODiag->FileName();
    // The memo's text as typed: its lines joined by line ends, without one after the last line.
    source.Description = MMDescription->Text();
    if (!source.Description.empty() && source.Description.back() == '\n') source.Description.pop_back();
    SetInfraredImageMetaData(*MetaData, *DataCube, source);

    MaskMatrix->Resize(DataCube->NrOfColumns(), DataCube->NrOfRows());
    MaskMatrix->Fill(0);
    ResetBoolMask(DataCube->NrOfColumns(), DataCube->NrOfRows());
    // No window message is served from here on: a close that comes during the save waits in the queue and
    // finds the data set complete.
    SaveDataSet(OutFName, *DataCube, *MaskMatrix, *MetaData, nullptr);
    DataSetWritten = true;
    SpecCollection->Load(RemoveFileExtension(OutFName) + ".scll");
    inCube.Keep();
  }
  Close();
  SendStatusToHost("DONEEXIT\r\n0");
}
