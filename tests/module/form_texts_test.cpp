// Every label of the module's forms shows its text whole in every language of the language tables: the text fits
// the label, the label stays inside its parent and covers none of the controls beside it.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/Lingvar2000.h"
#include "module/commdata/globals.h"
#include "module/seldir.h"
#include "platform/io/streams.h"
#include "platform/runtime/utf8.h"
#include "suite/foundation/KRD_filesys.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/child_process.h"

namespace {

const char* const Languages[][2] = {
    {"eng", "lgEnglish"}, {"ger", "lgGerman"}, {"fra", "lgFrench"}, {"esp", "lgSpanish"}};

std::string TableFile(const char* Suffix) { return std::string(JDX_LANG_DIR) + "/jdximport-" + Suffix + ".itl"; }

bool Overlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

void ExpectLabelsReadableWhole(const TComponent& Form) {
  for (int i = 0; i < Form.ComponentCount(); ++i) {
    const auto* label = dynamic_cast<const TLabel*>(Form.Components(i));
    if (label == nullptr || !label->Visible() || label->Parent() == nullptr) continue;
    SCOPED_TRACE(label->Name() + " \"" + label->Caption() + "\"");
    TCanvas measure;
    measure.SetFont(label->Font());
    EXPECT_LE(measure.TextWidth(label->Caption()), label->Width());
    const TWinControl& parent = *label->Parent();
    const TRect place = label->BoundsRect();
    EXPECT_GE(place.Left, 0);
    EXPECT_LE(place.Right, parent.ClientWidth());
    for (Integer k = 0; k < parent.ControlCount(); ++k) {
      const TControl* other = parent.Controls(k);
      if (other == label || !other->Visible()) continue;
      EXPECT_FALSE(Overlap(place, other->BoundsRect())) << "covers " << other->Name();
    }
  }
}

class FormTexts : public testsupport::MainFormTest {
protected:
  // The main form made and shown with the language table of Suffix, chosen by the basic information.
  void ShowIn(const char* Suffix, const char* Language) {
    std::filesystem::copy_file(TableFile(Suffix), Dir.File("prog/jdximport-") + Suffix + ".itl",
                               std::filesystem::copy_options::overwrite_existing);
    WriteBasicInfo(std::string("<language>") + Language + "</language><userinfo>outfile=d</userinfo>");
    Create();
    Form->Show();
  }
};

TEST_F(FormTexts, TheMainWindowsLabelsShowTheirTextsWholeInEveryLanguage) {
  for (const auto& [suffix, language] : Languages) {
    SCOPED_TRACE(language);
    ShowIn(suffix, language);
    ExpectLabelsReadableWhole(*Form);
    Form->Hide();
    Form.reset();
  }
}

// Paths of 52 to 56 characters, which a label of 56 characters would show whole or nearly so, in every language:
// the value column starts right of the translated caption, and the path loses directory names until it fits
// there; the file's name stays whole. Where the room allows (English), the path is shortened by length alone.
TEST_F(FormTexts, TheDataFileLabelFitsThePathIntoTheRoomRightOfItsCaptionInEveryLanguage) {
  const std::string paths[] = {
      "/home/anna/ftir/2026-03/data/samples/sample_image.dx",       // 52 characters
      "/home/anna/ftir/2026-03/run04/samples/sample_image.dx",      // 53
      "/home/anna/ftir/2026-03/raw/data/samples/sample_image.dx",   // 56
      "/m/measurements_of_the_week/samples/a_sample_image_2026.dx"  // 58, a long file name
  };
  for (const auto& [suffix, language] : Languages) {
    SCOPED_TRACE(language);
    ShowIn(suffix, language);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      Form->ShowDataFile(path);
      const TLabel& label = *Form->LblDataFile;
      ExpectLabelsReadableWhole(*Form);
      const std::string shown = label.Caption();
      const std::string file = path.substr(path.rfind('/'));
      EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), file.size())), file);
      if (std::string(suffix) == "eng") {
        EXPECT_EQ(shown, AbbreviatePath(path, 56));
      }
    }
    Form->Hide();
    Form.reset();
  }
}

// S repeated until it has Length bytes or more, cut there between two characters.
std::string Repeated(const std::string& S, std::size_t Length) {
  std::string r;
  while (r.size() < Length) r += S;
  return r.substr(0, detail::Utf8CutPoint(r, Length));
}

// Whether S is whole UTF-8: no sequence cut or broken.
bool WholeUtf8(std::string_view S) {
  for (std::size_t at = 0; at < S.size();) {
    const std::size_t n = detail::Utf8Decode(S.substr(at)).Length;
    if (n == 0) return false;
    at += n;
  }
  return true;
}

