#include <memory>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_dstruct.h"
#include "suite/foundation/krdbase/errors.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderEntries;
using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

// A new TStringArray owned by the test, with its OnChange calls counted.
struct Table {
  std::unique_ptr<TStringArray> A = std::make_unique<TStringArray>(nullptr);
  ChangeCounter Changes{*A};
  TStringArray* operator->() { return A.get(); }
  // Column c of every logical row.
  std::vector<std::string> Column(Integer c) {
    std::vector<std::string> texts;
    for (Integer r = 1; r <= A->NrOfRows(); ++r) texts.push_back(A->Elem(c, r));
    return texts;
  }
  void SetColumn(Integer c, const std::vector<std::string>& Texts) {
    A->Resize(std::max(A->NrOfColumns(), std::max(c, 1)), static_cast<Integer>(Texts.size()));
    for (std::size_t i = 0; i < Texts.size(); ++i) A->SetElem(c, static_cast<Integer>(i + 1), Texts[i]);
  }
};

TEST(StringArray, NewTableAndCellsOutsideIt) {
  Table t;
  EXPECT_EQ(t->NrOfColumns(), 1);
  EXPECT_EQ(t->NrOfRows(), 1);
  EXPECT_EQ(t->NumBuffers(), 1);
  EXPECT_EQ(t->Elem(0, 1), "");
  t->SetElem(2, 1, "x");
  t->SetElem(0, 0, "x");
  t->SetElem(-1, 1, "x");
  EXPECT_EQ(t.Changes.Count, 0);
  t->SetElem(1, 1, std::string(300, 'a'));
  EXPECT_EQ(t->Elem(1, 1), std::string(255, 'a'));
  EXPECT_EQ(t->Elem(1, 2), "");
  EXPECT_EQ(t.Changes.Count, 1);
}

TEST(StringArray, TextsPackIntoPoolsAndShorterTextsReuseTheirPlace) {
  Table t;
  t->Resize(1, 200);
  const std::string long255(255, 'z');
  for (Integer r = 1; r <= 127; ++r) t->SetElem(1, r, long255);
  EXPECT_EQ(t->NumBuffers(), 1);
  t->SetElem(1, 128, long255);  // would end on the pool's last byte
  EXPECT_EQ(t->NumBuffers(), 2);
  for (Integer r = 129; r <= 200; ++r) t->SetElem(1, r, long255);
  EXPECT_EQ(t->NumBuffers(), 2);

  Table u;
  u->SetElem(0, 1, std::string(255, 'a'));
  for (int i = 0; i < 1000; ++i) u->SetElem(0, 1, std::string(static_cast<std::size_t>(255 - i % 200), 'b'));
  EXPECT_EQ(u->NumBuffers(), 1);  // never longer than the place it was given first
  u->SetElem(0, 1, "abc");
  u->SetElem(0, 1, "x");
  u->SetElem(0, 1, "xy");  // the place shrank to one byte: this takes a new one
  EXPECT_EQ(u->Elem(0, 1), "xy");
}

TEST(StringArray, ResizeKeepsTheOverlapAndRefusesBadSizes) {
  Table t;
  t->SetElem(1, 1, "keep");
  t->SetColAttrib(1, 7);
  t.Changes.Count = 0;
  EXPECT_TRUE(t->Resize(2, 1));
  EXPECT_EQ(t->Elem(1, 1), "keep");
  EXPECT_EQ(t->ColAttrib(1), 7);
  EXPECT_EQ(t->ColAttrib(2), 0);
  EXPECT_FALSE(t->Resize(0, 5));
  EXPECT_TRUE(t->Resize(2, 1));
  EXPECT_EQ(t.Changes.Count, 1);

  t->SetElem(2, 1, "gone");
  t->Resize(2, 11);  // 20 rows allocated: grows in place later
  t->SetElem(2, 11, "row 11");
  t->SetRowAttrib(11, 3);
  t->Resize(2, 5);
  t->Resize(2, 11);
  EXPECT_EQ(t->Elem(2, 11), "");
  EXPECT_EQ(t->RowAttrib(11), 0);
  EXPECT_EQ(t->AddRow(), 12);

  t->SetAllocRowsBy(0);  // counts as a step of one
  EXPECT_TRUE(t->Resize(3, 25));
  EXPECT_EQ(t->Elem(1, 1), "keep");
  EXPECT_FALSE(t->Resize(100000, 100000));
  EXPECT_FALSE(t->Resize(3, 2147483647));
  EXPECT_EQ(t->NrOfColumns(), 3);
  EXPECT_EQ(t->NrOfRows(), 25);
}

