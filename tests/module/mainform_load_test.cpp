#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/io/textfile.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/window_grab.h"
#include "tests/gen/jcamp_image.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

constexpr Integer Points = 5;

// The main window after its start-up, with the module's message boxes recorded (their text) and answered.
class MainFormLoad : public testsupport::MainFormTest {
protected:
  MainFormLoad() {
    Create();
    Dialogs.OnShowModal = [this](TForm& Box) {
      const auto* text = dynamic_cast<const TLabel*>(Box.FindComponent("Message"));
      Shown.push_back(text != nullptr ? text->Caption() : "(no message)");
      Box.SetModalResult(mrOk);
    };
  }

  // A generated image file of Width x Height spectra of Points points, in a file of its own.
  std::string Generate(Integer Width, Integer Height, const std::string& Name = "img.dx") {
    Spec.Width = Width;
    Spec.Height = Height;
    Spec.Points = Points;
    WriteJcampImageFile(Dir.File(Name), Spec);
    return Dir.File(Name);
  }
  // The user picks FileName in the file dialog of the load button.
  void Load(const std::string& FileName) {
    Dialogs.OpenFileName = FileName;
    Form->SButLoadRawData->Click();
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    const TControlStrings& list = *Form->CLBoxGeom->Items();
    for (Integer i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
    return items;
  }
  std::vector<Integer> CheckedItems() const {
    std::vector<Integer> checked;
    for (Integer i = 0; i < Form->CLBoxGeom->Items()->Count(); ++i)
      if (Form->CLBoxGeom->Checked(i)) checked.push_back(i);
    return checked;
  }

  TJcampImageSpec Spec;
  std::vector<std::string> Shown;
};

// What the window shows and holds of a load, compared as a whole before and after a load that does not go through.
struct TWindowState {
  std::string DataFname, DataFileLabel, SizeLabel, SampleName, DialogFileName;
  std::vector<std::string> Items;
  std::vector<Integer> Checked;
  Integer ItemIndex, Columns, Rows, ncols, nrows, nlayers;
  double FirstValue, LastValue, FirstX, DeltaX;
  bool ImportEnabled, LoadEnabled, LayoutsEnabled, ProgressVisible;

  bool operator==(const TWindowState&) const = default;
};

TWindowState StateOf(const TFrmImportHyperion& F, std::vector<std::string> Items, std::vector<Integer> Checked) {
  const TSpectraList& d = *F.DataList;
  return {F.DataFname, F.LblDataFile->Caption(), F.LblNMess->Caption(), F.EdSampleName->Text(),
          F.ODiag->FileName(), std::move(Items), std::move(Checked), F.CLBoxGeom->ItemIndex(), d.NrOfColumns(),
          d.NrOfRows(), F.ncols, F.nrows, F.nlayers, d.GetVal(1, 1), d.GetVal(d.NrOfColumns(), d.NrOfRows()),
          F.FirstX, F.DeltaX, F.SButImportData->Enabled(), F.SButLoadRawData->Enabled(), F.CLBoxGeom->Enabled(),
          F.PBar1->Visible()};
}

}  // namespace

