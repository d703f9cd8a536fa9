#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "module/Lingvar2000.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/rtti.h"
#include "suite/visual/KRD_dodari.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Load;

// Latin-1 bytes, as the tables are stored: "\xE4" is "ä", "\xC4" is "Ä".
const std::string Table =
    "a remark before the first record\r\n"
    "[Hello]=Hallo|$$\r\n"
    "[Please\r\n   select]=Bitte w\xE4hlen|$$\r\n"
    "[   leading]=Lead|$$\r\n"
    "[  \t ]=Empty key|$$\r\n"
    "[multi]=Line 1\\nLine 2|$$\r\n"
    "[crlf]=A\r\nB|$$\r\n"
    "[upper]=Keep\\N|$$\r\n"
    "[app]=Run <%appName%> now|$$\r\n"
    "[dup]=first|$$[DUP]=second|$$\r\n"
    "[\xC4rger]=Anger|$$\r\n"
    "[trail ]=T|$$\r\n"
    "[hello world]=HW|$$\r\n"
    "[value <%1%>]=Wert <%1%>|$$\r\n"
    "[ok]=Okay|$$\r\n"
    "[tail]=never ends";

std::unique_ptr<TLingvar2000> Loaded(const std::string& Bytes, const std::string& AppName = "/opt/jdx/jdximport") {
  auto engine = std::make_unique<TLingvar2000>(AppName);
  TMemoryStream m;
  Load(m, Bytes);
  engine->LoadFromStream(m);
  return engine;
}

TEST(Lingvar2000, LooksUpTextsInTheLoadedTable) {
  const auto lv = Loaded(Table);
  struct Case {
    std::string From;
    std::vector<std::string> Params;
    std::string To;
  };
  const Case cases[] = {
      {"hello", {}, "Hallo"},
      {"HELLO", {}, "Hallo"},
      {"Hello", {}, "Hallo"},
      {"Hello ", {}, "Hello "},              // trailing blank: no key
      {"Hello  World", {}, "Hello  World"},  // looked-up texts are not normalised
      {"hello world", {}, "HW"},
      {"please select", {}, "Bitte w\xC3\xA4hlen"},  // key over two lines; text as UTF-8
      {"leading", {}, "Lead"},
      {"", {}, "Empty key"},
      {"multi", {}, "Line 1\r\nLine 2"},
      {"crlf", {}, "A  B"},
      {"upper", {}, "Keep\\N"},
      {"app", {}, "Run /opt/jdx/jdximport now"},
      {"dup", {}, "first"},
      {"\xC3\x84RGER", {}, "Anger"},           // only ASCII letters are lowered
      {"\xC3\xA4rger", {}, "\xC3\xA4rger"},
      {"trail ", {}, "T"},
      {"trail", {}, "trail"},
      {"tail", {}, "tail"},                    // a record without its end marker is dropped
      {"Value <%1%>", {"x"}, "Wert x"},
      {"Value <%1%> of <%2%>", {"a", "b"}, "Value a of b"},
      {"Value <%1%> of <%2%>", {"a"}, "Value a of <%2%>"},
      {"Value <%1%> of <%2%>", {"<%2%>", "x"}, "Value x of x"},
      {"<%1%><%1%>", {"<%1%>"}, "<%1%><%1%>"},  // an inserted parameter is not scanned in the same pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    EXPECT_EQ(lv->Translate(c.From, c.Params), c.To);
  }
}

TEST(Lingvar2000, FindsNothingBeforeALoadOrInATableWithoutMarkers) {
  TLingvar2000 empty("x");
  EXPECT_EQ(empty.Translate("Hello"), "Hello");
  EXPECT_EQ(Loaded("[Hello]=Hallo")->Translate("Hello"), "Hello");
  EXPECT_EQ(Loaded("")->Translate(""), "");
}

TEST(Lingvar2000, LoadReadsFromTheStartAndReplacesTheTable) {
  TLingvar2000 lv("x");
  TMemoryStream m;
  Load(m, "[one]=eins|$$[two]=zwei|$$");
  m.SetPosition(12);
  lv.LoadFromStream(m);
  EXPECT_EQ(lv.Translate("one"), "eins");
  EXPECT_EQ(lv.Translate("two"), "zwei");

  TMemoryStream second;
  Load(second, "[three]=drei|$$");
  lv.LoadFromStream(second);
  EXPECT_EQ(lv.Translate("one"), "one");
  EXPECT_EQ(lv.Translate("three"), "drei");
}

// A stream whose reads fail after the first block.
class TFailingStream : public TMemoryStream {
public:
  Int64 Read(void* Buffer, Int64 Count) override {
    if (Position() > 0) throw EInOutError("read failed", 5);
    return TMemoryStream::Read(Buffer, Count);
  }
};

