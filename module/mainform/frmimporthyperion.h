#pragma once
// The module's main window: the user picks a JCAMP-DX image file, chooses the image layout, previews a layer and
// imports the data into the host's data set. The window also runs the module's start-up checks (FormCreate) and
// its side of the file protocol with the host (status file, command-file poll, help request).
//
// Controls are owned by the window and freed with it. LVLocal, the module's translation engine, lives from
// FormCreate to FormDestroy.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "module/import/data_list.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/timer.h"
#include "suite/foundation/KRD_dstruct.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "suite/visual/KRD_NumIO.h"
#include "suite/visual/KRD_ProgBar.h"
#include "suite/visual/KRD_dodari.h"

class TLingvar2000;

class TFrmImportHyperion : public TForm {
public:
  explicit TFrmImportHyperion(TComponent* AOwner);
  ~TFrmImportHyperion() override;

  TPanel* Panel1;
  TSpeedButton* SButLoadRawData;
  TSpeedButton* SButImportData;
  TSpeedButton* SBHelp;
  TPanel* Panel2;
  TLabel* Label3;
  TLabel* LblDataFile;
  TLabel* Label2;
  TLabel* LblNMess;
  TLabel* Label4;
  TEdit* EdSampleName;
  TLabel* Label1;
  TMemo* MMDescription;
  TLabel* Label5;
  TCheckListBox* CLBoxGeom;
  TNumIO2* NIOLayer;     // the spectral layer (1..nlayers once a file is loaded) that CPlot shows
  TContourPlot* CPlot;   // the layer preview: one pivot per pixel of the layout in force
  TProgBar* PBar1;  // progress of a load or an import
  TOpenDialog* ODiag;
  TTimer* PollMsg;
  TSpectraList* DataList;  // the spectra read: one column per spectrum, one row per point
  TBitFld* BitComb;   // divisor marks used to build the layout list
  TIntVector* IVecFacs;  // pixels per row of each layout item, in list order

  // State of the window, shared by its handlers.
  double FirstX = 0;  // abscissa of the first point of the last spectrum read
  double DeltaX = 0;  // abscissa step of the last spectrum read
  std::unique_ptr<TLingvar2000> LVLocal;
  TLanguage Language = lgUnknown;
  Integer ncols = 0, nrows = 0;  // image layout in force: pixels per row, rows
  Integer nlayers = 0;           // points per spectrum
  // Parameters 0..3 of the command line; element 0, the program's file name, without a trailing "_32"/"_64".
  std::array<std::string, 4> CallParams;
  std::string USMName;    // system name of the module, from "usmname="
  std::string SemaphDir;  // semaphore directory, from "semaphdir=", ending in "/"
  std::string DataFname;  // the JCAMP-DX file chosen by the user
  std::string OutFName;   // the data set to write, from the basic-information file, without extension
  bool ProcessingTimerEvent = false;
  bool DataSetWritten = false;  // the import wrote the whole data set: its status is "0", whatever closes after