TEST(StringArray, NumbersFromCells) {
  Table t;
  t->Resize(2, 3);
  struct Case {
    const char* Text;
    double Number;
    Integer Int;
  };
  const Case cases[] = {{" 1,5 ", 1.5, 2},  {"2.5", 2.5, 2},       {"3.5", 3.5, 4},      {"", 0, 0},
                        {"1e10", 1e10, 2147483647}, {"-3e9", -3e9, -2147483647}, {"-7", -7, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    t->SetElem(1, 1, c.Text);
    EXPECT_EQ(t->AsNumber(1, 1), c.Number);
    EXPECT_EQ(t->AsInteger(1, 1), c.Int);
  }
  t->SetElem(2, 3, "1.5x");
  try {
    t->AsNumber(2, 3);
    FAIL();
  } catch (const EKRDDStructError& e) {
    EXPECT_EQ(e.Message(), "Class TStringArray: invalid numeric string: [2,3]: 1.5x");
  }
  EXPECT_THROW(t->AsInteger(2, 3), EKRDDStructError);
  EXPECT_EQ(t->AsNumber(5, 5), 0);
}

TEST(StringArray, SortOrdersTheIndexOnlyWithSecondaryKeyAndHook) {
  Table t;
  t.SetColumn(0, {"b", "A", "a"});
  t.SetColumn(1, {"2", "1", "3"});
  t->SetRowAttrib(1, 9);
  std::vector<Integer> percents;
  t->OnPercentDone = [&percents](TObject*, Integer p) { percents.push_back(p); };
  t.Changes.Count = 0;
  t->Sort(0, 1, true);
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_EQ(t->SortOrder(1), 2);
  EXPECT_EQ(t->RowAttrib(3), 9);  // the attribute moves with its row
  EXPECT_EQ(t.Changes.Count, 1);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  t->Sort(0, 1, false);
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"b", "a", "A"}));

  t->UnSort();
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"b", "A", "a"}));
  t->OnBeforeSortExchange = [](TObject*, const std::string& In, std::string& Out) { Out = In == "b" ? "0" : In; };
  t->Sort(0, 0, true);
  EXPECT_EQ(t.Column(0)[0], "b");

  t->Sort(1, 0, true);
  const std::vector<std::string> shown = t.Column(0);
  t->CommitSorting();
  EXPECT_EQ(t.Column(0), shown);
  for (Integer r = 1; r <= 3; ++r) EXPECT_EQ(t->SortOrder(r), r);
  EXPECT_EQ(t->SortOrder(4), -1);

  Table one;
  std::vector<Integer> onePercents;
  one->OnPercentDone = [&onePercents](TObject*, Integer p) { onePercents.push_back(p); };
  one->Sort(0, 0, true);
  EXPECT_EQ(onePercents, (std::vector<Integer>{0, 100}));
  EXPECT_EQ(one.Changes.Count, 0);
}

TEST(StringArray, InsertAndRemoveRowsKeepTheOrderOfTheOthers) {
  Table t;
  t.SetColumn(0, {"a", "b"});
  t->InsertRow(1);
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"", "a", "b"}));

  t.SetColumn(0, {"d", "b", "e", "a", "c"});
  t->SetRowAttrib(2, 5);  // "b"
  t->Sort(0, 0, true);
  t->RemoveRow(2);
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"a", "c", "d", "e"}));
  t->InsertRow(2);
  t->SetElem(0, 2, "new");
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"a", "new", "c", "d", "e"}));
  EXPECT_EQ(t->RowAttrib(2), 0);
  t->InsertRow(1);
  t->RemoveRow(6);
  EXPECT_EQ(t.Column(0), (std::vector<std::string>{"", "a", "new", "c", "d"}));
  t->RemoveRow(0);
  t->InsertRow(7);
  EXPECT_EQ(t->NrOfRows(), 5);

  Table one;
  one->SetElem(0, 1, "x");
  one->SetElem(1, 1, "y");
  one->SetRowAttrib(1, 4);
  one->RemoveRow(1);
  EXPECT_EQ(one->NrOfRows(), 1);
  EXPECT_EQ(one->Elem(0, 1), "");
  EXPECT_EQ(one->Elem(1, 1), "");
  EXPECT_EQ(one->RowAttrib(1), 0);
}

