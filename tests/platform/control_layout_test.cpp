// The placing of aligned and anchored controls, and what their windows are told, with a window system that
// only records.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/control_peer.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/timer.h"

namespace {

// A window that logs every property its control pushes, as "<control's caption> <property> <value>".
class TRecordingPeer : public detail::TControlPeer {
public:
  TRecordingPeer(TControl* Control, std::vector<std::string>& Log, std::vector<std::unique_ptr<TRecordingPeer>>& Freed)
      : TControlPeer(Control), FName(Control->Caption()), FLog(Log), FFreed(Freed) {}

  bool IsWindow() const override { return false; }
  void SetBounds(Integer L, Integer T, Integer W, Integer H) override {
    Note("bounds " + std::to_string(L) + "," + std::to_string(T) + "," + std::to_string(W) + "," + std::to_string(H));
  }
  void SetVisible(bool Value) override { Note(Value ? "shown" : "hidden"); }
  void SetEnabled(bool Value) override { Note(Value ? "enabled" : "disabled"); }
  void PushFont(const TFont&) override {}
  void Update() override {}
  void SetMouseGrab(bool Value) override { Note(Value ? "grab" : "ungrab"); }
  void SetTabStop(bool) override {}
  void SetFocus() override { Note("focus"); }
  bool HasFocus() const override { return false; }

protected:
  void Release() override {
    Note("released");
    FFreed.emplace_back(this);
  }

private:
  void Note(const std::string& What) { FLog.push_back(FName + " " + What); }

  std::string FName;
  std::vector<std::string>& FLog;
  std::vector<std::unique_ptr<TRecordingPeer>>& FFreed;
};

// Installed for its life: painted controls get recording windows; everything else goes to the real backend.
class TRecordingWindows : public detail::TGuiBackend {
public:
  TRecordingWindows() : FReal(detail::SetGuiBackend(this)) {}
  ~TRecordingWindows() override { detail::SetGuiBackend(FReal); }
  TRecordingWindows(const TRecordingWindows&) = delete;
  TRecordingWindows& operator=(const TRecordingWindows&) = delete;

  void EnsureApplication() override { FReal->EnsureApplication(); }
  detail::TControlPeer* NewPaintPeer(TControl* Control, detail::TControlPeer*) override {
    return new TRecordingPeer(Control, Log, Freed);
  }
  detail::TTreeViewPeer* NewTreeViewPeer(TTreeView* View, detail::TControlPeer* ParentPeer) override {
    return FReal->NewTreeViewPeer(View, ParentPeer);
  }
  detail::TButtonPeer* NewButtonPeer(TButton* Button, detail::TControlPeer* ParentPeer) override {
    return FReal->NewButtonPeer(Button, ParentPeer);
  }
  detail::TEditPeer* NewEditPeer(TEdit* Edit, detail::TControlPeer* ParentPeer) override {
    return FReal->NewEditPeer(Edit, ParentPeer);
  }
  detail::TMemoPeer* NewMemoPeer(TMemo* Memo, detail::TControlPeer* ParentPeer) override {
    return FReal->NewMemoPeer(Memo, ParentPeer);
  }
  detail::TCheckListPeer* NewCheckListPeer(TCheckListBox* List, detail::TControlPeer* ParentPeer) override {
    return FReal->NewCheckListPeer(List, ParentPeer);
  }
  detail::TFormPeer* NewFormPeer(TForm* Form) override { return FReal->NewFormPeer(Form); }
  TPoint ScreenSize() override { return FReal->ScreenSize(); }
  std::unique_ptr<detail::TEventTimer> NewTimer(std::function<void()> OnTick) override {
    return FReal->NewTimer(std::move(OnTick));
  }
  void ShowScreenCursor(TCursor Cursor, const TCursorImage* Picture) override {
    FReal->ShowScreenCursor(Cursor, Picture);
  }
  void Post(std::function<void()> F) override { FReal->Post(std::move(F)); }
  void RunLoopUntil(const std::function<bool()>& Stop) override { FReal->RunLoopUntil(Stop); }
  void ProcessEvents() override { FReal->ProcessEvents(); }
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) override {
    return FReal->MessageBox(Text, Caption, Flags);
  }
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override { return FReal->ExecuteOpenDialog(Dialog); }

  std::vector<std::string> Log;
  std::vector<std::unique_ptr<TRecordingPeer>> Freed;

private:
  detail::TGuiBackend* FReal;
};

TCustomControl* Child(TWinControl& Parent, const std::string& Name, TRect Bounds, TAlign Align = alNone) {
  auto* c = new TCustomControl(&Parent);
  c->SetCaption(Name);
  c->SetParent(&Parent);
  c->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  c->SetAlign(Align);
  return c;
}