TEST_F(MainFormLoad, LoadReadsEverySpectrumListsTheLayoutsAndAppliesTheMiddleOne) {
  EXPECT_FALSE(Form->SButImportData->Enabled());
  EXPECT_FALSE(Form->PBar1->Visible());
  const std::string file = Generate(2, 3);
  Load(file);
  EXPECT_TRUE(Shown.empty());
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(Dialogs.OpenDialogCalls, 1);
  EXPECT_EQ(Form->ODiag->Title(), "Please select a JCAMP/DX Image File");
  EXPECT_EQ(Form->ODiag->Filter(), "JCAMP/DX Img Data|*.dx");

  ASSERT_EQ(Form->DataList->NrOfColumns(), 6);
  ASSERT_EQ(Form->DataList->NrOfRows(), Points);
  for (Integer s = 1; s <= 6; ++s)
    for (Integer k = 1; k <= Points; ++k)
      EXPECT_DOUBLE_EQ(Form->DataList->GetVal(s, k), static_cast<double>(JcampImageStoredY(Spec, s, k)) * Spec.YFactor)
          << s << "," << k;
  EXPECT_EQ(Form->nlayers, Points);
  EXPECT_EQ(Form->FirstX, Spec.FirstX);
  EXPECT_EQ(Form->DeltaX, Spec.DeltaX);
  EXPECT_EQ(Form->DataFname, file);
  // The label shows the path shortened to its room (its own tests are the form texts'), the file's name whole.
  const std::string shown = Form->LblDataFile->Caption();
  EXPECT_TRUE(shown.size() >= 7 && shown.compare(shown.size() - 7, 7, "/img.dx") == 0) << shown;
  EXPECT_EQ(Form->EdSampleName->Text(), "generated image pixel 6");

  EXPECT_EQ(Items(), (std::vector<std::string>{"1x6", "2x3", "3x2", "6x1"}));
  EXPECT_EQ(Form->IVecFacs->NrOfElem(), 4);
  EXPECT_EQ(Form->IVecFacs->GetVal(4), 6);
  EXPECT_EQ(Form->CLBoxGeom->ItemIndex(), 1);
  EXPECT_EQ(CheckedItems(), std::vector<Integer>{1});
  EXPECT_EQ(Form->ncols, 2);
  EXPECT_EQ(Form->nrows, 3);
  EXPECT_EQ(Form->LblNMess->Caption(), "2 x 3 x 5");
  EXPECT_TRUE(Form->SButImportData->Enabled());
  EXPECT_TRUE(Form->SButLoadRawData->Enabled());
  EXPECT_TRUE(Form->CLBoxGeom->Enabled());
  EXPECT_FALSE(Form->PBar1->Visible());
}

TEST_F(MainFormLoad, EachLoadReplacesTheLayoutListAndPreselectsTheLargestDivisorBelowTheRoot) {
  const struct {
    Integer Width, Height;
    std::vector<std::string> Items;
    Integer Preselected, ncols, nrows;
  } cases[] = {
      {1, 1, {"1x1"}, 0, 1, 1},
      {7, 1, {"1x7", "7x1"}, 0, 1, 7},
      {3, 4, {"1x12", "2x6", "3x4", "4x3", "6x2", "12x1"}, 2, 3, 4},
      {4, 4, {"1x16", "2x8", "4x4", "8x2", "16x1"}, 1, 2, 8},
      {1, 1, {"1x1"}, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width * c.Height) + " spectra");
    Load(Generate(c.Width, c.Height));
    EXPECT_EQ(Form->DataList->NrOfColumns(), c.Width * c.Height);
    EXPECT_EQ(Items(), c.Items);
    EXPECT_EQ(Form->IVecFacs->NrOfElem(), static_cast<Integer>(c.Items.size()));
    EXPECT_EQ(Form->CLBoxGeom->ItemIndex(), c.Preselected);
    EXPECT_EQ(CheckedItems(), std::vector<Integer>{c.Preselected});
    EXPECT_EQ(Form->ncols, c.ncols);
    EXPECT_EQ(Form->nrows, c.nrows);
    EXPECT_EQ(Form->LblNMess->Caption(), std::to_string(c.ncols) + " x " + std::to_string(c.nrows) + " x 5");
    EXPECT_TRUE(Form->SButImportData->Enabled());
  }
  EXPECT_TRUE(Shown.empty());
}

