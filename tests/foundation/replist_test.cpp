#include <set>

#include <gtest/gtest.h>

#include "platform/runtime/random.h"
#include "suite/foundation/KRD_replist.h"

namespace {

// A table of Cols columns and Rows rows with the given texts in column 1.
std::unique_ptr<TRLData> TableWithColumn(Integer Cols, std::initializer_list<const char*> Column1) {
  auto t = std::make_unique<TRLData>(nullptr);
  t->SetNrOfColumns(Cols);
  t->SetNrOfRows(static_cast<Integer>(Column1.size()));
  Integer r = 1;
  for (const char* s : Column1) t->SetElem(1, r++, s);
  return t;
}

TEST(RLData, NewTableAndResizing) {
  TRLData t(nullptr);
  EXPECT_EQ(t.NrOfColumns(), 1);
  EXPECT_EQ(t.NrOfRows(), 0);
  EXPECT_EQ(t.Header(1), "C-1");
  EXPECT_EQ(t.CommonHeader(), "KRD Report Listview");
  EXPECT_EQ(t.LastSortColumn(), -1);
  EXPECT_TRUE(t.LastSortOrder());
  t.SetElem(1, 1, "ignored");
  EXPECT_EQ(t.Elem(1, 1), "");

  t.SetNrOfColumns(0);
  EXPECT_EQ(t.NrOfColumns(), 1);
  t.SetNrOfColumns(2);
  t.SetHeader(1, "A");
  t.SetHeader(2, "B");
  t.SetNrOfColumns(4);
  EXPECT_EQ(t.Header(1), "A");
  EXPECT_EQ(t.Header(2), "B");
  EXPECT_EQ(t.Header(3), "C-3");
  EXPECT_EQ(t.Header(4), "C-4");
  EXPECT_EQ(t.Header(5), "");
  t.SetNrOfRows(-5);
  EXPECT_EQ(t.NrOfRows(), 0);

  t.SetHeader(1, std::string(60, 'n'));
  EXPECT_EQ(t.Header(1), std::string(50, 'n'));
  t.SetColumnFormat(1, std::string(90, 'f'));
  EXPECT_EQ(t.ColumnFormat(1), std::string(80, 'f'));
  t.SetNrOfRows(1);
  t.SetElem(2, 1, std::string(300, 'x'));
  EXPECT_EQ(t.Elem(2, 1).size(), 255u);
  t.SetElem(0, 1, "row head");
  EXPECT_EQ(t.Elem(0, 1), "row head");
  EXPECT_FALSE(t.ElemChecked(0, 1));
  t.SetElemChecked(0, 1, true);
  EXPECT_EQ(t.Elem(0, 1), "row head");
}

TEST(RLData, RowsTakenAwayDoNotComeBackWhenRowsAreAddedAgain) {
  auto t = TableWithColumn(1, {"a", "b", "c"});
  t->SetElem(0, 1, "h");
  t->Strings->SetRowAttrib(1, 7);
  t->SetNrOfRows(0);
  t->SetNrOfRows(3);
  for (Integer r = 1; r <= 3; ++r) {
    EXPECT_EQ(t->Elem(0, r), "");
    EXPECT_EQ(t->Elem(1, r), "");
    EXPECT_EQ(t->Strings->RowAttrib(r), 0);
  }
  t->SetElem(1, 1, "only");
  t->RemoveRow(1);
  EXPECT_EQ(t->NrOfRows(), 2);
  t->RemoveRow(1);
  t->RemoveRow(1);
  EXPECT_EQ(t->NrOfRows(), 0);
  t->SetNrOfRows(1);
  EXPECT_EQ(t->Elem(1, 1), "");
}

TEST(RLData, SwitchingCheckModesRewritesTheMarkers) {
  auto t = TableWithColumn(1, {"a", "", "b"});
  t->SetColumnCheckMode(1, cmBox);
  EXPECT_EQ(t->Strings->Elem(1, 1), " a");
  EXPECT_EQ(t->Strings->Elem(1, 2), "");
  EXPECT_EQ(t->Strings->Elem(1, 3), " b");
  EXPECT_EQ(t->Elem(1, 1), "a");
  EXPECT_EQ(t->Elem(1, 2), "");
  for (Integer r = 1; r <= 3; ++r) EXPECT_FALSE(t->ElemChecked(1, r));
  t->SetElemChecked(1, 2, true);
  EXPECT_EQ(t->Strings->Elem(1, 2), "X");
  t->SetElem(1, 2, "v");
  EXPECT_EQ(t->Strings->Elem(1, 2), "Xv");
  t->SetColumnCheckMode(1, cmNone);
  EXPECT_EQ(t->Strings->Elem(1, 1), "a");
  EXPECT_EQ(t->Strings->Elem(1, 2), "v");
  EXPECT_TRUE(t->IsCheckedColumn(1) == false);

  // The rewrite is not reported as a change of the cell table, and a full text loses its last character.
  int changes = 0;
  t->Strings->OnChange = [&](TObject*) { ++changes; };
  t->SetElem(1, 1, std::string(255, 'z'));
  changes = 0;
  t->SetIsCheckedColumn(1, true);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(t->Strings->Elem(1, 1), " " + std::string(254, 'z'));
  EXPECT_TRUE(t->Strings->OnChange != nullptr);
}

TEST(RLData, RadioColumnsKeepAtMostOneMark) {
  auto t = TableWithColumn(1, {"", "", "", "", ""});
  t->SetColumnCheckMode(1, cmRadio);
  t->SetElemChecked(1, 3, true);
  t->SetElemChecked(1, 5, true);
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 1);
  EXPECT_EQ(t->FirstCheckedElemInCol(1), 5);
  t->SetElemChecked(1, 1, false);
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 0);
  t->SetAllCheckmarksOfCol(1, true);
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 0);

  // Box to radio unchecks everything; radio to box keeps the texts.
  t->SetColumnCheckMode(1, cmBox);
  t->SetAllCheckmarksOfCol(1, true);
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 5);
  t->SetColumnCheckMode(1, cmRadio);
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 0);
}

