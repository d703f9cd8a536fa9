#include <string>

#include <gtest/gtest.h>

#include "tests/module/actionlog_fixture.h"

namespace {

using ProtocolTest = testsupport::ActionLogTest;

TEST_F(ProtocolTest, EntriesGoNewestFirstIntoTheBodyAndEachWritesOneLogLine) {
  TMetaData m(nullptr);
  m.DFileProtocol = "old text";
  m.InitProtocol("Imported", {"file: a.dx", "size: 4 x 3"});
  m.AddToProtocol("Masked");
  EXPECT_EQ(m.DFileProtocol,
            "<html><head><title>Quarnelo Action Protocol</title><meta content=\"text/html; charset=iso-8859-1\" "
            "http-equiv=Content-Type></head><body>"
            "<p>2024-03-05 14:07:09: Masked</p>\r\n"
            "<p>2024-03-05 14:07:09: Imported<ul><li>file: a.dx<li>size: 4 x 3</ul></p>\r\n"
            "</body></html>");
  EXPECT_EQ(LogBytes(),
            "2024-03-05 14:07:09:     Imported ; file: a.dx; size: 4 x 3\r\n"
            "2024-03-05 14:07:09:     Masked \r\n");
}

TEST_F(ProtocolTest, EntryGoesAfterTheFirstBodyTagOrInFrontOfATextWithout) {
  struct Case {
    const char* Before;
    const char* After;
  } cases[] = {
      {"<body>a</body><body>b</body>", "<body><p>2024-03-05 14:07:09: x</p>\r\na</body><body>b</body>"},
      {"<BODY>a</BODY>", "<p>2024-03-05 14:07:09: x</p>\r\n<BODY>a</BODY>"},
      {"", "<p>2024-03-05 14:07:09: x</p>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Before);
    TMetaData m(nullptr);
    m.DFileProtocol = c.Before;
    m.AddToProtocol("x");
    EXPECT_EQ(m.DFileProtocol, c.After);
  }
}

TEST_F(ProtocolTest, AFailingLogRaisesWithTheProtocolAlreadyChanged) {
  WorkDir = Dir.File("missing/");
  TMetaData m(nullptr);
  EXPECT_THROW(m.InitProtocol("Imported"), EInOutError);
  EXPECT_NE(m.DFileProtocol.find("<body><p>2024-03-05 14:07:09: Imported</p>\r\n</body>"), std::string::npos);
}

}  // namespace