  // The start-up checks; a failed one shows its message and ends the process without a status file. Once the
  // semaphore directory is known, the temporary files of the status file that ended processes left there (a kill
  // while it was being written) are removed.
  void FormCreate(TObject* Sender);
  // Reads SemaphDir + USMName + "_basicinfo.xml" into Language and OutFName; False when it is missing, cannot be
  // opened, is longer than a host writes it or names no data set, BasicInfoError then naming the file and why.
  bool ReadBasicInfo();
  std::string BasicInfoError;  // set by ReadBasicInfo: "" or the file and what is wrong with it
  void FormShow(TObject* Sender);
  // caHide: "DONEEXIT" CR LF "4" to the host, unless the data set is written (DataSetWritten); Action stays as
  // it is.
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  // Every 500 ms: the host's command file; "kill" reports "DONEEXIT" CR LF "1" (CR LF "0" once the data set is
  // written, DataSetWritten) and ends the process.
  void PollMsgTimer(TObject* Sender);
  // The module's help file beside the program when there is one, else a help request to the host.
  void SBHelpClick(TObject* Sender);
  // Lets the user pick a JCAMP-DX image file, reads all its spectra into DataList, lists its layouts in
  // CLBoxGeom and applies the preselected one. A refused file is reported in the module's message box; a file
  // that cannot be read goes to the application's error handler. Either way, and when the dialog is cancelled,
  // the window keeps the file, spectra, layouts and Import button it had.
  void SButLoadRawDataClick(TObject* Sender);
  // Applies the layout item under CLBoxGeom's ItemIndex: ncols, nrows, the one checked item, the preview's
  // scales and pivots, LblNMess, then the preview is drawn. Without an item there (no file loaded, a click
  // beside the items) nothing changes.
  void CLBoxGeomClick(TObject* Sender);
  // CPlot's value of pivot (x, y) = pixel (x, y) of the layout in force: point NIOLayer of the spectrum there;
  // 0 for a cell outside DataList (no file, a layer beyond nlayers). Mask stays as the plot passes it.
  void CPlotEstimateZVal(TObject* Sender, double x, double y, Integer pivx, Integer pivy, double& z, Byte& Mask);
  // The user chose another layer: the preview is drawn again.
  void NIOLayerChange(TObject* Sender);
  // The import: DataCube takes DataList's cells over in the layout in force (ncols x nrows, messages served once
  // per image row before), the meta data of an infrared image, the mask cleared, the data set written to OutFName, the spectra
  // collection beside it loaded; then the window closes and "DONEEXIT" CR LF "0" goes to the host. A failure of
  // the writer raises (the window stays open, the host hears nothing and DataList gets its spectra back); a
  // window closed before the cube took them ends the import before anything is written ("4"). No message is
  // served after that: a close that comes during the save is handled after it, and the status stays "0".
  void SButImportDataClick(TObject* Sender);

  // LblDataFile shows Path with directory names behind the first one replaced by "..": as many as a path of 56
  // characters or more loses (AbbreviatePath), and more while it is wider than the room between the label's
  // start (right of its translated caption) and the window's edge. The file's name stays whole where it fits
  // there; where it does not, its end gives way to "..." behind as many of its characters as fit (the name
  // alone where the directory part leaves no room for its first character), so the text never leaves its room.
  void ShowDataFile(const std::string& Path);

  // The program's file name without "_32"/"_64" and extension: the module's files are named after it.
  std::string ModuleBasePath() const;

private:
  // Replaces the status file with Text followed by CR LF, through a temporary file in the semaphore directory.
  // Raises EInOutError when it cannot be written.
  void SendStatusToHost(const std::string& Text);
  std::string StatusFileName() const;
  void LoadLanguageTable();
  void CreateControls();
  // After the translation: the values of the labels "Data File:", "Size of Data Matrix:" and "Name of Sample:"
  // start right of the widest of them, at least where designed.
  void PlaceValuesBesideLabels();
  // The layout item under CLBoxGeom's ItemIndex as the layout in force, with the preview following it; after a
  // load (NewSpectra) the preview is set up for the new spectra first.
  void ApplyLayout(bool NewSpectra);
  // After a load: the iso range from the spectra's smallest to their largest value, the layer range 1..nlayers
  // and the layer in which the largest value occurs first. Constant spectra get a range around their value.
  void SetUpLayerPreview();
  // CPlot's share of applying a layout: X scale 1..ncols, Y scale 1..nrows, one pivot per pixel.
  void FitPreviewToLayout();
  // Turns the plot's painting back on, which draws the preview (ApplyLayout holds painting while it sets the
  // plot up, so that the plot renders once).
  // While the preview renders, the buttons that start a load or an import are disabled; a change of layer or
  // layout that the user makes meanwhile is drawn once after the rendering.
  void DrawLayerPreview(bool WasPainting);
  // Render, then one more rendering for every batch of changes that came in meanwhile.
  void RenderLayerPreview(const std::function<void()>& Render);

  bool FPreviewRendering = false;        // RenderLayerPreview runs
  bool FLayerChangedMeanwhile = false;   // NIOLayer changed while the preview rendered
  bool FLayoutChangedMeanwhile = false;  // a layout was applied while the preview rendered
};