TEST(StringArray, FindCellsByContentExactTextAndBisection) {
  Table t;
  t->Resize(2, 3);
  t->SetElem(1, 2, "ABC");
  t->SetElem(2, 3, "abc");
  Integer col = -9, row = -9;
  EXPECT_TRUE(t->FindCell("b", false, -1, -1, -1, -1, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 2));
  EXPECT_TRUE(t->FindCell("b", true, -1, -1, -1, -1, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 3));
  EXPECT_TRUE(t->FindCell("B", false, 5, 2, 9, 3, col, row));  // bounds clamped and ordered
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 3));
  col = row = -9;
  EXPECT_FALSE(t->FindCell("", false, -1, -1, -1, -1, col, row));
  EXPECT_FALSE(t->FindCellExact("ab", false, -1, -1, -1, -1, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-9, -9));
  EXPECT_TRUE(t->FindCellExact("abc", false, -1, -1, -1, -1, col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 2));

  Table s;
  s.SetColumn(0, {"a", "b", "b", "b", "d", "f"});
  Integer r = 0;
  EXPECT_TRUE(s->FindCellInSortedColumn("f", true, 0, -1, -1, true, r));
  EXPECT_EQ(r, 6);
  EXPECT_TRUE(s->FindCellInSortedColumn("B", false, 0, -1, -1, true, r));
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(s->FindCellInSortedColumn("b", true, 0, 4, 6, true, r));
  EXPECT_EQ(r, 2);  // the first of the run, above the range
  EXPECT_TRUE(s->FindCellInSortedColumn("a", true, 0, -1, -1, true, r));
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(s->FindCellInSortedColumn("c", true, 0, -1, -1, true, r));
  s.SetColumn(0, {"f", "d", "b", "a"});
  EXPECT_TRUE(s->FindCellInSortedColumn("b", true, 0, -1, -1, false, r));
  EXPECT_EQ(r, 3);
}

TEST(StringArray, GarbageCollectionClearFillAndEmptiness) {
  Table t;
  t->Resize(3, 40);
  for (Integer r = 1; r <= 40; ++r)
    for (Integer c = 0; c <= 3; ++c) t->SetElem(c, r, std::string(100, static_cast<char>('a' + c)));
  for (Integer r = 1; r <= 40; ++r)
    for (Integer c = 0; c <= 3; ++c) t->SetElem(c, r, std::string(150, static_cast<char>('A' + c)) + std::to_string(r));
  const Integer pools = t->NumBuffers();
  EXPECT_GT(pools, 1);
  t->GarbageCollection();
  EXPECT_EQ(t->NumBuffers(), pools);
  for (Integer r = 1; r <= 40; ++r)
    for (Integer c = 0; c <= 3; ++c) ASSERT_EQ(t->Elem(c, r), std::string(150, static_cast<char>('A' + c)) + std::to_string(r));
  // The reclaimed room takes new texts without a further pool.
  for (Integer r = 1; r <= 40; ++r) t->SetElem(0, r, std::string(200, 'n'));
  EXPECT_EQ(t->NumBuffers(), pools);

  t->SetRowAttrib(3, 1);
  t->Clear();
  EXPECT_EQ(t->NumBuffers(), 1);
  EXPECT_EQ(t->NrOfRows(), 40);
  EXPECT_EQ(t->Elem(0, 1), "");
  EXPECT_EQ(t->RowAttrib(3), 0);
  EXPECT_TRUE(t->ColumnEmpty(0));

  t->Fill("  ");
  EXPECT_TRUE(t->RowEmpty(1));
  t->SetElem(0, 1, "header");
  EXPECT_TRUE(t->RowEmpty(1));  // column 0 is not examined
  EXPECT_FALSE(t->ColumnEmpty(0));
  t->SetElem(2, 1, "v");
  t->SetRowAttrib(1, 8);
  t->CopyRow(1, 2);
  EXPECT_EQ(t->Elem(2, 2), "v");
  EXPECT_EQ(t->RowAttrib(2), 0);
  t->Fill("");
  EXPECT_EQ(t->Elem(2, 1), "");
}