TEST(RLData, BoxColumnMarksCountAndInvert) {
  auto t = TableWithColumn(3, {"", "", ""});
  t->SetColumnCheckMode(1, cmBox);
  t->Strings->SetElem(1, 1, "Xa");
  t->Strings->SetElem(1, 2, " b");
  t->Strings->SetElem(1, 3, "");
  t->InvertAllCheckmarksOfCol(1);
  EXPECT_EQ(t->Strings->Elem(1, 1), " a");
  EXPECT_EQ(t->Strings->Elem(1, 2), "Xb");
  EXPECT_EQ(t->Strings->Elem(1, 3), "X");
  EXPECT_EQ(t->CountCheckedElemsInCol(1), 2);
  EXPECT_EQ(t->FirstCheckedElemInCol(1), 2);

  t->SetColumnCheckMode(3, cmRadio);
  t->SetElemChecked(3, 2, true);
  EXPECT_EQ(t->CountCheckedElemsInRow(2), 2);
  EXPECT_EQ(t->FirstCheckedElemInRow(2), 1);
  EXPECT_EQ(t->FirstCheckedElemInRow(1), 0);
  EXPECT_EQ(t->CountCheckedElemsInCol(2), 0);
  EXPECT_EQ(t->FirstCheckedElemInCol(2), 0);
  EXPECT_EQ(t->CountCheckedElemsInCol(9), 0);
  EXPECT_EQ(t->CountCheckedElemsInRow(9), 0);

  TRLData empty(nullptr);
  empty.SetColumnCheckMode(1, cmBox);
  EXPECT_EQ(empty.FirstCheckedElemInCol(1), 0);
}

TEST(RLData, ColumnIndexFindsTheLastMatchingName) {
  TRLData t(nullptr);
  t.SetNrOfColumns(3);
  t.SetHeader(1, "Temperature");
  t.SetHeader(2, "Time");
  t.SetHeader(3, "temp max");
  EXPECT_EQ(t.ColumnIndex("temp", true), 3);
  EXPECT_EQ(t.ColumnIndex("TIME", false), 2);
  EXPECT_EQ(t.ColumnIndex("temp", false), -1);
  EXPECT_EQ(t.ColumnIndex("", true), -1);
}

TEST(RLData, DefaultValuesFollowTheColumnFormat) {
  const struct {
    const char* Format;
    Integer Row;
    const char* Value;
  } cases[] = {
      {"[c]red|green|blue", 1, "red"}, {"[c]yes|no", 1, "yes"}, {"[c]only", 1, "only"}, {"[l]a|b", 1, "a"},
      {"[d]none", 1, "none"},          {"[d]", 1, ""},          {"[i]rix4", 7, "0007"}, {"[i]rix3", 42, "042"},
      {"[i]count", 1, "count"},        {"[h]rix2", 255, "FF"},  {"[f]RIX2", 3, "3.00"}, {"[e]x", 3, "x"},
      {"[x]abc", 1, ""},               {"no bracket", 1, ""},   {"]x", 1, ""},          {"[d]a]b", 1, "b"},
  };
  TRLData t(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    t.SetColumnFormat(1, c.Format);
    EXPECT_EQ(t.DefaultValue(1, c.Row), c.Value);
  }
  EXPECT_EQ(t.DefaultValue(2, 1), "");
}

