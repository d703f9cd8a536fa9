#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/streams.h"
#include "suite/foundation/KRD_replist.h"
#include "tests/support/stream_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;

void WriteFile(const std::string& Name, const std::string& Bytes) {
  std::ofstream out(Name, std::ios::binary);
  out << Bytes;
}

std::string StreamXml(const TRLData& T, bool CreateHeader, std::string_view DataID = {}) {
  TMemoryStream m;
  T.WriteToXMLStream(m, CreateHeader, DataID);
  return testsupport::BytesOf(m);
}

const std::string ErrorLog =
    "<?xml version=\"1.0\"?>\r\n"
    "\r\n"
    "<!-- TRLData / KRD Component Suite -->\r\n"
    "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"QrnlErrLog\">\r\n"
    "<comment>host log</comment>\r\n"
    "<numcols>4</numcols>\r\n"
    "<numrows>2</numrows>\r\n"
    "<commonheader>Errors</commonheader>\r\n"
    "<colname ix=\"1\">Date/Time</colname>\r\n"
    "<colname ix=\"2\">Error ID</colname>\r\n"
    "<colname ix=\"3\">Error Description</colname>\r\n"
    "<colname ix=\"4\">Parameters</colname>\r\n"
    "<cell ix=\"1\" iy=\"1\">2024-03-01 10:15:00</cell>\r\n"
    "<cell ix=\"2\" iy=\"1\">17</cell>\r\n"
    "<cell ix=\"3\" iy=\"1\">file &lt;a.dx&gt; not found</cell>\r\n"
    "<cell ix=\"1\" iy=\"2\">2024-03-01 10:16:00</cell>\r\n"
    "<cell ix=\"4\" iy=\"2\">caf&#233; &amp; more</cell>\r\n"
    "</replist>\r\n";

TEST(RLDataXml, LoadsTheHostErrorLog) {
  testsupport::TempDir dir;
  const std::string name = dir.File("qrnl_errlog.xml");
  WriteFile(name, ErrorLog);
  TRLData log(nullptr);
  std::vector<Integer> progress;
  log.OnPercentDone = [&](TObject*, Integer p) { progress.push_back(p); };
  ASSERT_TRUE(log.LoadFromXMLFile(name, "QRNLERRLOG"));
  EXPECT_EQ(log.DataID, "qrnlerrlog");
  EXPECT_EQ(log.NrOfColumns(), 4);
  EXPECT_EQ(log.NrOfRows(), 2);
  EXPECT_EQ(log.Header(3), "Error Description");
  EXPECT_EQ(log.Comment, "host log");
  EXPECT_EQ(log.CommonHeader(), "Errors");
  EXPECT_EQ(log.Elem(3, 1), "file <a.dx> not found");
  EXPECT_EQ(log.Elem(4, 2), "caf\xC3\xA9 & more");
  EXPECT_EQ(log.Elem(2, 2), "");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);

  TRLData other(nullptr);
  EXPECT_FALSE(other.LoadFromXMLFile(name, "OTHERID"));
  EXPECT_FALSE(other.LoadFromXMLFile(dir.File("missing.xml"), "QRNLERRLOG"));
  EXPECT_EQ(other.NrOfColumns(), 1);
}

TEST(RLDataXml, WritesTheLinesOfASmallTableExactly) {
  TRLData t(nullptr);
  t.SetNrOfColumns(2);
  t.SetHeader(1, "A");
  t.SetHeader(2, "B");
  t.SetCommonHeader("T");
  t.DataID = "x";
  EXPECT_EQ(StreamXml(t, true),
            "<?xml version=\"1.0\"?>\r\n"
            "\r\n"
            "<!-- TRLData / KRD Component Suite -->\r\n"
            "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"x\">\r\n"
            "<comment></comment>\r\n"
            "<numcols>2</numcols>\r\n"
            "<numrows>0</numrows>\r\n"
            "<commonheader>T</commonheader>\r\n"
            "<colname ix=\"1\">A</colname>\r\n"
            "<colname ix=\"2\">B</colname>\r\n"
            "</replist>\r\n");
  EXPECT_NE(StreamXml(t, false, "other").find("id=\"other\""), std::string::npos);
}