TEST_F(MainFormLoad, ClickingALayoutItemMakesItTheOneInForce) {
  // Before any load the list is empty: a click changes nothing.
  Form->CLBoxGeom->Click();
  EXPECT_EQ(Form->ncols, 0);
  EXPECT_EQ(Form->nrows, 0);
  EXPECT_EQ(Form->LblNMess->Caption(), "-");

  Load(Generate(2, 3));
  const struct {
    Integer Item, ncols, nrows;
  } clicks[] = {{2, 3, 2}, {3, 6, 1}, {0, 1, 6}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.Item);
    Form->CLBoxGeom->SetItemIndex(c.Item);
    Form->CLBoxGeom->Click();
    EXPECT_EQ(Form->ncols, c.ncols);
    EXPECT_EQ(Form->nrows, c.nrows);
    EXPECT_EQ(CheckedItems(), std::vector<Integer>{c.Item});
    EXPECT_EQ(Form->LblNMess->Caption(), std::to_string(c.ncols) + " x " + std::to_string(c.nrows) + " x 5");
  }
  // A click beside the items leaves the layout in force.
  Form->CLBoxGeom->SetItemIndex(-1);
  Form->CLBoxGeomClick(Form->CLBoxGeom);
  EXPECT_EQ(Form->ncols, 1);
  EXPECT_EQ(CheckedItems(), std::vector<Integer>{0});
}

TEST_F(MainFormLoad, TheLayoutListByKeyboardKeepsOneCheckMarkOnTheLayoutInForce) {
  Load(Generate(2, 3));  // 1x6, 2x3 (preselected), 3x2, 6x1
  const struct {
    const char* Name;
    Word Key;
    std::string Text;
    Integer Item, ncols;
  } keys[] = {
      {"Down", VK_DOWN, "", 2, 3},         {"Space on the layout in force", VK_SPACE, " ", 2, 3},
      {"Space again", VK_SPACE, " ", 2, 3}, {"End", VK_END, "", 3, 6},
      {"Up", VK_UP, "", 2, 3},             {"Home", VK_HOME, "", 0, 1},
      {"Down from the top", VK_DOWN, "", 1, 2},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.Name);
    detail::InjectKey(*Form->CLBoxGeom, k.Key, {}, k.Text);
    EXPECT_EQ(Form->CLBoxGeom->ItemIndex(), k.Item);
    EXPECT_EQ(CheckedItems(), std::vector<Integer>{k.Item});
    EXPECT_EQ(Form->ncols, k.ncols);
    EXPECT_EQ(Form->nrows, 6 / k.ncols);
  }
}