// File names that are wider than the room right of the caption by themselves, in every language: the shortening
// stops at the name (a loop that went on would never end, so the labels are set in a child process first, which an
// alarm ends), and the name's end gives way to "..." behind as much of it as fits, cut between two characters.
// Paths whose names fit keep them whole, without "..."; where the directory part is all the room, the name stands
// alone.
TEST_F(FormTexts, TheDataFileLabelCutsANameWiderThanItsRoomAtTheEndInEveryLanguage) {
  enum TShown { Whole, Alone, Cut };
  const std::string deep = Repeated("/q", 80);  // "/../../.." alone is wider than the room
  struct TCase {
    std::string Folder, Name;
    TShown Shown;
  };
  std::vector<TCase> cases = {
      {"/d/", Repeated("measurement_of_the_week_", 117), Cut},  // a path of 120 characters
      {"/home/anna/ftir/", Repeated("Übersicht_größer_Flächen_", 85), Cut},
      {"/home/anna/", Repeated("€λ€ßЖ", 120), Cut},  // letters of 2 and 3 bytes
      {"/home/anna/", Repeated("𝛌é", 240), Cut},     // and of 4
      {deep + "/", Repeated("sample_", 80), Cut},
      {deep + "/", Repeated("sample_", 40), Alone},
      {"/home/anna/ftir/2026-03/raw/data/samples/measurements/run_0042/of_the_week/calibrated_series/day_00003/",
       "sample_image_4.dx", Whole},  // 120 characters
      {"/home/anna/", "sample.dx", Whole},  // 20 characters
  };
  // Letters wider than the replacement character that a letter cut after its first byte measures as: the narrow
  // letters before them move the cut through a whole letter's width, so that somewhere the cut one would fit.
  for (std::size_t narrow = 0; narrow < 8; ++narrow)
    cases.push_back({"/home/", std::string(narrow, 'i') + Repeated("Ǳ", 120), Cut});
  for (const auto& [suffix, language] : Languages) {
    SCOPED_TRACE(language);
    ShowIn(suffix, language);
    ASSERT_TRUE(testsupport::PassesInChild([&] {
      for (const auto& c : cases) Form->ShowDataFile(c.Folder + c.Name);
      return std::string();
    })) << "the label's shortening does not end";
    const TLabel& label = *Form->LblDataFile;
    TCanvas measure;
    measure.SetFont(label.Font());
    // The room: the value column, as wide as the sample's name below.
    const TRect column = Form->EdSampleName->BoundsRect();
    ASSERT_EQ(label.Left(), column.Left);
    const Integer room = column.Right - column.Left;
    for (const auto& c : cases) {
      const std::string path = c.Folder + c.Name;
      SCOPED_TRACE(path);
      Form->ShowDataFile(path);
      ExpectLabelsReadableWhole(*Form);
      const std::string shown = label.Caption();
      EXPECT_LE(measure.TextWidth(shown), room);
      EXPECT_LE(label.BoundsRect().Right, column.Right);
      if (c.Shown == Alone) {
        EXPECT_EQ(shown, c.Name);
        continue;
      }
      if (c.Shown == Whole) {
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), c.Name.size() + 1)), "/" + c.Name);
        if (path.size() < 56) {
          EXPECT_EQ(shown, path);
        }
        continue;
      }
      ASSERT_GE(shown.size(), 3u);
      ASSERT_EQ(shown.substr(shown.size() - 3), "...");
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_TRUE(WholeUtf8(kept));
      // What is kept: the shortened path's directory part or nothing, and the name's start, a character at least.
      const std::size_t nameAt = detail::FileNameStart(kept);
      const std::string head = kept.substr(0, nameAt), start = kept.substr(nameAt);
      ASSERT_FALSE(start.empty());
      EXPECT_EQ(c.Name.substr(0, start.size()), start);
      bool shortened = head.empty();
      for (Integer n = 0; !shortened && n <= static_cast<Integer>(path.size()); ++n)
        shortened = AbbreviatePath(path, n) == head + c.Name;
      EXPECT_TRUE(shortened) << "not the path's shortened directory part: " << head;
      // One more character of the name would not fit.
      const std::size_t more =
          start.size() + detail::Utf8Decode(std::string_view(c.Name).substr(start.size())).Length;
      EXPECT_GT(measure.TextWidth(head + c.Name.substr(0, more) + "..."), room);
    }
    Form->Hide();
    Form.reset();
  }
}

TEST(FormTextsOfTheDirectoryDialog, ItsLabelsShowTheirTextsWholeInEveryLanguage) {
  for (const auto& [suffix, language] : Languages) {
    SCOPED_TRACE(language);
    GlobalTranslator = std::make_unique<TLingvar2000>("quarnelo");
    TFileStream table(TableFile(suffix), fmOpenRead);
    GlobalTranslator->LoadFromStream(table);
    TFrmSelDir dialog(nullptr);
    dialog.IniDir = "/";
    dialog.Show();
    ExpectLabelsReadableWhole(dialog);
    dialog.Hide();
  }
  GlobalTranslator = nullptr;
}

}  // namespace