TEST(RLData, PasswordProposalsAreFreshAndIndependentOfTheSeededGenerator) {
  TRLData t(nullptr);
  t.SetColumnFormat(1, "[s]$PWD$6");
  std::set<std::string> proposals;
  for (int i = 0; i < 5; ++i) {
    SetRandSeed(1234);
    const std::string p = t.DefaultValue(1, 1);
    EXPECT_EQ(p.size(), 6u);
    proposals.insert(p);
  }
  EXPECT_GT(proposals.size(), 1u);
  t.SetColumnFormat(1, "[s]plain");
  EXPECT_EQ(t.DefaultValue(1, 1), "plain");
}

TEST(RLData, RemoveCopyFillAndClear) {
  auto t = TableWithColumn(2, {"a", "", "c"});
  t->SetColumnCheckMode(2, cmBox);
  t->SetElemChecked(2, 2, true);  // row 2 holds only a marker
  t->SetElem(0, 1, "h1");
  t->RemoveEmptyRows();
  ASSERT_EQ(t->NrOfRows(), 2);
  EXPECT_EQ(t->Elem(1, 2), "c");

  t->Strings->SetRowAttrib(1, 9);
  t->CopyRow(1, 2);
  EXPECT_EQ(t->Elem(0, 2), "h1");
  EXPECT_EQ(t->Elem(1, 2), "a");
  EXPECT_EQ(t->Strings->RowAttrib(2), 9);

  t->SetElemChecked(2, 1, true);
  t->SetElemChecked(2, 2, false);
  t->Strings->SetElem(2, 2, "");
  t->Fill("v");
  EXPECT_EQ(t->Strings->Elem(2, 1), "Xv");
  EXPECT_EQ(t->Strings->Elem(2, 2), " v");
  EXPECT_EQ(t->Elem(1, 1), "v");
  EXPECT_EQ(t->Elem(0, 1), "h1");

  t->SetHeader(1, "name");
  t->SetColumnFormat(1, "[d]x");
  t->Sort(1, -1, false);
  t->Clear();
  EXPECT_EQ(t->Header(1), "C-1");
  EXPECT_EQ(t->ColumnFormat(1), "");
  EXPECT_EQ(t->ColumnCheckMode(2), cmNone);
  EXPECT_EQ(t->Elem(1, 1), "");
  EXPECT_EQ(t->NrOfRows(), 2);
  EXPECT_EQ(t->LastSortColumn(), 1);
}

TEST(RLData, AssignCopiesTheTableWithItsSortOrderAndSortHandler) {
  auto src = TableWithColumn(2, {"b", "c", "a"});
  src->SetHeader(2, "second");
  src->SetColumnFormat(2, "[d]z");
  src->SetColumnCheckMode(2, cmBox);
  src->SetElemChecked(2, 3, true);
  src->Comment = "note";
  src->DataID = "id";
  TObject* sender = nullptr;
  src->OnBeforeSortExchange = [&](TObject* Sender, const std::string&, std::string&) { sender = Sender; };
  src->Sort(1, -1, true);
  EXPECT_EQ(sender, src.get());

  TRLData copy(nullptr);
  copy.OnPercentDone = [](TObject*, Integer) {};
  copy.Assign(src.get());
  EXPECT_EQ(copy.NrOfColumns(), 2);
  EXPECT_EQ(copy.NrOfRows(), 3);
  EXPECT_EQ(copy.Elem(1, 1), "a");
  EXPECT_EQ(copy.Elem(1, 3), "c");
  EXPECT_TRUE(copy.ElemChecked(2, 1));
  EXPECT_EQ(copy.Header(2), "second");
  EXPECT_EQ(copy.ColumnFormat(2), "[d]z");
  EXPECT_EQ(copy.ColumnCheckMode(2), cmBox);
  EXPECT_EQ(copy.Comment, "note");
  EXPECT_EQ(copy.DataID, "id");
  EXPECT_EQ(copy.LastSortColumn(), 1);
  EXPECT_TRUE(copy.OnPercentDone != nullptr);
  copy.UnSort();
  EXPECT_EQ(copy.Elem(1, 1), "b");
  copy.Sort(1, -1, false);
  EXPECT_EQ(sender, &copy);
  EXPECT_EQ(copy.Elem(1, 1), "c");

  // Assigning a table to itself keeps everything.
  copy.Assign(&copy);
  EXPECT_EQ(copy.Elem(1, 1), "c");
  EXPECT_EQ(copy.NrOfRows(), 3);

  TRLData viaAssignTo(nullptr);
  TPersistent* dest = &viaAssignTo;
  src->AssignTo(dest);
  EXPECT_EQ(viaAssignTo.Elem(1, 1), "a");
  TComponent other(nullptr);
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

}  // namespace