TEST(StringArrayXml, RoundTripWritesThePatternAndReadsItBack) {
  TempDir dir;
  Table t;
  t->Resize(2, 3);
  t->SetElem(0, 1, "row 1");
  t->SetElem(2, 1, "a&b <x");
  t->SetElem(1, 2, "a>b");  // texts are not escaped; each is read up to its own end tag
  t->SetElem(2, 2, "<i>x</i> </ >");
  t->SetElem(1, 3, "last");
  t->Sort(0, 0, false);  // cells are written in the order shown
  t->SaveAsXMLFile(dir.File("s.xml"), "Labels");
  const std::string bytes = ReadAllBytes(dir.File("s.xml"));
  EXPECT_EQ(bytes.substr(0, bytes.find("<cell")),
            "<?xml version=\"1.0\"?>\r\n\r\n<!-- TStringArray / KRD Component Suite -->\r\n"
            "<strarray sig=\"RURIRiruv\" vers=\"1.0\" id=\"Labels\">\r\n<numcols>2</numcols>\r\n"
            "<numrows>3</numrows>\r\n");
  EXPECT_NE(bytes.find("<cell ix=\"0\" iy=\"1\">row 1</cell>\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "</strarray>\r\n");

  Table u;
  u->SetElem(0, 1, "kept cell beyond the file's texts?");
  u->Sort(0, 0, true);
  u.Changes.Count = 0;
  ASSERT_TRUE(u->LoadFromXMLFile(dir.File("s.xml"), "LABELS"));
  EXPECT_EQ(u.Changes.Count, 1);
  for (Integer r = 1; r <= 3; ++r)
    for (Integer c = 0; c <= 2; ++c) EXPECT_EQ(u->Elem(c, r), t->Elem(c, r)) << c << "," << r;
  EXPECT_EQ(FolderEntries(dir.File("")), (std::vector<std::string>{"s.xml"}));

  EXPECT_FALSE(u->LoadFromXMLFile(dir.File("s.xml"), "other id"));
  EXPECT_THROW(u->LoadFromXMLFile(dir.File("missing.xml"), ""), EInOutError);
  EXPECT_THROW(t->SaveAsXMLFile(dir.File("no/dir/s.xml"), ""), EInOutError);
}

TEST(StringArrayXml, AFaultKeepsTheCellsReadBeforeIt) {
  TempDir dir;
  const std::string head = "\r\n<!-- TStringArray / KRD Component Suite -->\r\n"
                           "<strarray sig=\"RURIRiruv\" vers=\"1.0\" id=\"\">\r\n";
  const std::string counts = "<numcols>2</numcols>\r\n<numrows>2</numrows>\r\n";
  const std::string cell = "<cell ix=\"1\" iy=\"1\">x</cell>\r\n";
  struct Case {
    std::string File;
    std::string Cell11;
    Integer Size;     // columns and rows
    Integer Changes;  // OnChange calls
  };
  const Case cases[] = {
      {head + counts + cell, "x", 2, 1},  // truncated
      {head + counts + cell + "<cell ix=\"2\" iy=\"2\">y</cel", "x", 2, 1},
      {head + counts + cell + "<numrows>2000000000</numrows>\r\n<cell ix=\"2\" iy=\"2\">y</cell></strarray>", "x", 2,
       1},
      {head + "<numcols>70000000</numcols>\r\n</strarray>\r\n", "old", 1, 1},  // too many cells
      // Beyond 2^20 cells more than the file's bytes: millions of columns from a few bytes.
      {head + "<numcols>3788888</numcols>\r\n</strarray>\r\n", "old", 1, 1},
      {head + "<numcols>1</numcols>\r\n<numrows>524289</numrows>\r\n</strarray>\r\n", "old", 1, 1},
      {"<strarray sig=\"other\">\r\n" + counts + cell + "</strarray>\r\n", "old", 1, 0},  // not a string array file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    WriteAllBytes(dir.File("bad.xml"), c.File);
    Table t;
    t->SetElem(1, 1, "old");
    t.Changes.Count = 0;
    EXPECT_FALSE(t->LoadFromXMLFile(dir.File("bad.xml"), ""));
    EXPECT_EQ(t->Elem(1, 1), c.Cell11);
    EXPECT_EQ(t->Elem(2, 2), "");
    EXPECT_EQ(t->NrOfColumns(), c.Size);
    EXPECT_EQ(t->NrOfRows(), c.Size);
    EXPECT_EQ(t.Changes.Count, c.Changes);
  }
  WriteAllBytes(dir.File("cells.xml"), head + "<numcols>0</numcols>\r\n<cell ix=\"1\" iy=\"1\">" +
                                           std::string(300, 'q') + "</cell>\r\n<cell ix=\"9\" iy=\"1\">out</cell>"
                                           "<other>z</other><!-- > --><cell ix=\"0\" iy=\"1\">p</CELL>q</cell>"
                                           "</strarray>");
  Table t;
  ASSERT_TRUE(t->LoadFromXMLFile(dir.File("cells.xml"), ""));
  EXPECT_EQ(t->Elem(1, 1), std::string(255, 'q'));
  EXPECT_EQ(t->Elem(0, 1), "p");
  EXPECT_EQ(t->NrOfColumns(), 1);

  // 2^20 cells need no bytes of the file.
  WriteAllBytes(dir.File("sparse.xml"), head + "<numcols>1</numcols>\r\n<numrows>524288</numrows>\r\n</strarray>");
  ASSERT_TRUE(t->LoadFromXMLFile(dir.File("sparse.xml"), ""));
  EXPECT_EQ(t->NrOfRows(), 524288);
}

}  // namespace