TEST(Lingvar2000, AReadErrorReachesTheCallerAndKeepsTheTable) {
  auto lv = Loaded("[one]=eins|$$");
  TFailingStream bad;
  Load(bad, std::string(300, ' ') + "[two]=zwei|$$");
  EXPECT_THROW(lv->LoadFromStream(bad), EInOutError);
  EXPECT_EQ(lv->Translate("one"), "eins");
}

TEST(Lingvar2000, OnTranslateSeesFoundTextsAndMayReplaceTheResult) {
  auto lv = Loaded(Table);
  std::vector<std::string> seen;
  lv->OnTranslate = [&](TObject* Sender, const std::string& From, std::string& To) {
    EXPECT_EQ(Sender, lv.get());
    seen.push_back(From + "=" + To);
    To += "!";
  };
  EXPECT_EQ(lv->Translate("HELLO"), "Hallo!");
  EXPECT_EQ(lv->Translate("Value <%1%>", {"7"}), "Wert 7!");
  EXPECT_EQ(lv->Translate("missing"), "missing");
  EXPECT_EQ(seen, (std::vector<std::string>{"HELLO=Hallo", "Value <%1%>=Wert 7"}));
}

class Lingvar2000AutoCreate : public ::testing::Test {
protected:
  void SetUp() override {
    FOld = std::filesystem::current_path();
    std::filesystem::current_path(FDir.File(""));
  }
  void TearDown() override { std::filesystem::current_path(FOld); }
  // The file that an engine writes: the test executable's name with ".itl".
  std::string Written() const {
    return FDir.File(std::filesystem::read_symlink("/proc/self/exe").filename().string() + ".itl");
  }
  testsupport::TempDir FDir;

private:
  std::filesystem::path FOld;
};

TEST_F(Lingvar2000AutoCreate, WritesTheMissingTextsOnceThenTheLoadedTable) {
  {
    // The last Latin-1 letter (y with diaeresis, 0xFF) in a loaded text and in a missing one.
    auto lv = Loaded("[Gr\xFC\xDF]=Hallo <%appname%>|$$[Two\r\n Lines]=a\\nb|$$[Ma\xEFs]=Ma\xFF|$$", "app");
    lv->SetAutoCreateItlFile(true);
    lv->Translate("Abc");
    lv->Translate("Abc", {"p"});
    lv->Translate("ABC");
    lv->Translate("two lines");
    lv->Translate("Value <%1%>", {"x"});
    lv->Translate("Hay \xC3\xBF");
  }
  EXPECT_EQ(testsupport::ReadAllBytes(Written()),
            "[Abc]=Abc|$$\r\n"
            "[Value <%1%>]=Value <%1%>|$$\r\n"
            "[Hay \xFF]=Hay \xFF|$$\r\n"
            "[gr\xFC\xDF]=Hallo app|$$\r\n"
            "[two lines]=a\r\nb|$$\r\n"
            "[ma\xEFs]=Ma\xFF|$$\r\n");

  // Read back, the written table gives the same translations but for the line break, which a table
  // cannot carry as such.
  TMemoryStream m;
  Load(m, testsupport::ReadAllBytes(Written()));
  TLingvar2000 back("other");
  back.LoadFromStream(m);
  EXPECT_EQ(back.Translate("GR\xC3\xBC\xC3\x9F"), "Hallo app");
  EXPECT_EQ(back.Translate("abc"), "Abc");
  EXPECT_EQ(back.Translate("two lines"), "a  b");
  EXPECT_EQ(back.Translate("hay \xC3\xBF"), "Hay \xC3\xBF");
  EXPECT_EQ(back.Translate("Ma\xC3\xAFs"), "Ma\xC3\xBF");
}

TEST_F(Lingvar2000AutoCreate, AFailedWriteGoesToTheApplicationsErrorHandler) {
  testsupport::TFakeDialogs dialogs;
  std::filesystem::create_directory(Written());  // a folder where the file should go: the rename fails
  {
    auto lv = Loaded(Table);
    lv->SetAutoCreateItlFile(true);
  }
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(Written()));
}

TEST_F(Lingvar2000AutoCreate, WritesNothingWhenOff) {
  { Loaded(Table)->Translate("missing"); }
  EXPECT_FALSE(std::filesystem::exists(Written()));
}

