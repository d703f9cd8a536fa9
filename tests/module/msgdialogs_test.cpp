#include <gtest/gtest.h>

#include <memory>

#include "module/msgdialogs.h"
#include "platform/gui/application.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/modal_windows.h"

namespace {

// Sets DialogLanguage for one test and restores it.
class MsgDialogs : public ::testing::Test {
protected:
  void TearDown() override { DialogLanguage = 1; }
  testsupport::TFakeDialogs Dialogs;
};

TButton* ButtonOf(TForm& Form, const std::string& Name) { return dynamic_cast<TButton*>(Form.FindComponent(Name)); }

std::vector<std::string> ButtonNames(TForm& Form) {
  std::vector<std::string> names;
  for (Integer i = 0; i < Form.ComponentCount(); ++i)
    if (dynamic_cast<TButton*>(Form.Components(i)) != nullptr) names.push_back(Form.Components(i)->Name());
  return names;
}

TEST_F(MsgDialogs, CaptionsFollowTheDialogLanguage) {
  struct Case {
    Byte Language;
    TMsgDlgType Type;
    std::string Caption, Yes, Cancel, Close;
  };
  const Case cases[] = {
      {0, mtWarning, "Warning", "&Yes", "Cancel", "&Close"},
      {1, mtError, "Error", "&Yes", "Cancel", "&Close"},
      {2, mtConfirmation, "Best\xC3\xA4tigung", "&Ja", "Abbruch", "&Schlie\xC3\x9F" "en"},
      {3, mtError, "Faute", "&Oui", "%%Cancel", "&Close"},
      {4, mtInformation, "Information", "&Si", "Abrir", "&Close"},
      {9, mtConfirmation, "Confirm", "&Yes", "Cancel", "&Close"},  // no such row: English
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Language));
    DialogLanguage = c.Language;
    const std::unique_ptr<TMessageForm> f(BuildMsgForm("text", c.Type, {mbYes, mbCancel, mbClose}));
    EXPECT_EQ(f->Caption(), c.Caption);
    EXPECT_EQ(ButtonOf(*f, "Yes")->Caption(), c.Yes);
    EXPECT_EQ(ButtonOf(*f, "Cancel")->Caption(), c.Cancel);
    EXPECT_EQ(ButtonOf(*f, "Close")->Caption(), c.Close);
  }
}

TEST_F(MsgDialogs, OkAloneIsDefaultAndCancelAndReturnsOne) {
  DialogLanguage = 2;
  std::string caption;
  Dialogs.OnShowModal = [&](TForm& Form) {
    caption = Form.Caption();
    EXPECT_EQ(ButtonNames(Form), std::vector<std::string>{"OK"});
    TButton* ok = ButtonOf(Form, "OK");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Default());
    EXPECT_TRUE(ok->Cancel());
    ok->Click();
  };
  EXPECT_EQ(ShowMsgDialog("Kein Verzeichnis", mtError, {mbOK}, 0), mrOk);
  EXPECT_EQ(caption, "Fehler");
}

TEST_F(MsgDialogs, DefaultAndCancelButtonsFollowTheButtonSet) {
  struct Case {
    TMsgDlgButtons Buttons;
    std::string Default, Cancel;
  };
  const Case cases[] = {
      {{mbYes, mbNo}, "Yes", "No"},
      {{mbAbort, mbRetry, mbIgnore}, "Retry", ""},
      {{mbOK, mbCancel}, "OK", "Cancel"},
      {{mbYes, mbNo, mbCancel}, "Yes", "Cancel"},
      {{mbAll, mbHelp}, "", ""},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TMessageForm> f(BuildMsgForm("text", mtConfirmation, c.Buttons));
    std::string def, cancel;
    for (const std::string& name : ButtonNames(*f)) {
      SCOPED_TRACE(name);
      if (ButtonOf(*f, name)->Default()) def += name;
      if (ButtonOf(*f, name)->Cancel()) cancel += name;
    }
    EXPECT_EQ(def, c.Default);
    EXPECT_EQ(cancel, c.Cancel);
  }
}

