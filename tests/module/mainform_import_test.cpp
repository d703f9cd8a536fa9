// The import of the main window, in process: the data set it writes and what the host hears.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "platform/gui/application.h"
#include "platform/gui/halt.h"
#include "platform/qt/testing/window_grab.h"
#include "platform/runtime/datetime.h"
#include "tests/gen/jcamp_image.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

// The process-wide objects of the data set as the start-up makes them, the window created with the data set's
// path in a folder of the test, and a generated image of 6 spectra of 4 points loaded through the file dialog.
class MainFormImport : public testsupport::MainFormTest {
protected:
  MainFormImport() {
    detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
    DataCube = std::make_unique<TMat4D>(nullptr);
    MaskMatrix = std::make_unique<TIntMatrix>(nullptr);
    MetaData = std::make_unique<TMetaData>(nullptr);
    ::SpecCollection = std::make_unique<TSpecCollection>(nullptr);
    WorkDir = Dir.File("work/");
    std::filesystem::create_directories(Dir.File("out"));
    WriteBasicInfo("<language>lgEnglish</language><userinfo>outfile=" + Out + "</userinfo>");
    CreateAndLoad();
  }
  ~MainFormImport() override {
    Form.reset();
    DataCube.reset();
    MaskMatrix.reset();
    MetaData.reset();
    ::SpecCollection.reset();
    WorkDir.clear();
    detail::SetClock({});
  }
  // A new window with the image loaded in the layout of 2 pixels per row.
  void CreateAndLoad() {
    Form.reset();
    Create();
    const auto close = Form->OnClose;
    Form->OnClose = [this, close](TObject* Sender, TCloseAction& Action) {
      close(Sender, Action);
      StatusAtClose = Status();
    };
    Spec.Width = 2;
    Spec.Height = 3;
    Spec.Points = 4;
    WriteJcampImageFile(Image, Spec);
    Dialogs.OpenFileName = Image;
    Form->SButLoadRawData->Click();
    // The layout item of 2 pixels per row.
    for (Integer i = 0; i < Form->CLBoxGeom->Items()->Count(); ++i)
      if (Form->IVecFacs->GetVal(i + 1) == 2) Form->CLBoxGeom->SetItemIndex(i);
    Form->CLBoxGeom->Click();
  }

  const std::string Image = Dir.File("img.dx");
  const std::string Out = Dir.File("out/data1");
  TJcampImageSpec Spec;
  std::string StatusAtClose;
};

TEST_F(MainFormImport, WritesTheDataSetInTheLayoutInForceAndTellsTheHost) {
  ASSERT_EQ(Form->ncols, 2);
  ASSERT_EQ(Form->nrows, 3);
  Form->SButImportData->Click();

  // Spectrum s = (row - 1) x 2 + column fills its pixel, point k its layer k.
  TMat4D cube(nullptr);
  cube.Resize(2, 3, 4, 1);
  for (Integer y = 1; y <= 3; ++y)
    for (Integer x = 1; x <= 2; ++x)
      for (Integer k = 1; k <= 4; ++k)
        cube.SetVal(x, y, k, 1, static_cast<double>(JcampImageStoredY(Spec, (y - 1) * 2 + x, k)) * Spec.YFactor);
  TIntMatrix mask(nullptr);
  mask.Resize(2, 3);
  cube.SaveBinary(Dir.File("ref.cube"), 0, 0);
  mask.SaveBinary(Dir.File("ref.imsk"));
  EXPECT_EQ(ReadAllBytes(Out + ".cube"), ReadAllBytes(Dir.File("ref.cube")));
  EXPECT_EQ(ReadAllBytes(Out + ".imsk"), ReadAllBytes(Dir.File("ref.imsk")));

  const std::string expected =
      "\\version 4\r\n"
      "\\datetime 2024-03-05 14:07:09\r\n"
      "\\sizex 2\r\n"
      "\\sizey 3\r\n"
      "\\sizel 4\r\n"
      "\\sizet 1\r\n"
      "\\description 1\r\n"
      "Imported from Hyperion 3000 JCAMP/DX file: \"" + Image + "\"<p>\r\n"
      "\\author J. Marbeck\r\n"
      "\\filetype 0\r\n"
      "\\tilepos -1 -1\r\n"
      "\\layertecdat 1\r\n"
      "0 0 0 0 \r\n"
      "\\sampleid " + Image + "\r\n"
      "\\axidx Pixels\r\n"
      "\\axidy Pixels\r\n"
      "\\axidl Layers\r\n"
      "\\axidt Time\r\n"
      "\\datacrc " + cube.CRCofData() + "\r\n"
      "\\propsx 1\r\n"
      "1;2:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\propsy 1\r\n"
      "1;3:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\propsl 1\r\n"
      "1;4:irspec:-2.0000000E+00  3.9975000E+03;-5.0000000E-01  1.9987500E+03:R:1:1/cm\r\n"
      "\\propst 1\r\n"
      "1:: 1.0000000E+00  0.0000000E+00; 1.0000000E+00  0.0000000E+00:N::\r\n"
      "\\maskids 0\r\n"
      "\\linkedfiles 0\r\n"
      "\\photos 0\r\n";
  EXPECT_EQ(ReadAllBytes(Out + ".qrnl"), expected);

  // The window's own close after the save says nothing to the host; the status is "0" from then on, also after
  // another close of the finished module.
  EXPECT_EQ(StatusAtClose, "");
  EXPECT_EQ(Status(), "DONEEXIT\r\n0\r\n");
  EXPECT_FALSE(Form->Visible());
  TCloseAction action = caHide;
  Form->FormClose(Form.get(), action);
  EXPECT_EQ(Status(), "DONEEXIT\r\n0\r\n");
}

