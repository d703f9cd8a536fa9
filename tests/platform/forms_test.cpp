#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/window_grab.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/pixels.h"

namespace {

using detail::InjectClick;
using detail::InjectKey;
using testsupport::PixelAt;

// A small dialog with the controls the module's forms place.
class TSmallForm : public TForm {
public:
  explicit TSmallForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Import");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(300);
    SetClientHeight(200);
    Panel = Make<TPanel>();
    Panel->SetAlign(alTop);
    Panel->SetHeight(37);
    Load = new TSpeedButton(this);
    Load->SetParent(Panel);
    Load->SetFlat(true);
    Load->SetBounds(4, 4, 100, 29);
    Load->SetCaption("Load");
    Load->SetHint("load data files");
    Ok = Make<TButton>();
    Ok->SetBounds(200, 160, 90, 25);
    Ok->SetCaption("OK");
    Ok->SetModalResult(mrOk);
    Name = Make<TEdit>();
    Name->SetBounds(10, 50, 120, 21);
    Memo = Make<TMemo>();
    Memo->SetBounds(10, 80, 120, 60);
    Layouts = Make<TCheckListBox>();
    Layouts->SetBounds(150, 50, 140, 100);
    Label = Make<TLabel>();
    Label->SetBounds(10, 150, 50, 15);
    Label->SetCaption("-");
    Image = Make<TImage>();
    Image->SetBounds(140, 160, 16, 16);
  }
  template <class T>
  T* Make() {
    auto* c = new T(this);
    c->SetParent(this);
    return c;
  }
  TPanel* Panel;
  TSpeedButton* Load;
  TButton* Ok;
  TEdit* Name;
  TMemo* Memo;
  TCheckListBox* Layouts;
  TLabel* Label;
  TImage* Image;
};

