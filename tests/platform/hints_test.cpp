// Hints as the window shows them when the mouse rests on a control: the control's ShowHint (or its parent's,
// through ParentShowHint) and the application's ShowHint decide, and the text is the first Hint found from the
// control up through its parents.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/stdctrls.h"
#include "platform/qt/testing/input_injection.h"

namespace {

class THintForm : public TForm {
public:
  explicit THintForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(300);
    SetClientHeight(120);
    Panel = new TPanel(this);
    Panel->SetParent(this);
    Panel->SetAlign(alTop);
    Panel->SetHeight(37);
    Load = new TSpeedButton(this);
    Load->SetParent(Panel);
    Load->SetBounds(4, 4, 100, 29);
    Load->SetHint("load data files");
    Name = new TEdit(this);
    Name->SetParent(this);
    Name->SetBounds(10, 50, 120, 21);
    Name->SetHint("name of the sample");
  }
  TPanel* Panel;
  TSpeedButton* Load;
  TEdit* Name;
};

class ApplicationShowHint : public ::testing::Test {
protected:
  ~ApplicationShowHint() override { Application()->SetShowHint(true); }
};

TEST_F(ApplicationShowHint, DecidesWithTheControlsOrItsParentsShowHintWhichHintShows) {
  struct Case {
    const char* Name;
    std::function<void(THintForm&)> Set;
    const char* OnLoad;
    const char* OnName;
  };
  const Case cases[] = {
      {"nothing set: the form's ShowHint is off", [](THintForm&) {}, "", ""},
      {"the controls' own ShowHint",
       [](THintForm& f) {
         f.Load->SetShowHint(true);
         f.Name->SetShowHint(true);
       },
       "load data files", "name of the sample"},
      {"the form's ShowHint reaches the controls through the panel", [](THintForm& f) { f.SetShowHint(true); },
       "load data files", "name of the sample"},
      {"a control's own ShowHint off beats its parent's",
       [](THintForm& f) {
         f.SetShowHint(true);
         f.Load->SetShowHint(false);
       },
       "", "name of the sample"},
      {"ParentShowHint switched off keeps the value followed until then",
       [](THintForm& f) {
         f.SetShowHint(true);
         f.Load->SetParentShowHint(false);
         f.SetShowHint(false);
       },
       "load data files", ""},
      {"ParentShowHint switched on follows the parent again",
       [](THintForm& f) {
         f.Load->SetShowHint(true);
         f.Load->SetParentShowHint(true);
       },
       "", ""},
      {"the application's ShowHint off hides every hint",
       [](THintForm& f) {
         f.Load->SetShowHint(true);
         f.Name->SetShowHint(true);
         Application()->SetShowHint(false);
       },
       "", ""},
      {"a disabled control shows its hint",
       [](THintForm& f) {
         f.Load->SetShowHint(true);
         f.Load->SetEnabled(false);
       },
       "load data files", ""},
      {"a control without a hint shows its parent's",
       [](THintForm& f) {
         f.Load->SetShowHint(true);
         f.Load->SetHint("");
         f.Panel->SetHint("the tool bar");
       },
       "the tool bar", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Application()->SetShowHint(true);
    THintForm form(nullptr);
    c.Set(form);
    form.Show();
    EXPECT_EQ(detail::InjectHintRequest(*form.Load, 10, 10), c.OnLoad);
    EXPECT_EQ(detail::InjectHintRequest(*form.Name, 10, 10), c.OnName);
  }
}

}  // namespace