// The fill takes milliseconds and the save, during which no message is served, seconds on a slow disk: the window
// shows the bar at its end while it waits.
TEST_F(MainFormImport, TheScreenShowsTheFillDoneWhenTheSaveBegins) {
  Form->Show();
  Application()->ProcessMessages();
  bool shown = false;
  detail::SetDataSetSaveObserver([&](const std::string& Step) {
    if (Step != "begin") return;
    TBitmap screen, done;
    detail::GrabWindow(*Form->PBar1, screen);
    Form->PBar1->PaintTo(done);
    shown = testsupport::Empty(testsupport::DifferingBounds(screen, done, Form->PBar1->ClientRect()));
  });
  Form->SButImportData->Click();
  detail::SetDataSetSaveObserver({});
  EXPECT_EQ(Form->PBar1->Value(), 100);
  EXPECT_TRUE(shown);
}

// The host's kill served at each point of an import, an older data set in the folder: the status says what the
// folder holds. The fill serves the kill, and nothing is written; the save serves no message, and the kill that
// comes meanwhile is served after it, with the new data set complete.
TEST_F(MainFormImport, AKillDuringTheImportReportsWhatTheFolderHolds) {
  const char* const steps[] = {"fill",        "begin",        "written",        "journal written", "cube renamed",
                               "mask renamed", "header renamed", "journal removed", "after the import"};
  const std::string kill = Semaph + "m_qrstat.sem";
  for (const std::string step : steps) {
    SCOPED_TRACE(step);
    CreateAndLoad();
    for (const char* ext : {".cube", ".imsk", ".qrnl"}) WriteAllBytes(Out + ext, "older set");
    std::filesystem::remove(kill);
    Halts.Codes.clear();
    if (step == "fill") {
      // Due at the fill's first message.
      WriteAllBytes(kill, "kill\r\n");
      Form->PollMsg->SetInterval(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_THROW(Form->SButImportData->Click(), EHalt);
    } else {
      detail::SetDataSetSaveObserver([&](const std::string& Step) {
        if (Step == step) WriteAllBytes(kill, "kill\r\n");
      });
      Form->SButImportData->Click();
      detail::SetDataSetSaveObserver({});
      if (step == "after the import") WriteAllBytes(kill, "kill\r\n");
      EXPECT_THROW(Form->PollMsgTimer(Form->PollMsg), EHalt);
    }
    EXPECT_EQ(Halts.Codes.size(), 1u);
    const bool written = step != "fill";
    EXPECT_EQ(Status(), written ? "DONEEXIT\r\n0\r\n" : "DONEEXIT\r\n1\r\n");
    for (const char* ext : {".cube", ".imsk", ".qrnl"})
      EXPECT_EQ(ReadAllBytes(Out + ext) == "older set", !written) << ext;
  }
}

TEST_F(MainFormImport, TheDescriptionGoesIntoTheProtocolAsTyped) {
  Form->MMDescription->Lines()->Add("ring sample");
  Form->MMDescription->Lines()->Add("second line");
  Form->SButImportData->Click();
  const std::string header = ReadAllBytes(Out + ".qrnl");
  EXPECT_NE(header.find("\\description 2\r\nImported from Hyperion 3000 JCAMP/DX file: \"" + Image +
                        "\"<p>ring sample\r\nsecond line\r\n\\author "),
            std::string::npos)
      << header;
}

// The save fails before it writes (the folder is gone, a name of the set that cannot be replaced) or within its
// commit (a rename refused): the click raises the error, the host hears nothing and the window stays as it was.
TEST_F(MainFormImport, AWriterFailureLeavesTheWindowOpenAndTheHostUninformed) {
  namespace fs = std::filesystem;
  const std::string folder = Dir.File("out");
  const struct {
    const char* Case;
    std::function<void()> Plant;
    std::vector<std::string> Left;  // what the data set's folder holds afterwards
  } cases[] = {
      {"the folder is gone", [&] { fs::remove_all(folder); }, {}},
      {"the header's name taken by a folder", [&] { fs::create_directories(Out + ".qrnl/x"); }, {"data1.qrnl"}},
      {"the mask's rename refused within the commit",
       [&] {
         detail::SetDataSetSaveObserver([this](const std::string& Step) {
           if (Step == "cube renamed") fs::create_directories(Out + ".imsk/x");
         });
       },
       {"data1.imsk"}},
  };
  const Integer cubeColumns = DataCube->NrOfColumns();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.Plant();
    EXPECT_THROW(Form->SButImportData->Click(), Exception);
    detail::SetDataSetSaveObserver({});
    // The spectra are back in DataList, the cube has its former size.
    ASSERT_EQ(Form->DataList->NrOfColumns(), 6);
    ASSERT_EQ(Form->DataList->NrOfRows(), 4);
    for (Integer s = 1; s <= 6; ++s)
      for (Integer k = 1; k <= 4; ++k)
        EXPECT_DOUBLE_EQ(Form->DataList->GetVal(s, k),
                         static_cast<double>(JcampImageStoredY(Spec, s, k)) * Spec.YFactor);
    EXPECT_EQ(DataCube->NrOfColumns(), cubeColumns);
    std::vector<std::string> left;
    if (fs::exists(folder))
      for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, c.Left);
    EXPECT_TRUE(StatusAtClose.empty());
    EXPECT_FALSE(StatusExists());
    EXPECT_TRUE(Form->SButImportData->Enabled());
    EXPECT_TRUE(Form->SButLoadRawData->Enabled());
    EXPECT_FALSE(Form->PBar1->Visible());
  }
}

}  // namespace