TEST_F(MsgDialogs, EnterPressesTheDefaultButtonWhichHasTheFocusAndEscTheCancelButton) {
  struct Case {
    TMsgDlgButtons Buttons;
    const char* Focused;
    TModalResult Enter, Esc;
  };
  const Case cases[] = {
      {{mbOK}, "OK", mrOk, mrOk},
      {{mbYes, mbNo}, "Yes", mrYes, mrNo},
      {{mbAbort, mbRetry, mbIgnore}, "Retry", mrRetry, mrNone},
      {{mbOK, mbCancel}, "OK", mrOk, mrCancel},
      {{mbYes, mbNo, mbCancel}, "Yes", mrYes, mrCancel},
  };
  for (const Case& c : cases) {
    for (const Word key : {VK_RETURN, VK_ESCAPE}) {
      SCOPED_TRACE(std::string(c.Focused) + (key == VK_RETURN ? ", Enter" : ", Esc"));
      std::string focused;
      Dialogs.OnShowModal = [&](TForm& Form) {
        Form.Show();
        TButton* expected = ButtonOf(Form, c.Focused);
        ASSERT_TRUE(testsupport::ServeUntil([&] { return expected->Focused(); }));
        for (const std::string& name : ButtonNames(Form))
          if (ButtonOf(Form, name)->Focused()) focused += name;
        ASSERT_TRUE(detail::InjectSystemKey(key, {}, key == VK_RETURN ? "\r" : "\x1b"));
        Form.Hide();
      };
      EXPECT_EQ(ShowMsgDialog("text", mtConfirmation, c.Buttons, 0), key == VK_RETURN ? c.Enter : c.Esc);
      EXPECT_EQ(focused, c.Focused);
    }
  }
}

TEST_F(MsgDialogs, TheHelpButtonAsksTheHelpSystemForTheFormsHelpContext) {
  std::vector<std::pair<Integer, std::string>> asked;
  Application()->OnHelp = [&](Integer Context, const std::string& File) {
    asked.emplace_back(Context, File);
    return true;
  };
  Application()->SetHelpFile("module.chm");
  Dialogs.OnShowModal = [&](TForm& Form) {
    ButtonOf(Form, "Help")->Click();
    EXPECT_EQ(Form.ModalResult(), mrNone);
    ButtonOf(Form, "OK")->Click();
  };
  EXPECT_EQ(ShowMsgDialog("text", mtInformation, {mbOK, mbHelp}, 12), mrOk);
  EXPECT_EQ(ShowMsgDialogAt("text", mtInformation, {mbOK, mbHelp}, 7, -1, -1, "box.chm"), mrOk);
  Application()->OnHelp = nullptr;
  Application()->SetHelpFile("");
  const std::vector<std::pair<Integer, std::string>> expected{{12, "module.chm"}, {7, "box.chm"}};
  EXPECT_EQ(asked, expected);
}