// A small form as the module's forms are built: every control owned by the form.
struct TSmallForm {
  TForm* Form = new TForm(nullptr);
  TPanel* Panel = new TPanel(Form);
  TLabel* Label = new TLabel(Form);
  TLabel* Lower = new TLabel(Form);
  TEdit* Edit = new TEdit(Form);
  TMemo* Memo = new TMemo(Form);
  TCheckListBox* List = new TCheckListBox(Form);
  TSpeedButton* Button = new TSpeedButton(Form);
  TOpenDialog* Dialog = new TOpenDialog(Form);
  TComponent* Nested = new TComponent(Panel);
  TLabel* Deep = new TLabel(Nested);

  TSmallForm() {
    Form->SetCaption("LV_Hello");
    Panel->SetCaption("LV_OK");
    Panel->SetName("LV_hello");
    Label->SetCaption("LV_hello world");
    Label->SetHint("LV_please select");
    Label->Font()->SetName("LV_hello");
    Lower->SetCaption("lv_hello");
    Edit->SetText("LV_");
    Memo->Lines()->Add("LV_hello");
    Memo->Lines()->Add("LV_no key");
    Memo->Lines()->Add("b");
    Memo->Lines()->Add("LV_ok");
    List->Items()->Add("LV_Hello");
    Button->SetCaption("LV_Value <%1%>");
    Dialog->SetTitle("LV_dup");
    Deep->SetCaption("LV_app");
  }
  ~TSmallForm() { delete Form; }
};

TEST(Lingvar2000, TranslateComponentReplacesThePrefixedTextsOfTheWholeTree) {
  auto lv = Loaded(Table, "Imp");
  TSmallForm f;
  lv->TranslateComponent(f.Form);
  EXPECT_EQ(f.Form->Caption(), "Hallo");
  EXPECT_EQ(f.Panel->Caption(), "Okay");
  EXPECT_EQ(f.Panel->Name(), "LV_hello");
  EXPECT_EQ(f.Label->Caption(), "HW");
  EXPECT_EQ(f.Label->Hint(), "Bitte w\xC3\xA4hlen");
  EXPECT_EQ(f.Label->Font()->Name(), "LV_hello");  // the font is not entered
  EXPECT_EQ(f.Lower->Caption(), "lv_hello");
  EXPECT_EQ(f.Edit->Text(), "Empty key");          // the bare prefix is the empty text
  EXPECT_EQ(f.Memo->Lines()->Text(), "Hallo\nno key\nb\nOkay\n");
  EXPECT_EQ(f.List->Items()->Strings(0), "Hallo");
  EXPECT_EQ(f.Button->Caption(), "Wert <%1%>");
  EXPECT_EQ(f.Dialog->Title(), "first");
  EXPECT_EQ(f.Deep->Caption(), "Run Imp now");

  // Translated texts carry no prefix any more: a second pass changes nothing.
  f.Form->SetCaption("Hello");
  lv->TranslateComponent(f.Form);
  EXPECT_EQ(f.Form->Caption(), "Hello");
  EXPECT_EQ(f.Memo->Lines()->Text(), "Hallo\nno key\nb\nOkay\n");
}

TEST(Lingvar2000, TranslatesStringListLinesFromTheLast) {
  auto lv = Loaded("[a]=A|$$[c]=C|$$");
  std::vector<std::string> order;
  lv->OnTranslate = [&](TObject*, const std::string& From, std::string&) { order.push_back(From); };
  TMemo memo(nullptr);
  memo.Lines()->Add("LV_a");
  memo.Lines()->Add("b");
  memo.Lines()->Add("LV_c");
  lv->TranslateObject(&memo);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(memo.Lines()->Text(), "A\nb\nC\n");
}

TEST(Lingvar2000, AVetoedObjectKeepsItsTextsButItsOwnedComponentsAreVisited) {
  auto lv = Loaded(Table);
  TSmallForm f;
  std::vector<TObject*> asked;
  lv->OnTranslateObject = [&](TObject* Sender, TObject* Obj, bool& TranslateIt) {
    EXPECT_EQ(Sender, lv.get());
    EXPECT_TRUE(TranslateIt);
    asked.push_back(Obj);
    TranslateIt = Obj != f.Panel;
  };
  lv->TranslateComponent(f.Form);
  EXPECT_EQ(f.Panel->Caption(), "LV_OK");
  EXPECT_EQ(f.Deep->Caption(), "Run /opt/jdx/jdximport now");
  // Owner order, depth first: the panel's own components come right after it.
  ASSERT_GE(asked.size(), 4u);
  EXPECT_EQ(asked[0], f.Form);
  EXPECT_EQ(asked[1], f.Panel);
  EXPECT_EQ(asked[2], f.Nested);
  EXPECT_EQ(asked[3], f.Deep);
}