TEST(ControlLayout, AlignedControlsTakeTheirSidesInOrderAndTheClientGetsTheRest) {
  // A 200 x 100 parent; each side takes the given thickness from what the ones before left.
  TCustomControl parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  TCustomControl* top = Child(parent, "top", Bounds(5, 5, 50, 20), alTop);
  TCustomControl* bottom = Child(parent, "bottom", Bounds(5, 5, 50, 15), alBottom);
  TCustomControl* left = Child(parent, "left", Bounds(5, 5, 30, 50), alLeft);
  TCustomControl* right = Child(parent, "right", Bounds(5, 5, 40, 50), alRight);
  TCustomControl* client = Child(parent, "client", Bounds(5, 5, 10, 10), alClient);
  TCustomControl* hidden = Child(parent, "hidden", Bounds(5, 5, 50, 30), alTop);
  hidden->Hide();
  const struct {
    TCustomControl* Control;
    TRect At200x100;
    TRect At300x160;
  } cases[] = {
      {top, Rect(0, 0, 200, 20), Rect(0, 0, 300, 20)},
      {bottom, Rect(0, 85, 200, 100), Rect(0, 145, 300, 160)},
      {left, Rect(0, 20, 30, 85), Rect(0, 20, 30, 145)},
      {right, Rect(160, 20, 200, 85), Rect(260, 20, 300, 145)},
      {client, Rect(30, 20, 160, 85), Rect(30, 20, 260, 145)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Control->BoundsRect(), c.At200x100) << c.Control->Caption();
  parent.SetBounds(0, 0, 300, 160);
  for (const auto& c : cases) EXPECT_EQ(c.Control->BoundsRect(), c.At300x160) << c.Control->Caption();
  hidden->Show();
  EXPECT_EQ(hidden->BoundsRect(), Rect(0, 20, 300, 50)) << "a shown aligned control takes its place";
  EXPECT_EQ(left->BoundsRect(), Rect(0, 50, 30, 145));
}

TEST(ControlLayout, AnchorsKeepTheDistancesToTheirEdges) {
  // A 40 x 20 control at (150, 60) in a 200 x 100 parent: 10 from the right edge, 20 from the bottom one.
  const struct {
    TAnchors Anchors;
    TRect After300x150;
  } cases[] = {
      {{akLeft, akTop}, Rect(150, 60, 190, 80)},
      {{akTop, akRight}, Rect(250, 60, 290, 80)},
      {{akLeft, akTop, akRight}, Rect(150, 60, 290, 80)},
      {{akLeft, akBottom}, Rect(150, 110, 190, 130)},
      {{akLeft, akTop, akBottom}, Rect(150, 60, 190, 130)},
      {{akLeft, akTop, akRight, akBottom}, Rect(150, 60, 290, 130)},
      {{akRight, akBottom}, Rect(250, 110, 290, 130)},
  };
  for (const auto& c : cases) {
    TCustomControl parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TCustomControl* child = Child(parent, "child", Rect(150, 60, 190, 80));
    child->SetAnchors(c.Anchors);
    parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(child->BoundsRect(), c.After300x150) << testing::PrintToString(c.After300x150);
    parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(child->BoundsRect(), Rect(150, 60, 190, 80)) << "back to the first size";
  }
}

TEST(ControlLayout, WindowsFollowTheControlsAndAreLetGoWhenTheControlIsFreed) {
  TRecordingWindows windows;
  {
    TCustomControl parent(nullptr);
    parent.SetCaption("parent");
    parent.SetBounds(0, 0, 200, 100);
    TCustomControl* client = Child(parent, "client", Rect(0, 0, 10, 10), alClient);
    TCustomControl* free = Child(parent, "free", Rect(10, 10, 20, 20));
    parent.HandleNeeded();
    ASSERT_TRUE(client->HandleAllocated());
    windows.Log.clear();

    parent.SetBounds(0, 0, 120, 80);
    client->SetEnabled(false);
    free->Hide();
    free->SetMouseCapture(true);
    free->SetMouseCapture(false);
    EXPECT_EQ(windows.Log, (std::vector<std::string>{"parent bounds 0,0,120,80", "client bounds 0,0,120,80",
                                                     "client disabled", "free hidden", "free grab", "free ungrab"}));
    windows.Log.clear();
    delete free;
    EXPECT_EQ(windows.Log, std::vector<std::string>{"free released"});
    EXPECT_EQ(windows.Freed.back()->Control(), nullptr);
    windows.Log.clear();
  }
  EXPECT_EQ(windows.Log, (std::vector<std::string>{"client released", "parent released"}))
      << "the children's windows go first";
  for (const auto& p : windows.Freed) EXPECT_EQ(p->Control(), nullptr);
}

}  // namespace
