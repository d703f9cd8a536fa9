// The window system's own file dialog as the default dialog provider shows it: in the language set for the
// system's dialogs, with the columns of its file list as wide as their entries. An integration check of the
// toolkit's dialog: the probe reads what the toolkit shows, not a dialog of ours.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/dialogs.h"
#include "platform/gui/timer.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/support/config_home.h"
#include "tests/support/temp_dir.h"

namespace {

// What the file dialog showed once its folder was listed and its columns fitted (or after about three seconds);
// the dialog is then closed with Cancel.
detail::TSystemDialogView ShowFileDialog(const std::string& Folder) {
  TOpenDialog open(nullptr);
  open.SetInitialDir(Folder);
  open.SetFilter("JCAMP/DX Img Data|*.dx");
  detail::TSystemDialogView seen;
  TTimer poll(nullptr);
  poll.SetInterval(20);
  int ticks = 0, listedAt = 0;
  poll.OnTimer = [&](TObject*) {
    seen = detail::ProbeSystemDialog();
    ++ticks;
    // The size is the last of an entry's details to arrive; the fit of the columns follows the listing, so a
    // listing with cut columns gets a few more looks.
    if (listedAt == 0 && seen.Open && seen.FirstEntry.size() > 1 && !seen.FirstEntry[1].empty()) listedAt = ticks;
    const bool settled = listedAt > 0 && (seen.CutColumns.empty() || ticks > listedAt + 10);
    if (settled || ticks > 150) detail::CancelSystemDialog();
  };
  poll.SetEnabled(true);
  EXPECT_FALSE(open.Execute());
  return seen;
}

// The button texts without their mnemonic marks, one after the other in brackets.
std::string ButtonList(std::vector<std::string> Texts) {
  std::string out;
  for (std::string& t : Texts) {
    t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
    out += "[" + t + "]";
  }
  return out;
}

TEST(SystemDialogs, TheFileDialogSpeaksTheSetLanguageAndShowsItsEntriesWhole) {
  // The dialog keeps its column widths among the user's settings: it starts here from its own.
  const testsupport::ScopedConfigHome config;
  testsupport::TempDir folder;
  std::ofstream(folder.File("sample_image_of_a_long_name.dx"), std::ios::binary) << std::string(886000, 'x');
  struct Case {
    const char* Code;
    const char* Open;
    const char* Cancel;
  };
  for (const Case& c : {Case{"de", "Öffnen", "Abbrechen"}, Case{"en", "Open", "Cancel"}}) {
    SCOPED_TRACE(c.Code);
    ASSERT_TRUE(SetSystemDialogLanguage(c.Code));
    const detail::TSystemDialogView seen = ShowFileDialog(folder.File(""));
    ASSERT_TRUE(seen.Open);
    const std::string buttons = ButtonList(seen.Buttons);
    EXPECT_NE(buttons.find("[" + std::string(c.Open) + "]"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("[" + std::string(c.Cancel) + "]"), std::string::npos) << buttons;
    EXPECT_EQ(seen.ListedEntries, 1);
    EXPECT_EQ(seen.CutColumns, std::vector<std::string>{});
  }
  EXPECT_FALSE(SetSystemDialogLanguage("xx"));
  EXPECT_TRUE(SetSystemDialogLanguage("en"));
}

}  // namespace