TEST(Lingvar2000, WithAnEmptyPrefixEveryStringButTheNameIsTranslated) {
  auto lv = Loaded(Table);
  lv->SetTranslationPrefix("");
  TLabel label(nullptr);
  label.SetName("hello");
  label.SetCaption("HELLO");
  label.SetHint("ok");
  TMemo memo(nullptr);
  memo.Lines()->Add("hello world");
  lv->TranslateObject(&label);
  lv->TranslateObject(&memo);
  EXPECT_EQ(label.Name(), "hello");
  EXPECT_EQ(label.Caption(), "Hallo");
  EXPECT_EQ(label.Hint(), "Okay");
  EXPECT_EQ(memo.Lines()->Strings(0), "HW");
}

// Stand-ins for the suite's settings classes: a collection of items, axis settings, and a settings object of
// a class that translation does not enter.
class TFakeItem : public TPersistent {
public:
  std::string Title;
  const std::string& GetTitle() const { return Title; }
  void SetTitle(const std::string& V) { Title = V; }
};
class TFakeCollection : public TPersistent {
public:
  std::vector<std::unique_ptr<TFakeItem>> Items;
  Integer Count() const { return static_cast<Integer>(Items.size()); }
  TFakeItem* Item(Integer I) const { return Items[static_cast<std::size_t>(I)].get(); }
};
class TFakeAxis : public TFakeItem {};
class TFakeOther : public TFakeItem {};
class TFakeChart : public TComponent {
public:
  using TComponent::TComponent;
  TFakeCollection Layers;
  TFakeAxis Axis;
  TFakeOther Other;
  TFakeCollection* GetLayers() { return &Layers; }
  TFakeAxis* GetAxis() { return &Axis; }
  TFakeOther* GetOther() { return &Other; }
  TFakeItem* GetNone() { return nullptr; }
};

const bool registered =
    RegisterClass<TFakeItem, TPersistent>("TFakeItem").String("Title", &TFakeItem::GetTitle, &TFakeItem::SetTitle)
        .Registered() &&
    RegisterClass<TFakeCollection, TPersistent>("TCollection")
        .Collection(&TFakeCollection::Count, &TFakeCollection::Item)
        .Registered() &&
    RegisterClass<TFakeAxis, TFakeItem>("TScaleProps").Registered() &&
    RegisterClass<TFakeOther, TFakeItem>("TFakeOther").Registered() &&
    RegisterClass<TFakeChart, TComponent>("TFakeChart")
        .Object("None", &TFakeChart::GetNone)
        .Object("Layers", &TFakeChart::GetLayers)
        .Object("Axis", &TFakeChart::GetAxis)
        .Object("Other", &TFakeChart::GetOther)
        .Registered();

TEST(Lingvar2000, EntersCollectionItemsAndAxisSettingsButNoOtherObjects) {
  ASSERT_TRUE(registered);
  auto lv = Loaded(Table);
  TFakeChart chart(nullptr);
  for (const char* t : {"LV_hello", "LV_ok"}) {
    chart.Layers.Items.push_back(std::make_unique<TFakeItem>());
    chart.Layers.Items.back()->Title = t;
  }
  chart.Axis.Title = "LV_hello world";
  chart.Other.Title = "LV_hello";
  lv->TranslateComponent(&chart);
  EXPECT_EQ(chart.Layers.Items[0]->Title, "Hallo");
  EXPECT_EQ(chart.Layers.Items[1]->Title, "Okay");
  EXPECT_EQ(chart.Axis.Title, "HW");
  EXPECT_EQ(chart.Other.Title, "LV_hello");
}

// A chart on a form: its caption and the texts of its axis settings are translated with the form.
TEST(Lingvar2000, TranslatesAChartsCaptionAndAxisTextsOnAForm) {
  auto lv = Loaded(Table);
  TForm form(nullptr);
  auto* plot = new TContourPlot(&form);
  plot->SetCaption("LV_hello");
  plot->ScaleX()->SetCaption("LV_ok");
  plot->ScaleX()->SetScaleInscript("LV_hello world");
  plot->ScaleY()->SetCaption("LV_Please select");
  plot->ScaleY()->SetUserTickText("LV_missing");
  lv->TranslateComponent(&form);
  EXPECT_EQ(plot->Caption(), "Hallo");
  EXPECT_EQ(plot->ScaleX()->Caption(), "Okay");
  EXPECT_EQ(plot->ScaleX()->ScaleInscript(), "HW");
  EXPECT_EQ(plot->ScaleY()->Caption(), "Bitte w\xC3\xA4hlen");
  EXPECT_EQ(plot->ScaleY()->UserTickText(), "missing");
}

}  // namespace
