#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/replace_set.h"
#include "platform/runtime/exceptions.h"
#include "tests/support/temp_dir.h"

namespace {

// A journal is read from the data's folder, which others can write too: finishing it renames or removes only the
// temporary and kept files of the set's own targets, and one that says anything else is refused whole, with
// nothing renamed or removed.
TEST(ReplacementSet, AJournalThatIsNotOneOfTheSetsOwnIsRefusedAndTouchesNothing) {
  testsupport::TempDir dir;
  const std::string a = dir.File("set.a"), b = dir.File("set.b"), journal = dir.File(".set.commit");
  const std::string tempA = dir.File(".set.a.999999-1.tmp"), tempB = dir.File(".set.b.999999-2.tmp");
  const std::string precious = dir.File("precious");
  const std::string refused = "I/O error 65538 on \"" + journal + "\": Not a commit journal of these files";
  const struct {
    const char* Case;
    std::string Text;
    std::string Message;
  } cases[] = {
      {"whole and sound, for comparison", "replacement set 1 forward\n" + tempA + "\t" + a + "\t\n" + tempB + "\t" + b +
                                              "\t\n" "end\n", ""},
      {"a file that is no temporary file of its target", "replacement set 1 forward\n" + precious + "\t" + a +
                                                              "\t\n" + tempB + "\t" + b + "\t\n" "end\n", refused},
      {"a kept file that is none of its target", "replacement set 1 undo\n" + tempA + "\t" + a + "\t" + precious +
                                                      "\n" + tempB + "\t" + b + "\t\n" "end\n", refused},
      {"another target", "replacement set 1 forward\n" + tempA + "\t" + precious + "\t\n" + tempB + "\t" + b +
                             "\t\n" "end\n", refused},
      {"the targets in another order", "replacement set 1 forward\n" + tempB + "\t" + b + "\t\n" + tempA + "\t" + a +
                                           "\t\n" "end\n", refused},
      {"cut short", "replacement set 1 forward\n" + tempA + "\t" + a + "\t\n" + tempB + "\t" + b + "\t\n", refused},
      {"one file too few", "replacement set 1 forward\n" + tempA + "\t" + a + "\t\nend\n", refused},
      {"a broken escape", "replacement set 1 forward\n" + tempA + "%4\t" + a + "\t\n" + tempB + "\t" + b +
                              "\t\nend\n", refused},
      {"another way", "replacement set 1 sideways\n" + tempA + "\t" + a + "\t\n" + tempB + "\t" + b + "\t\nend\n",
       refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    for (const std::string& name : {a, b, tempA, tempB, precious}) testsupport::WriteAllBytes(name, name);
    testsupport::WriteAllBytes(journal, c.Text);
    detail::TReplacementFile fileA(a), fileB(b);
    detail::TReplacementSet set(journal);
    set.Add(fileA);
    set.Add(fileB);
    if (c.Message.empty()) {
      set.Finish();
      EXPECT_EQ(testsupport::ReadAllBytes(a), tempA);
      EXPECT_EQ(testsupport::ReadAllBytes(b), tempB);
      EXPECT_FALSE(std::filesystem::exists(journal));
      continue;
    }
    try {
      set.Finish();
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    for (const std::string& name : {a, b, tempA, tempB, precious}) EXPECT_EQ(testsupport::ReadAllBytes(name), name);
    EXPECT_EQ(testsupport::ReadAllBytes(journal), c.Text);
  }

  // A journal that is no regular file is not opened (a pipe would block the reader).
  std::filesystem::remove(journal);
  ASSERT_EQ(mkfifo(journal.c_str(), 0600), 0);
  detail::TReplacementFile fileA(a), fileB(b);
  detail::TReplacementSet set(journal);
  set.Add(fileA);
  set.Add(fileB);
  try {
    set.Finish();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 65536 on \"" + journal + "\": Not a regular file");
  }
}

}  // namespace