TEST(RLDataXml, TextsAndCheckMarksSurviveASaveAndALoad) {
  testsupport::TempDir dir;
  TRLData t(nullptr);
  t.SetNrOfColumns(3);
  t.SetNrOfRows(4);
  t.SetHeader(1, "a<b & \"c\"");
  t.SetCommonHeader("caf\xC3\xA9 > x");
  t.Comment = "&amp; stays";
  t.SetColumnFormat(1, "[c]a|b");
  t.SetElem(0, 1, "head");
  t.SetElem(1, 1, "a<b&c\xC3\xA9");
  t.SetElem(1, 2, "\"quoted\" 'single' </cell>");
  t.SetElem(1, 3, std::string(255, 'w'));
  t.SetColumnCheckMode(2, cmBox);
  t.Strings->SetElem(2, 1, "X");
  t.Strings->SetElem(2, 2, " ");
  t.Strings->SetElem(2, 3, "Xdone");
  t.Strings->SetElem(2, 4, " open");
  t.SetColumnCheckMode(3, cmRadio);
  t.Strings->SetElem(3, 1, "X1");
  t.Strings->SetElem(3, 2, " 2");

  const std::string xml = StreamXml(t, true);
  EXPECT_NE(xml.find("<cell ix=\"1\" iy=\"1\">a&lt;b&amp;c&#233;</cell>"), std::string::npos);
  EXPECT_NE(xml.find("<cell ix=\"2\" iy=\"1\" checked=\"\"></cell>"), std::string::npos);
  EXPECT_EQ(xml.find("ix=\"2\" iy=\"2\""), std::string::npos);
  EXPECT_NE(xml.find("<cell ix=\"2\" iy=\"3\" checked=\"\">done</cell>"), std::string::npos);
  EXPECT_NE(xml.find("<cell ix=\"2\" iy=\"4\">open</cell>"), std::string::npos);
  EXPECT_NE(xml.find("<cell ix=\"3\" iy=\"1\" checked=\"\">X1</cell>"), std::string::npos);
  EXPECT_NE(xml.find("<checkedcolumn ix=\"2\" />"), std::string::npos);

  const std::string name = dir.File("t.xml");
  t.SaveAsXMLFile(name, "Data");
  TRLData back(nullptr);
  ASSERT_TRUE(back.LoadFromXMLFile(name, "data"));
  EXPECT_EQ(back.DataID, "data");
  EXPECT_EQ(back.Header(1), t.Header(1));
  EXPECT_EQ(back.CommonHeader(), t.CommonHeader());
  EXPECT_EQ(back.Comment, "&amp; stays");
  EXPECT_EQ(back.ColumnFormat(1), "[c]a|b");
  for (Integer r = 1; r <= 3; ++r) EXPECT_EQ(back.Elem(1, r), t.Elem(1, r)) << r;
  EXPECT_EQ(back.Elem(0, 1), "head");
  EXPECT_EQ(back.ColumnCheckMode(2), cmBox);
  EXPECT_EQ(back.Strings->Elem(2, 1), "X");
  EXPECT_EQ(back.Strings->Elem(2, 2), "");
  EXPECT_EQ(back.Strings->Elem(2, 3), "Xdone");
  EXPECT_EQ(back.Strings->Elem(2, 4), " open");
  EXPECT_EQ(back.ColumnCheckMode(3), cmNone);
  EXPECT_EQ(back.Elem(3, 1), "X1");
  EXPECT_EQ(back.Elem(3, 2), " 2");
}

// What a file gives is written back so that the copy loads to the same table: stray bytes (no part of any UTF-8
// sequence) are read as the characters of their codes, as the writer writes them, before a text is cut to its
// length, and a column format, written unencoded, is read unencoded.
TEST(RLDataXml, WhatAFileGivesLoadsTheSameFromTheSavedCopy) {
  const std::string ff = "\xC3\xBF";
  std::string name50 = "C-2";
  for (int i = 0; i < 23; ++i) name50 += ff;
  const struct {
    const char* What;
    std::string Element;
    std::function<std::string(const TRLData&)> Value;
    std::string Expected;
  } cases[] = {
      {"long name of stray bytes", "<colname ix=\"2\">C-2" + std::string(60, '\xFF') + "</colname>",
       [](const TRLData& t) { return t.Header(2); }, name50},
      {"stray byte in a cell", "<cell ix=\"1\" iy=\"1\">caf\xE9</cell>", [](const TRLData& t) { return t.Elem(1, 1); },
       "caf\xC3\xA9"},
      {"reference in a format", "<columnformat ix=\"1\">&amp;amp;</columnformat>",
       [](const TRLData& t) { return t.ColumnFormat(1); }, "&amp;amp;"},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string name = dir.File("in.xml");
    WriteFile(name, "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"d\">\r\n<numcols>2</numcols>\r\n"
                    "<numrows>1</numrows>\r\n" + c.Element + "\r\n</replist>\r\n");
    TRLData first(nullptr);
    ASSERT_TRUE(first.LoadFromXMLFile(name, ""));
    EXPECT_EQ(c.Value(first), c.Expected);
    const std::string copy = dir.File("copy.xml");
    first.SaveAsXMLFile(copy, "");
    TRLData second(nullptr);
    ASSERT_TRUE(second.LoadFromXMLFile(copy, ""));
    EXPECT_EQ(c.Value(second), c.Expected);
    EXPECT_EQ(StreamXml(second, true), StreamXml(first, true));
  }
}

