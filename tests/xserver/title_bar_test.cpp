// What the module's windows ask of the window manager: the buttons of their title bars and the sizes the user can
// give them. The main window and the message box have a dialog's fixed frame; the directory dialog can be resized
// down to its least size, the frame included; none of them asks for a minimise or maximise button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/timer.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/modal_windows.h"
#include "tests/support/window_manager.h"
#include "tests/support/xserver.h"

namespace {

using testsupport::ServeUntil;
using testsupport::TWindowRequests;
using TSize = TWindowRequests::TSize;

const std::vector<std::string> CloseOnly{"menu"};

class TitleBarTest : public testsupport::MainFormTest {
protected:
  ~TitleBarTest() override {
    delete FrmSelDir;
    FrmSelDir = nullptr;
  }

  // The requests of the modal window that Open opens, read once the window is shown, framed by the manager when
  // one runs and, on the X server's word, Settled (the program answers the frame a moment later); the window is
  // cancelled then.
  TWindowRequests ModalRequests(const std::function<void()>& Open, bool Framed,
                                const std::function<bool(const TWindowRequests&)>& Settled = {}) {
    TWindowRequests r;
    TTimer inside(nullptr);
    inside.SetInterval(10);
    inside.OnTimer = [&](TObject*) {
      inside.SetEnabled(false);
      const std::string title = detail::ProbeSystemDialog().Title;
      ServeUntil([&] {
        r = testsupport::WindowRequests(title);
        return r.Found && (!Framed || r.Frame.Width > 0) && (!Settled || Settled(r));
      });
      for (Integer i = 0; i < Application()->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(Application()->Components(i)); f != nullptr && f->Modal())
          f->SetModalResult(mrCancel);
    };
    inside.SetEnabled(true);
    Open();
    return r;
  }

  // Each window's requests; Framed: a window manager runs and frames them.
  void CheckEachWindow(bool Framed) {
    std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
    Create();
    Form->Show();
    TWindowRequests main;
    ServeUntil([&] {
      main = testsupport::WindowRequests(Form->Caption());
      return main.Found && (!Framed || main.Frame.Width > 0);
    });
    {
      SCOPED_TRACE("main window");
      ASSERT_TRUE(main.Found);
      EXPECT_EQ(main.Buttons, CloseOnly);
      EXPECT_EQ(main.Least, (TSize{618, 531}));
      EXPECT_EQ(main.Largest, (TSize{618, 531}));
    }
    {
      SCOPED_TRACE("message box");
      const TWindowRequests box =
          ModalRequests([] { ShowMsgDialog("Not an image file", mtError, TMsgDlgButtons{mbOK}, 0); }, Framed);
      ASSERT_TRUE(box.Found);
      EXPECT_EQ(box.Buttons, CloseOnly);
      EXPECT_EQ(box.Least, box.Largest);
    }
    {
      SCOPED_TRACE("directory dialog");
      // At least 450 x 300 with the frame.
      const auto least = [](const TWindowRequests& R) {
        return TSize{450 - R.Frame.Width, 300 - R.Frame.Height};
      };
      const TWindowRequests dir = ModalRequests(
          [&] {
            std::string d = Dir.File("");
            ShowDirectoryDialog(d, "Pick a folder");
          },
          Framed, [&](const TWindowRequests& R) { return R.Least == least(R); });
      ASSERT_TRUE(dir.Found);
      EXPECT_EQ(dir.Buttons, CloseOnly);
      EXPECT_EQ(dir.Least, least(dir)) << "frame " << dir.Frame.Width << " x " << dir.Frame.Height;
      EXPECT_TRUE(dir.Largest.Width == 0 || dir.Largest.Width > 450);
    }
    SetDialogProvider(std::move(fakes));
  }
};

TEST_F(TitleBarTest, EachWindowAsksForTheButtonsAndSizesOfItsDesign) {
  JDX_NEED_XSERVER();
  CheckEachWindow(false);
}

class TitleBarUnderManagerTest : public TitleBarTest {
protected:
  testsupport::TWindowManager Manager;
};

TEST_F(TitleBarUnderManagerTest, TheLeastSizeOfTheDirectoryDialogTakesTheManagersFrameIn) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  CheckEachWindow(true);
}

}  // namespace