TEST(Form, SmallFormOpensPaintsAndAnswersClicksAndKeys) {
  TSmallForm form(nullptr);
  std::vector<std::string> log;
  form.OnShow = [&](TObject*) { log.push_back("show"); };
  form.Load->OnClick = [&](TObject*) { log.push_back("load"); };
  form.Ok->OnClick = [&](TObject*) { log.push_back("ok"); };
  form.Name->OnChange = [&](TObject*) { log.push_back("name " + form.Name->Text()); };
  form.Layouts->OnClickCheck = [&](TObject*) { log.push_back("check"); };
  form.Layouts->Items()->Add("10 x 20");
  form.Layouts->Items()->Add("20 x 10");
  form.Show();
  Application()->ProcessMessages();
  EXPECT_EQ(form.Left(), (TForm::ScreenSize().X - 300) / 2);
  EXPECT_EQ(form.Panel->BoundsRect(), Rect(0, 0, 300, 37));

  InjectClick(*form.Load, 10, 10);
  InjectClick(*form.Ok, 5, 5);
  InjectKey(*form.Name, 'A', {}, "a");
  InjectKey(*form.Name, 'B', {ssShift}, "B");
  form.Layouts->SetChecked(1, true);
  EXPECT_TRUE(form.Layouts->Checked(1));
  EXPECT_EQ(form.Name->Text(), "aB");
  EXPECT_EQ(log, (std::vector<std::string>{"show", "load", "ok", "name a", "name aB"}));
  EXPECT_EQ(form.ModalResult(), mrOk) << "a button with a modal result sets its form's";

  form.Memo->Lines()->Add("first");
  form.Memo->Lines()->Add("second");
  EXPECT_EQ(form.Memo->Text(), "first\nsecond\n");

  TBitmap panel;
  form.Panel->PaintTo(panel);
  EXPECT_EQ(PixelAt(panel, 0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(PixelAt(panel, 299, 36), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelAt(panel, 150, 3), ColorToRGB(clBtnFace));
  form.Close();
  EXPECT_FALSE(form.Visible());
}

// A form whose picture is a pattern, so that a part of it drawn at the wrong place shows.
class TPatternForm : public TForm {
public:
  using TForm::TForm;

protected:
  void Paint() override {
    for (Integer y = 0; y < Height(); ++y)
      for (Integer x = 0; x < Width(); ++x)
        Canvas()->SetPixels(x, y, RGB(static_cast<Byte>(x * 3), static_cast<Byte>(y * 5), static_cast<Byte>(x ^ y)));
  }
};

TEST(Form, TheScreenShowsTheFormsPictureAroundTheWindowsOfItsChildren) {
  TPatternForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, 120, 90);
  // Windows that paint themselves whole, placed so that the part of the screen that is the form's own is no
  // single rectangle.
  const std::vector<TRect> children = {Rect(10, 10, 40, 30), Rect(60, 20, 110, 50), Rect(30, 60, 70, 80)};
  for (std::size_t i = 0; i < children.size(); ++i) {
    TWinControl* c = i % 2 == 0 ? static_cast<TWinControl*>(new TMemo(&form)) : new TCheckListBox(&form);
    c->SetParent(&form);
    c->SetBounds(children[i].Left, children[i].Top, children[i].Width(), children[i].Height());
  }
  form.Show();
  Application()->ProcessMessages();

  TBitmap picture;
  form.PaintTo(picture);
  TBitmap screen;
  detail::GrabWindow(form, screen);
  ASSERT_EQ(screen.Width(), 120);
  ASSERT_EQ(screen.Height(), 90);
  int differing = 0;
  for (Integer y = 0; y < 90; ++y)
    for (Integer x = 0; x < 120; ++x) {
      const bool child = std::any_of(children.begin(), children.end(), [&](const TRect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      });
      if (!child && PixelAt(screen, x, y) != PixelAt(picture, x, y)) ++differing;
    }
  EXPECT_EQ(differing, 0) << "pixels of the form's own part of the screen that are not its picture's";
  form.Close();
}

// What a control's key handlers saw: the codes of KeyDown and the characters of KeyPress.
struct TKeyLog {
  std::vector<Word> Downs;
  std::u32string Presses;
  void Attach(TWinControl& C) {
    C.OnKeyDown = [this](TObject*, Word& Key, TShiftState) { Downs.push_back(Key); };
    C.OnKeyPress = [this](TObject*, char32_t& Key) { Presses += Key; };
  }
};

TEST(Form, EveryTypedCharacterReachesEditAndMemoWithTheClassLibrarysKeyEvents) {
  const struct {
    std::string Typed;
    char32_t Character;
    Word Code;  // of KeyDown, 0 for none
  } cases[] = {
      {"a", U'a', 'A'},          {"Z", U'Z', 'Z'},          {"7", U'7', '7'},          {" ", U' ', VK_SPACE},
      {"!", U'!', '1'},          {"\"", U'"', VK_OEM_7},    {"#", U'#', '3'},          {"$", U'$', '4'},
      {"%", U'%', '5'},          {"&", U'&', '7'},          {"'", U'\'', VK_OEM_7},    {"(", U'(', '9'},
      {")", U')', '0'},          {":", U':', VK_OEM_1},     {";", U';', VK_OEM_1},     {"<", U'<', VK_OEM_COMMA},
      {"?", U'?', VK_OEM_2},     {"@", U'@', '2'},          {"[", U'[', VK_OEM_4},     {"\\", U'\\', VK_OEM_5},
      {"]", U']', VK_OEM_6},     {"^", U'^', '6'},          {"`", U'`', VK_OEM_3},     {"{", U'{', VK_OEM_4},
      {"|", U'|', VK_OEM_5},     {"}", U'}', VK_OEM_6},     {"~", U'~', VK_OEM_3},     {"Ö", U'Ö', 0},
      {"ü", U'ü', 0},            {"ß", U'ß', 0},            {"µ", U'µ', 0},            {"°", U'°', 0},
      {"€", U'€', 0},            {"Ω", U'Ω', 0},            {"\U0001F600", U'\U0001F600', 0},
  };
  TSmallForm form(nullptr);
  std::string all;
  for (TWinControl* control : {static_cast<TWinControl*>(form.Name), static_cast<TWinControl*>(form.Memo)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Typed);
      TKeyLog log;
      log.Attach(*control);
      detail::InjectTyping(*control, c.Typed);
      EXPECT_EQ(log.Downs, c.Code == 0 ? std::vector<Word>{} : std::vector<Word>{c.Code});
      EXPECT_EQ(log.Presses, std::u32string(1, c.Character));
      if (control == form.Name) all += c.Typed;
    }
  }
  EXPECT_EQ(form.Name->Text(), all);
  EXPECT_EQ(form.Memo->Text(), all + "\n");
}