TEST_F(MsgDialogs, ThePressedButtonsResultIsReturnedAndTheFormFreed) {
  DialogLanguage = 4;
  const Integer before = Application()->ComponentCount();
  Dialogs.OnShowModal = [&](TForm& Form) {
    EXPECT_EQ(Application()->ComponentCount(), before + 1);
    EXPECT_EQ(ButtonNames(Form), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(ButtonOf(Form, "Yes")->Caption(), "&Si");
    EXPECT_EQ(ButtonOf(Form, "No")->Caption(), "&Non");
    ButtonOf(Form, "No")->Click();
  };
  EXPECT_EQ(ShowMsgDialog("?", mtConfirmation, {mbNo, mbYes}, 0), mrNo);
  EXPECT_EQ(Application()->ComponentCount(), before);
}

TEST_F(MsgDialogs, ButtonsAreCentredInOneRowBelowTheText) {
  const std::unique_ptr<TMessageForm> f(BuildMsgForm("text", mtWarning, {mbOK, mbCancel, mbHelp}));
  const TButton* ok = ButtonOf(*f, "OK");
  const TButton* cancel = ButtonOf(*f, "Cancel");
  const TButton* help = ButtonOf(*f, "Help");
  const TControl* message = dynamic_cast<TControl*>(f->FindComponent("Message"));
  const TControl* image = dynamic_cast<TControl*>(f->FindComponent("Image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->BoundsRect(), Bounds(image->Left(), message->Top(), 32, 32));
  EXPECT_GT(message->Left(), image->Left() + 32);
  EXPECT_EQ(ok->Width(), cancel->Width());
  EXPECT_EQ(ok->Top(), cancel->Top());
  EXPECT_GE(ok->Top(), std::max(message->Top() + message->Height(), image->Top() + 32));
  const Integer gap = cancel->Left() - (ok->Left() + ok->Width());
  EXPECT_GT(gap, 0);
  EXPECT_EQ(help->Left(), cancel->Left() + cancel->Width() + gap);
  EXPECT_LE(std::abs(ok->Left() - (f->ClientWidth() - (help->Left() + help->Width()))), 1);
  EXPECT_EQ(help->ModalResult(), mrNone);
  EXPECT_EQ(f->BorderStyle(), bsDialog);
}

TEST_F(MsgDialogs, ACustomMessageWithoutButtonsHasNoIconAndTheApplicationsTitle) {
  for (Byte language : {Byte(1), Byte(3)}) {
    DialogLanguage = language;
    const std::unique_ptr<TMessageForm> f(BuildMsgForm("Only text", mtCustom, {}));
    EXPECT_EQ(f->Caption(), Application()->Title());
    EXPECT_EQ(f->FindComponent("Image"), nullptr);
    EXPECT_TRUE(ButtonNames(*f).empty());
    const TControl* message = dynamic_cast<TControl*>(f->FindComponent("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Caption(), "Only text");
    EXPECT_GT(message->Left(), 0);
    EXPECT_EQ(f->ClientWidth(), message->Width() + 2 * message->Left());
  }
}

TEST_F(MsgDialogs, ALongMessageIsWrappedWithinHalfTheScreen) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
  const std::unique_ptr<TMessageForm> shortOne(BuildMsgForm("word0", mtInformation, {mbOK}));
  const std::unique_ptr<TMessageForm> f(BuildMsgForm(text, mtInformation, {mbOK}));
  const TControl* line = dynamic_cast<TControl*>(shortOne->FindComponent("Message"));
  const TControl* message = dynamic_cast<TControl*>(f->FindComponent("Message"));
  EXPECT_LE(message->Width(), TForm::ScreenSize().X / 2);
  EXPECT_GT(message->Width(), TForm::ScreenSize().X / 4);
  EXPECT_GE(message->Height(), 3 * line->Height());
  EXPECT_GT(f->ClientHeight() - shortOne->ClientHeight(), 2 * line->Height());
}

TEST_F(MsgDialogs, APositionGivenReplacesTheComputedOne) {
  const std::unique_ptr<TMessageForm> built(BuildMsgForm("text", mtWarning, {mbOK}));
  EXPECT_EQ(built->Left(), TForm::ScreenSize().X / 2 - built->Width() / 2);
  struct Case {
    Integer X, Y, Left, Top;
    TPosition Position;
  };
  const Case cases[] = {
      {10, -1, 10, built->Top(), poDesigned},
      {-1, 20, built->Left(), 20, poDesigned},
      {-1, -1, built->Left(), built->Top(), poScreenCenter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.X);
    Dialogs.OnShowModal = [&](TForm& Form) {
      EXPECT_EQ(Form.Left(), c.Left);
      EXPECT_EQ(Form.Top(), c.Top);
      EXPECT_EQ(Form.Position(), c.Position);
      EXPECT_EQ(dynamic_cast<TMessageForm&>(Form).HelpContext(), 7);
      EXPECT_EQ(dynamic_cast<TMessageForm&>(Form).HelpFile(), "help.chm");
      Form.SetModalResult(mrOk);
    };
    EXPECT_EQ(ShowMsgDialogAt("text", mtWarning, {mbOK}, 7, c.X, c.Y, "help.chm"), mrOk);
  }
}

}  // namespace
