// The desktop's services of the Qt-free platform (locale, sound, viewer, system dialogs, vector picture, GUI
// start): their rules with a desktop backend of the test's own, and what they do without any backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/svg_writer.h"
#include "platform/gui/desktop_backend.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gui_init.h"
#include "platform/gui/shell.h"
#include "platform/gui/system_locale.h"

namespace {

TEST(DesktopServices, WithoutABackendEachFallsBackToNothingShownAndTheBuiltInDefaults) {
  ASSERT_EQ(detail::DesktopBackend(), nullptr);
  ASSERT_EQ(detail::SvgWriterFactory(), nullptr);
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  InitPlatformGui(argc, argv);
  EXPECT_EQ(SystemDecimalSeparator(), '.');
  MessageBeep(0xFFFF);
  EXPECT_FALSE(OpenDocument("/tmp/some.pdf"));
  EXPECT_FALSE(SetSystemDialogLanguage("de"));
  EXPECT_EQ(SystemDialogLanguage(), "en");
  EXPECT_TRUE(SetSystemDialogLanguage("en"));

  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-13);
  GetMessageFont(font);
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Height(), -13);

  TBitmap icon;
  LoadMessageIcon(mikWarning, 16, icon);
  EXPECT_EQ(icon.Width(), 16);
  EXPECT_EQ(icon.Height(), 16);

  TVectorPicture picture;
  picture.BeginDraw(20, 10);
  picture.Canvas()->MoveTo(0, 0);
  picture.Canvas()->LineTo(10, 5);
  picture.EndDraw();
  EXPECT_EQ(picture.Svg(), "");
}

// A desktop that records what it is asked and answers as the test says.
class TRecordingDesktop : public detail::TDesktopBackend {
public:
  TRecordingDesktop() : FPrevious(detail::DesktopBackend()) { detail::SetDesktopBackend(this); }
  ~TRecordingDesktop() override { detail::SetDesktopBackend(FPrevious); }
  TRecordingDesktop(const TRecordingDesktop&) = delete;
  TRecordingDesktop& operator=(const TRecordingDesktop&) = delete;

  void StartApplication(int&, char**) override { ++Starts; }
  char DecimalSeparator() override { return ','; }
  void Beep() override { ++Beeps; }
  bool OpenDocument(const std::string& FileName) override {
    Opened.push_back(FileName);
    return true;
  }
  bool UseDialogTranslation(const std::string& Code) override {
    Translations.push_back(Code);
    return Code.empty() || Code == "de";
  }
  void PaintMessageIcon(TMessageIconKind Kind, detail::TPixelBuffer& Pixels) override {
    IconKind = Kind;
    Pixels.Row(0)[0] = 0x12;
  }
  detail::TSystemFont MessageFont() override { return Font; }

  int Starts = 0;
  int Beeps = 0;
  std::vector<std::string> Opened;
  std::vector<std::string> Translations;
  int IconKind = -1;
  detail::TSystemFont Font;

private:
  detail::TDesktopBackend* FPrevious;
};

TEST(DesktopServices, TheRulesStayOnThisSideAndTheHooksComeFirst) {
  TRecordingDesktop desktop;
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  InitPlatformGui(argc, argv);
  EXPECT_EQ(desktop.Starts, 1);

  EXPECT_EQ(SystemDecimalSeparator(), ',');
  detail::SetSystemDecimalSeparator('.');
  EXPECT_EQ(SystemDecimalSeparator(), '.');
  detail::SetSystemDecimalSeparator(0);

  MessageBeep(0xFFFF);
  std::vector<unsigned> hooked;
  const detail::TBeepHook previousBeep = detail::SetBeepHook([&](unsigned Type) { hooked.push_back(Type); });
  MessageBeep(0x30);
  detail::SetBeepHook(previousBeep);
  EXPECT_EQ(desktop.Beeps, 1);
  EXPECT_EQ(hooked, std::vector<unsigned>{0x30});

  EXPECT_TRUE(OpenDocument("a.pdf"));
  const detail::TDocumentOpener previousOpener = detail::SetDocumentOpener([](const std::string&) { return false; });
  EXPECT_FALSE(OpenDocument("b.pdf"));
  detail::SetDocumentOpener(previousOpener);
  EXPECT_EQ(desktop.Opened, std::vector<std::string>{"a.pdf"});

  // English is the built-in language: the translation is dropped, whether asked for by "en" or "".
  EXPECT_TRUE(SetSystemDialogLanguage("de"));
  EXPECT_EQ(SystemDialogLanguage(), "de");
  EXPECT_FALSE(SetSystemDialogLanguage("xx"));
  EXPECT_EQ(SystemDialogLanguage(), "en");
  EXPECT_TRUE(SetSystemDialogLanguage("en"));
  EXPECT_EQ(SystemDialogLanguage(), "en");
  EXPECT_EQ(desktop.Translations, (std::vector<std::string>{"de", "xx", ""}));
}

TEST(DesktopServices, MessageFontInPointsIsTakenAtTheFontsResolutionAndTheIconComesOverTheBitmap) {
  TRecordingDesktop desktop;
  const struct {
    detail::TSystemFont Given;
    Integer PixelsPerInch;
    Integer Height;
  } cases[] = {
      {{"Sans", 15, 9}, 96, -15},   // pixels win over points
      {{"Sans", 0, 9}, 96, -12},    // 9 pt at 96 ppi
      {{"Sans", 0, 10}, 120, -17},  // 16.67 rounded
      {{"Sans", 0, 0}, 96, -99},    // no size at all: the height stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Given.PointSize);
    desktop.Font = c.Given;
    TFont font;
    font.SetPixelsPerInch(c.PixelsPerInch);
    font.SetHeight(-99);
    GetMessageFont(font);
    EXPECT_EQ(font.Name(), "Sans");
    EXPECT_EQ(font.Height(), c.Height);
  }

  TBitmap icon;
  int changes = 0;
  icon.OnChange = [&](TObject*) { ++changes; };
  LoadMessageIcon(mikQuestion, 8, icon);
  EXPECT_EQ(desktop.IconKind, mikQuestion);
  EXPECT_EQ(icon.Width(), 8);
  EXPECT_EQ(icon.ScanLine(0)[0], 0x12);
  EXPECT_GT(changes, 0);
}

}  // namespace