TEST(Form, InputMethodTextArrivesAsKeyPressesThatHandlersMayConsumeOrReplace) {
  TSmallForm form(nullptr);
  TKeyLog log;
  log.Attach(*form.Name);
  form.Name->OnKeyPress = [&](TObject*, char32_t& Key) {
    log.Presses += Key;
    if (Key == U'-') Key = 0;
    if (Key == U'a') Key = U'b';
  };
  detail::InjectInputMethodCommit(*form.Name, "é");
  detail::InjectTyping(*form.Name, "a-ä");
  detail::InjectInputMethodCommit(*form.Name, "Ölfilm a-z");
  EXPECT_EQ(form.Name->Text(), "ébäÖlfilm bz");
  EXPECT_EQ(log.Presses, U"éa-äÖlfilm a-z");
  EXPECT_EQ(log.Downs, (std::vector<Word>{'A', VK_OEM_MINUS})) << "committed text has no key codes";

  detail::InjectInputMethodCommit(*form.Memo, "Typed: Ölfilm (25 °C); µ? \"x\" a!b");
  EXPECT_EQ(form.Memo->Text(), "Typed: Ölfilm (25 °C); µ? \"x\" a!b\n");
}

TEST(Form, ListsAndMemosKeepTheirBoundsWhenScrollBarsAppear) {
  TSmallForm form(nullptr);
  form.Show();
  Application()->ProcessMessages();
  const TRect list = form.Layouts->BoundsRect();
  const TRect memo = form.Memo->BoundsRect();
  for (int i = 0; i < 60; ++i) {
    form.Layouts->Items()->Add("a rather long layout item text " + std::to_string(i));
    form.Memo->Lines()->Add("a rather long line of the memo that does not fit its width " + std::to_string(i));
  }
  form.Layouts->SetItemIndex(30);
  Application()->ProcessMessages();
  EXPECT_EQ(form.Layouts->BoundsRect(), list);
  EXPECT_EQ(form.Memo->BoundsRect(), memo);
  form.Close();
}

TEST(Form, CloseAsksTheHandlerForItsAction) {
  struct Case {
    TCloseAction Action;
    bool StaysVisible;
  } cases[] = {{caHide, false}, {caNone, true}, {caMinimize, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Action));
    TForm form(nullptr);
    form.OnClose = [&](TObject*, TCloseAction& Action) {
      EXPECT_EQ(Action, caHide);
      Action = c.Action;
    };
    form.Show();
    form.Close();
    EXPECT_EQ(form.Visible(), c.StaysVisible);
  }
}

TEST(Form, CaFreeFreesTheFormAfterTheHandlerAndFiresOnDestroy) {
  bool destroyed = false;
  auto* form = new TForm(nullptr);
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  form->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  form->Show();
  form->Close();
  EXPECT_FALSE(destroyed);
  Application()->ProcessMessages();
  EXPECT_TRUE(destroyed);
}

TEST(Form, TheFirstFormMadeIsTheMainFormUntilItEndsAndTheNextOneMadeThen) {
  ASSERT_EQ(Application()->MainForm(), nullptr);
  TForm* first = nullptr;
  TForm* second = nullptr;
  Application()->CreateForm(first);
  Application()->CreateForm(second);
  EXPECT_EQ(Application()->MainForm(), first);
  delete first;
  EXPECT_EQ(Application()->MainForm(), nullptr);
  delete second;
  Application()->CreateForm(first);
  EXPECT_EQ(Application()->MainForm(), first);
  delete first;
}

