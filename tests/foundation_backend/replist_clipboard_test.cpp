// The report list's copies to the system clipboard, read back from the clipboard of the window-system backend.

#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/clipboard.h"
#include "suite/foundation/KRD_replist.h"

TEST(RLDataClipboard, CopiesAlignedTabbedAndSeparatedText) {
  TRLData t(nullptr);
  t.SetNrOfColumns(2);
  t.SetNrOfRows(2);
  t.SetHeader(1, "A");
  t.SetHeader(2, "Long");
  t.SetElem(1, 1, "x");
  t.SetElem(2, 1, "yy");
  t.SetElem(1, 2, "zzz");
  t.SetElem(2, 2, "w");
  t.CopyToClipBoard(1, 1, 2, 2, true, false);
  EXPECT_EQ(Clipboard()->AsText(), "A   Long \n\nx   yy   \nzzz w    \n");
  t.CopyToClipBoard(1, 1, 2, 2, true, true);
  EXPECT_EQ(Clipboard()->AsText(), "A\tLong\n\nx\tyy\nzzz\tw\n");
  t.CopyToClipBoard(0, 2, 3, 3, false, std::string_view(";"));
  EXPECT_EQ(Clipboard()->AsText(), ";zzz;w;\n;;;\n");

  // Markers count for the width but are not shown; a full 255-byte text keeps all of it and its pad.
  t.SetColumnCheckMode(1, cmBox);
  t.SetElemChecked(1, 1, true);
  t.SetElem(2, 1, std::string(255, 'q'));
  t.CopyToClipBoard(1, 1, 2, 1, false, false);
  EXPECT_EQ(Clipboard()->AsText(), "x  " + std::string(255, 'q') + " \n");
}