TEST(RLDataXml, TheRootIsChosenByItsIdWithoutCase) {
  const std::string text =
      "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"first\">\r\n<numcols>2</numcols>\r\n</replist>\r\n"
      "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"QrnlErrLog\">\r\n<numcols>3</numcols>\r\n</replist>\r\n";
  TRLData t(nullptr);
  ASSERT_TRUE(t.ReadFromXMLString(text, "QRNLERRLOG"));
  EXPECT_EQ(t.NrOfColumns(), 3);
  EXPECT_EQ(t.DataID, "qrnlerrlog");
  ASSERT_TRUE(t.ReadFromXMLString(text, ""));
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.DataID, "first");
  EXPECT_FALSE(t.ReadFromXMLString(text, "none"));
  EXPECT_EQ(t.DataID, "first");
}

// A table that a failed read must leave exactly as it is.
std::unique_ptr<TRLData> Original() {
  auto t = std::make_unique<TRLData>(nullptr);
  t->SetNrOfColumns(2);
  t->SetNrOfRows(1);
  t->SetElem(1, 1, "keep");
  t->SetColumnCheckMode(2, cmBox);
  t->DataID = "orig";
  return t;
}

void ExpectOriginal(const TRLData& t) {
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.NrOfRows(), 1);
  EXPECT_EQ(t.Elem(1, 1), "keep");
  EXPECT_EQ(t.ColumnCheckMode(2), cmBox);
  EXPECT_EQ(t.DataID, "orig");
}

TEST(RLDataXml, ABadFileGivesFalseOrTheErrorAndLeavesTheTable) {
  const std::string root = "<replist sig=\"RURIRiruv\" vers=\"1050\" id=\"d\">\r\n";
  const struct {
    const char* What;
    std::string Text;
    bool StringFormRaises;
  } cases[] = {
      {"unknown tag", root + "<numrows>5</numrows>\r\n<foo>1</foo>\r\n<cell ix=\"1\" iy=\"1\">x</cell>\r\n</replist>",
       true},
      {"truncated", root + "<numrows>5</numrows>\r\n<cell ix=\"1\" iy=\"1\">x</cell>\r\n<cell ix=\"1\" iy", true},
      {"oversized rows", root + "<numcols>3</numcols>\r\n<numrows>2000000000</numrows>\r\n</replist>", false},
      {"oversized columns", root + "<numcols>100000000</numcols>\r\n</replist>", false},
      {"no root", "<replist id=\"d\">\r\n</replist>", false},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    auto t = Original();
    TMemoryStream m;
    testsupport::Load(m, c.Text);
    EXPECT_FALSE(t->ReadFromXMLStream(m, "d"));
    ExpectOriginal(*t);
    if (c.StringFormRaises)
      EXPECT_THROW(t->ReadFromXMLString(c.Text, "d"), EKRDRLDataError);
    else
      EXPECT_FALSE(t->ReadFromXMLString(c.Text, "d"));
    ExpectOriginal(*t);
    const std::string name = dir.File("bad.xml");
    WriteFile(name, c.Text);
    EXPECT_FALSE(t->LoadFromXMLFile(name, "d"));
    ExpectOriginal(*t);
  }
}

TEST(RLDataXml, TheStringFormNamesTheTextAroundAnUnknownTag) {
  const std::string text = "<replist sig=\"RURIRiruv\" id=\"d\">\n<numcols>2</numcols><foo>bar</foo>tail";
  TRLData t(nullptr);
  try {
    t.ReadFromXMLString(text, "d");
    FAIL() << "no error";
  } catch (const EKRDRLDataError& e) {
    const std::size_t after = text.find("</foo>") + 6;
    EXPECT_EQ(e.Message(), "invalid XML tag: " + text.substr(after - 10, 50));
  }
}

