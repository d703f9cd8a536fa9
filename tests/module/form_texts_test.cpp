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
#include "suite/foundation/KRD_filesys.h"
#include "tests/module/mainform_fixture.h"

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