TEST(Form, ShowModalGoesThroughTheProviderAndReturnsTheModalResult) {
  testsupport::TFakeDialogs dialogs;
  TSmallForm form(nullptr);
  bool shown = false;
  form.OnShow = [&](TObject*) { shown = true; };
  dialogs.OnShowModal = [](TForm& F) { InjectClick(*static_cast<TSmallForm&>(F).Ok, 2, 2); };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(form.Modal());
}

TEST(Form, DefaultModalLoopEndsWithTheResultAndCloseGivesCancel) {
  TSmallForm form(nullptr);
  std::vector<TCloseAction> closes;
  form.OnClose = [&](TObject*, TCloseAction& Action) { closes.push_back(Action); };
  // The click arrives through the message loop once the modal loop runs.
  TTimer click(nullptr);
  click.SetInterval(1);
  click.OnTimer = [&](TObject*) {
    click.SetEnabled(false);
    InjectClick(*form.Ok, 2, 2);
  };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(closes.size(), 1u);
  EXPECT_FALSE(form.Visible());

  form.OnShow = [&](TObject*) { form.Close(); };
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Form, AModalFormBlocksClicksOnTheOtherWindowsUntilItCloses) {
  TSmallForm main(nullptr);
  int loads = 0;
  main.Load->OnClick = [&](TObject*) { ++loads; };
  main.Show();
  TSmallForm box(nullptr);
  int loadsWhileModal = -1;
  TTimer click(nullptr);
  click.SetInterval(1);
  click.OnTimer = [&](TObject*) {
    click.SetEnabled(false);
    detail::InjectSystemClick(*main.Load, 10, 10);
    loadsWhileModal = loads;
    detail::InjectSystemClick(*box.Ok, 5, 5);
  };
  EXPECT_EQ(box.ShowModal(), mrOk);
  EXPECT_EQ(loadsWhileModal, 0);
  detail::InjectSystemClick(*main.Load, 10, 10);
  EXPECT_EQ(loads, 1) << "the other window takes clicks again once the modal one is closed";
}

TEST(Dialogs, MessageBoxesAndTheOpenDialogAreAnsweredByTheProvider) {
  testsupport::TFakeDialogs dialogs;
  Application()->SetTitle("jdximport test");
  ShowMessage("hello");
  dialogs.Answer = IDYES;
  EXPECT_EQ(Application()->MessageBox("Sure?", "Confirm", MB_YESNO | MB_ICONQUESTION), IDYES);
  ASSERT_EQ(dialogs.Messages.size(), 2u);
  EXPECT_EQ(dialogs.Messages[0].Caption, "jdximport test");
  EXPECT_EQ(dialogs.Messages[1].Flags, MB_YESNO | MB_ICONQUESTION);

  TOpenDialog od(nullptr);
  od.SetFilter("JCAMP-DX|*.dx");
  EXPECT_FALSE(od.Execute());
  dialogs.OpenFileName = "/data/a.dx";
  EXPECT_TRUE(od.Execute());
  EXPECT_EQ(od.FileName(), "/data/a.dx");
  EXPECT_EQ(dialogs.OpenDialogCalls, 2);
}

TEST(Halt, InAHandlerEndsTheLoopAndContinuesFromTheCaller) {
  testsupport::THaltRecorder halts;
  TForm form(nullptr);
  auto* b = new TButton(&form);
  b->SetParent(&form);
  b->OnClick = [](TObject*) { Halt(3); };
  InjectClick(*b, 2, 2);
  ASSERT_EQ(halts.Codes, (std::vector<int>{3}));
  EXPECT_THROW(Application()->ProcessMessages(), EHalt);
  EXPECT_NO_THROW(Application()->ProcessMessages());
  EXPECT_THROW(Halt(0), EHalt);
}

}  // namespace