TEST(RLDataHtml, WritesAndAppendsTables) {
  testsupport::TempDir dir;
  const std::string name = dir.File("t.html");
  TRLData t(nullptr);
  t.SetNrOfColumns(3);
  t.SetNrOfRows(2);
  t.SetHeader(1, "A<");
  t.SetHeader(2, "B");
  t.SetElem(1, 1, "x&y");
  t.SetColumnCheckMode(3, cmBox);
  t.SetElem(3, 1, "ok");
  t.SetElemChecked(3, 1, true);
  t.ExportHTMLTable(name, 1, 1, 2, 1, {}, 1, 0, 2, true, "", "", "");
  const std::string first =
      "<TABLE border=1 cellspacing=0 cellpadding=2>\r\n"
      "<tr><td>A&lt;</td><td>B</td></tr>\r\n"
      "<tr><td>x&amp;y</td><td>&nbsp;</td></tr>\r\n"
      "</TABLE>\r\n";
  EXPECT_EQ(ReadAllBytes(name), first);

  std::vector<std::string> seen;
  t.OnBeforeHTMLExport = [&](TObject*, std::string& Text, Integer Col, Integer Row) {
    seen.push_back(std::to_string(Col) + "," + std::to_string(Row));
    if (Col == 1 && Row == 2) Text = "<b>set</b>";
  };
  const Integer selection[] = {3, 1};
  t.ExportHTMLTable(name, 9, 1, 9, 2, selection, 0, 1, 3, false, "h", "c", "tab");
  EXPECT_EQ(ReadAllBytes(name), first +
                                    "<TABLE class=\"tab\" border=0 cellspacing=1 cellpadding=3>\r\n"
                                    "<tr><td class=\"c\">ok</td><td class=\"c\">x&amp;y</td></tr>\r\n"
                                    "<tr><td class=\"c\">&nbsp;</td><td class=\"c\"><b>set</b></td></tr>\r\n"
                                    "</TABLE>\r\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"3,1", "1,1", "3,2", "1,2"}));
  EXPECT_THROW(t.ExportHTMLTable(dir.File("no/dir.html"), 1, 1, 1, 1, {}, 0, 0, 0, false, "", "", ""),
               EInOutError);
}

TEST(RLDataLines, LoadsLinesIntoAColumnAndAddsOnlyTheRowsWritten) {
  testsupport::TempDir dir;
  const std::string three = dir.File("three.txt");
  WriteFile(three, "one\r\ntwo\nthree");
  const std::string empty = dir.File("empty.txt");
  WriteFile(empty, "");

  TRLData t(nullptr);
  t.SetNrOfRows(2);
  std::vector<Integer> progress;
  t.OnPercentDone = [&](TObject*, Integer p) { progress.push_back(p); };
  EXPECT_EQ(t.LoadLinesFromFile(1, 5, three), 3);
  EXPECT_EQ(t.NrOfRows(), 7);
  EXPECT_EQ(t.Elem(1, 5), "one");
  EXPECT_EQ(t.Elem(1, 7), "three");
  EXPECT_EQ(t.Elem(1, 4), "");
  EXPECT_EQ(progress, (std::vector<Integer>{0, 33, 67, 100}));

  t.SetColumnCheckMode(1, cmBox);
  t.SetElemChecked(1, 1, true);
  EXPECT_EQ(t.LoadLinesFromFile(1, 1, three), 3);
  EXPECT_EQ(t.Strings->Elem(1, 1), "Xone");
  EXPECT_EQ(t.NrOfRows(), 7);

  TRLData u(nullptr);
  u.SetNrOfRows(2);
  EXPECT_EQ(u.LoadLinesFromFile(1, 5, empty), 0);
  EXPECT_EQ(u.NrOfRows(), 4);
  EXPECT_EQ(u.LoadLinesFromFile(2, 10, three), 0);
  EXPECT_EQ(u.LoadLinesFromFile(1, 0, three), 0);
  EXPECT_EQ(u.NrOfRows(), 4);
  progress.clear();
  u.OnPercentDone = [&](TObject*, Integer p) { progress.push_back(p); };
  u.SetName("lines");
  try {
    u.LoadLinesFromFile(1, 9, dir.File("missing.txt"));
    FAIL() << "no error";
  } catch (const EKRDRLDataError& e) {
    EXPECT_EQ(e.Message(), "Component \"lines\": file \"" + dir.File("missing.txt") + "\" not found");
  }
  EXPECT_EQ(progress, (std::vector<Integer>{0}));
  EXPECT_EQ(u.NrOfRows(), 4);
}

}  // namespace