TEST_F(MainFormLoad, AFileThatIsNotLoadedLeavesTheWindowAsItWas) {
  std::string truncated = ReadAllBytes(Generate(2, 2, "four.dx"));
  truncated.resize(truncated.rfind("##TITLE="));
  WriteAllBytes(Dir.File("three.dx"), truncated);
  const std::string realSpectrum = std::string(JDX_TEST_DATA_DIR) + "/jcamp/IR.dx";
  // A socket: no regular file, refused as a pipe would be (which cannot be opened for reading without waiting).
  const testsupport::TSpecialFiles special(Dir.File(""), "image", ".dx");
  // One line beyond the line reader's bound.
  WriteAllBytes(Dir.File("long.dx"), "##TITLE=" + std::string(TextFile::DefaultMaxLineLength, 'x') + "\r\n");

  const struct {
    const char* Name;
    bool LoadedBefore;  // a good file was loaded first
    std::string File;
    std::string Message;  // the start of the module's message, or the whole message of the error handler
    bool ErrorHandler;    // reported by the application's error handler, else by the module's message box
  } cases[] = {
      {"a single spectrum, no image", false, realSpectrum, "first block: no LINK block", false},
      {"fewer blocks than announced", true, Dir.File("three.dx"), "spectrum block 4 of 4: missing", false},
      {"a file that cannot be opened", true, Dir.File("missing.dx"),
       "I/O error 2 on \"" + Dir.File("missing.dx") + "\": No such file or directory", true},
      {"no regular file", true, special.Socket, "I/O error 65536 on \"" + special.Socket + "\": Not a regular file",
       true},
      {"a line beyond the bound", true, Dir.File("long.dx"),
       "Line 1 is longer than 1048576 bytes (I/O error 107) on \"" + Dir.File("long.dx") + "\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Create();
    if (c.LoadedBefore) Load(Generate(2, 3));
    Shown.clear();
    Dialogs.Messages.clear();
    const TWindowState before = StateOf(*Form, Items(), CheckedItems());

    Dialogs.OpenFileName = c.File;
    detail::RunGuarded(Form.get(), [&] { Form->SButLoadRawData->Click(); });

    if (c.ErrorHandler) {
      EXPECT_TRUE(Shown.empty());
      ASSERT_EQ(Dialogs.Messages.size(), 1u);
      EXPECT_EQ(Dialogs.Messages[0].Text, c.Message);
    } else {
      EXPECT_TRUE(Dialogs.Messages.empty());
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_EQ(Shown[0].rfind(c.Message, 0), 0u) << Shown[0];
    }
    EXPECT_TRUE(StateOf(*Form, Items(), CheckedItems()) == before);
    EXPECT_EQ(Form->SButImportData->Enabled(), c.LoadedBefore);
  }
}

TEST_F(MainFormLoad, CancellingTheFileDialogChangesNothing) {
  Load(Generate(2, 3));
  const TWindowState before = StateOf(*Form, Items(), CheckedItems());
  Load("");
  EXPECT_EQ(Dialogs.OpenDialogCalls, 2);
  EXPECT_TRUE(StateOf(*Form, Items(), CheckedItems()) == before);
  EXPECT_TRUE(Shown.empty());
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// A timer that is due at every message pump: each tick lets more than its interval pass. The ticks therefore
// show what the window looks like whenever the load lets messages run.
TEST_F(MainFormLoad, WhileALoadServesMessagesItsControlsAreDisabledAndTheProgressShows) {
  Load(Generate(2, 3));
  const std::string file = Generate(3, 3, "nine.dx");
  struct TSeen {
    bool Load, Import, Layouts, Progress;
    double Value;
  };
  std::vector<TSeen> seen;
  TTimer pump(nullptr);
  pump.SetInterval(1);
  pump.OnTimer = [&](TObject*) {
    seen.push_back({Form->SButLoadRawData->Enabled(), Form->SButImportData->Enabled(), Form->CLBoxGeom->Enabled(),
                    Form->PBar1->Visible(), Form->PBar1->Value()});
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  };
  pump.SetEnabled(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  Load(file);
  pump.SetEnabled(false);

  ASSERT_GE(seen.size(), 2u);
  double last = 0;
  bool progressShown = false;
  for (const TSeen& s : seen) {
    EXPECT_FALSE(s.Load);
    EXPECT_FALSE(s.Import);
    EXPECT_FALSE(s.Layouts);
    if (!s.Progress) continue;
    progressShown = true;
    EXPECT_GE(s.Value, last);
    EXPECT_LE(s.Value, 100);
    last = s.Value;
  }
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(last, 100);
  EXPECT_EQ(Form->DataList->NrOfColumns(), 9);
  EXPECT_TRUE(Form->SButLoadRawData->Enabled());
  EXPECT_TRUE(Form->SButImportData->Enabled());
  EXPECT_TRUE(Form->CLBoxGeom->Enabled());
  EXPECT_FALSE(Form->PBar1->Visible());
}

// A small file loads within one interval of the screen's pace, which holds back the bar's later values: its end is
// on the screen before the bar goes.
TEST_F(MainFormLoad, TheScreenShowsTheLoadDoneBeforeTheBarGoes) {
  Form->Show();
  Application()->ProcessMessages();
  const std::string file = Generate(3, 3);
  TBitmap shown;
  int hides = 0;
  {
    detail::TWindowHideWatch watch(*Form->PBar1, [&] {
      ++hides;
      detail::GrabWindow(*Form->PBar1, shown);
    });
    Load(file);
  }
  ASSERT_EQ(hides, 1);
  // The bar's end as the bar paints it (a hidden bar paints nothing).
  Form->PBar1->SetVisible(true);
  TBitmap done;
  Form->PBar1->PaintTo(done);
  EXPECT_EQ(Form->PBar1->Value(), 100);
  EXPECT_TRUE(testsupport::Empty(testsupport::DifferingBounds(shown, done, Form->PBar1->ClientRect())));
}
