#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/sparse_elements.h"

namespace {

template <class T>
using Table = std::vector<std::vector<T>>;

// The matrix gets one row per entry of Rows.
template <class M, class T>
void SetRows(M& m, const Table<T>& Rows) {
  m.Resize(Rows.empty() ? 0 : static_cast<Integer>(Rows[0].size()), static_cast<Integer>(Rows.size()));
  for (std::size_t r = 0; r < Rows.size(); ++r)
    for (std::size_t c = 0; c < Rows[r].size(); ++c)
      m.SetVal(static_cast<Integer>(c + 1), static_cast<Integer>(r + 1), Rows[r][c]);
}

template <class M>
auto RowsOf(const M& m) {
  Table<decltype(m.GetVal(1, 1))> rows(static_cast<std::size_t>(m.NrOfRows()));
  for (Integer r = 1; r <= m.NrOfRows(); ++r)
    for (Integer c = 1; c <= m.NrOfColumns(); ++c) rows[static_cast<std::size_t>(r - 1)].push_back(m.GetVal(c, r));
  return rows;
}

using Exchange = std::tuple<int, int, int, int, int>;

template <class M>
std::vector<Exchange>* RecordExchanges(M& m) {
  auto* log = new std::vector<Exchange>;
  m.OnSortExchange = [log, &m](TObject* Sender, std::uint8_t What, Integer i1, Integer i2, Integer first,
                               Integer last) {
    EXPECT_EQ(Sender, &m);
    log->emplace_back(What, i1, i2, first, last);
  };
  return log;
}

using testsupport::Elements;
using testsupport::ElementsOf;

TEST(MatrixRearrange, TransposeOfNonSquareMatricesExchangesCountsAndCells) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{1, 2, 3}, {4, 5, 6}});
  ChangeCounter changes(m);
  EXPECT_TRUE(m.Transpose());
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(RowsOf(m), (Table<double>{{1, 4}, {2, 5}, {3, 6}}));
  // Growing after the exact-size storage keeps the cells and reads 0 in the new ones.
  m.Resize(3, 4);
  EXPECT_EQ(RowsOf(m), (Table<double>{{1, 4, 0}, {2, 5, 0}, {3, 6, 0}, {0, 0, 0}}));

  TIntMatrix d(nullptr);
  SetRows<TIntMatrix, Integer>(d, {{1, 2, 3, 4}});
  EXPECT_TRUE(d.Transpose());
  EXPECT_EQ(RowsOf(d), (Table<Integer>{{1}, {2}, {3}, {4}}));

  TMatrix empty(nullptr);
  empty.Resize(0, 3);
  empty.Transpose();
  EXPECT_EQ(empty.NrOfColumns(), 3);
  EXPECT_EQ(empty.NrOfRows(), 0);
  empty.Resize(3, 2);
  EXPECT_EQ(RowsOf(empty), (Table<double>{{0, 0, 0}, {0, 0, 0}}));
}

TEST(MatrixRearrange, TransposeOfASparseMatrixResortsTheListAndSwapsBounds) {
  std::unique_ptr<TIntMatrix> m(TIntMatrix::CreateSparse(nullptr, 4));
  m->SetVal(1, 3, 7);
  m->SetVal(2, 1, 8);
  m->SetVal(2, 5, 9);
  ChangeCounter changes(*m);
  auto exchanges = std::unique_ptr<std::vector<Exchange>>(RecordExchanges(*m));
  EXPECT_TRUE(m->Transpose());
  EXPECT_EQ(ElementsOf(*m), (Elements{{1, 2, 8}, {3, 1, 7}, {5, 2, 9}}));
  EXPECT_EQ(m->NrOfColumns(), 5);
  EXPECT_EQ(m->NrOfRows(), 2);
  EXPECT_EQ(m->SparseLowCol(), 1);
  EXPECT_EQ(m->SparseHighCol(), 5);
  EXPECT_EQ(m->SparseLowRow(), 1);
  EXPECT_EQ(m->SparseHighRow(), 2);
  EXPECT_EQ(m->GetVal(3, 1), 7);
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_TRUE(exchanges->empty());
}

TEST(MatrixRearrange, MirrorsAndExchangesMoveWholeColumnsAndRows) {
  TIntMatrix m(nullptr);
  SetRows<TIntMatrix, Integer>(m, {{1, 2}, {3, 4}, {5, 6}});
  ChangeCounter changes(m);
  m.MirrorRows();
  EXPECT_EQ(RowsOf(m), (Table<Integer>{{5, 6}, {3, 4}, {1, 2}}));
  m.MirrorColumns();
  EXPECT_EQ(RowsOf(m), (Table<Integer>{{6, 5}, {4, 3}, {2, 1}}));
  m.ExchangeRows(1, 2);
  EXPECT_EQ(RowsOf(m), (Table<Integer>{{4, 3}, {6, 5}, {2, 1}}));
  m.ExchangeColumns(2, 1);
  EXPECT_EQ(RowsOf(m), (Table<Integer>{{3, 4}, {5, 6}, {1, 2}}));
  EXPECT_EQ(changes.Take(), 4);

  TMatrix one(nullptr);
  SetRows<TMatrix, double>(one, {{1, 2, 3}});
  ChangeCounter oneChanges(one);
  one.MirrorRows();
  EXPECT_EQ(RowsOf(one), (Table<double>{{1, 2, 3}}));
  EXPECT_EQ(oneChanges.Take(), 1);
}

TEST(MatrixRearrange, IndicesOutsideTheMatrixRaiseAndChangeNothing) {
  TMatrix m(nullptr);
  m.SetName("M");
  SetRows<TMatrix, double>(m, {{1, 2}, {3, 4}});
  ChangeCounter changes(m);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"ExchangeColumns", [&] { m.ExchangeColumns(1, 3); }, "Component \"M\": specified column beyond data range"},
      {"ExchangeRows", [&] { m.ExchangeRows(0, 1); }, "Component \"M\": specified row beyond data range"},
      {"SortRows key", [&] { m.SortRows(3, true, 0, 0, 0, 0); }, "Component \"M\": specified column beyond data range"},
      {"SortCols key", [&] { m.SortCols(-1, true, 0, 0, 0, 0); }, "Component \"M\": specified row beyond data range"},
      {"FindInSortedColumn", [&] { m.FindInSortedColumn(5, true, 1); },
       "Component \"M\": specified column beyond data range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const EKRDMatrixError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  EXPECT_EQ(RowsOf(m), (Table<double>{{1, 2}, {3, 4}}));
  EXPECT_EQ(changes.Take(), 0);
}

TEST(MatrixSort, SortRowsFiresOneExchangeEventPerExchange) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{3, 10}, {1, 20}, {2, 30}});
  ChangeCounter changes(m);
  std::unique_ptr<std::vector<Exchange>> log(RecordExchanges(m));
  m.SortRows(1, true, 0, 0, 0, 0);
  EXPECT_EQ(RowsOf(m), (Table<double>{{1, 20}, {2, 30}, {3, 10}}));
  EXPECT_EQ(*log, (std::vector<Exchange>{{2, 1, 2, 1, 2}, {2, 2, 3, 1, 2}}));
  EXPECT_EQ(changes.Take(), 1);

  // Descending by column 2; a range of one row sorts nothing and fires nothing.
  log->clear();
  m.SortRows(2, false, 0, 0, 0, 0);
  EXPECT_EQ(RowsOf(m), (Table<double>{{2, 30}, {1, 20}, {3, 10}}));
  m.SortRows(1, true, 0, 2, 0, 2);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(MatrixSort, KeyOutsideTheSortedColumnsMovesWithTheRows) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{3, 10, 7}, {1, 20, 8}, {2, 30, 9}});
  std::unique_ptr<std::vector<Exchange>> log(RecordExchanges(m));
  m.SortRows(1, true, 2, 0, 2, 0);
  EXPECT_EQ(RowsOf(m), (Table<double>{{1, 20, 7}, {2, 30, 8}, {3, 10, 9}}));
  EXPECT_EQ(log->front(), Exchange(2, 1, 2, 2, 2));
}

TEST(MatrixSort, SortColsOrdersColumnsOfTheRowRangeByTheKeyRow) {
  TIntMatrix m(nullptr);
  SetRows<TIntMatrix, Integer>(m, {{5, 9, 1, 7}, {1, 2, 3, 4}, {50, 90, 10, 70}});
  std::unique_ptr<std::vector<Exchange>> log(RecordExchanges(m));
  m.SortCols(1, true, 2, 1, 4, 2);
  EXPECT_EQ(RowsOf(m), (Table<Integer>{{5, 1, 7, 9}, {1, 3, 4, 2}, {50, 90, 10, 70}}));
  ASSERT_FALSE(log->empty());
  for (const Exchange& e : *log) {
    EXPECT_EQ(std::get<0>(e), 1);
    EXPECT_EQ(std::get<3>(e), 1);
    EXPECT_EQ(std::get<4>(e), 2);
  }
}

TEST(MatrixSort, NanKeysAndEqualKeysStayWhereTheyAre) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{2, 1}, {nan, 2}, {2, 3}, {1, 4}});
  m.SortRows(1, true, 0, 0, 0, 0);
  EXPECT_TRUE(std::isnan(m.GetVal(1, 2)));
  EXPECT_EQ(m.GetVal(2, 2), 2);
}

TEST(MatrixSort, DenseOnlyOperationsLeaveASparseMatrixAlone) {
  std::unique_ptr<TIntMatrix> m(TIntMatrix::CreateSparse(nullptr, 2));
  m->SetVal(1, 1, 5);
  m->SetVal(2, 2, 3);
  ChangeCounter changes(*m);
  m->SortRows(9, true, 0, 0, 0, 0);
  m->SortCols(1, true, 0, 0, 0, 0);
  m->MirrorRows();
  m->MirrorColumns();
  m->ExchangeRows(1, 7);
  m->ExchangeColumns(1, 2);
  TVector edge(nullptr);
  m->EdgeVector(orVert, eopSum, &edge);
  EXPECT_EQ(m->FindInSortedColumn(1, true, 5), 0);
  Integer c = -1, r = -1;
  m->Find(0, 0, 0, 0, 5, c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ElementsOf(*m), (Elements{{1, 1, 5}, {2, 2, 3}}));
  EXPECT_EQ(edge.GetVal(1), 0);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(MatrixSearch, FindTakesTheFirstNearestCellInColumnMajorOrder) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{1, 9}, {4, 8}, {5, 5}});
  Integer c = 0, r = 0;
  m.Find(0, 0, 0, 0, 5, c, r);
  EXPECT_EQ(std::tie(c, r), std::make_tuple(1, 3));
  // Column 2 only: 8 and 5 lie equally near 6.5, and row 2 comes first.
  m.Find(2, 2, 0, 0, 6.5, c, r);
  EXPECT_EQ(std::tie(c, r), std::make_tuple(2, 2));
  // Range arguments: both column bounds, then both row bounds.
  m.Find(2, 1, 1, 2, 8.9, c, r);
  EXPECT_EQ(std::tie(c, r), std::make_tuple(2, 1));
  m.Find(0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), c, r);
  EXPECT_EQ(std::tie(c, r), std::make_tuple(0, 0));

  TIntMatrix im(nullptr);
  SetRows<TIntMatrix, Integer>(im, {{INT32_MIN, 3}, {INT32_MAX, 7}});
  im.Find(0, 0, 0, 0, INT32_MAX - 1, c, r);
  EXPECT_EQ(std::tie(c, r), std::make_tuple(1, 2));
}

TEST(MatrixSearch, FindInSortedColumnGivesTheNearerRowAndTheHigherOnATie) {
  TMatrix m(nullptr);
  SetRows<TMatrix, double>(m, {{9, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 50}});
  struct Case {
    Integer col;
    bool ascending;
    double value;
    Integer row;
  };
  const Case cases[] = {{2, true, 30, 3}, {2, true, 34, 3}, {2, true, 35, 4}, {2, true, 5, 1},
                        {2, true, 99, 5}, {1, false, 9, 1}, {1, false, 4, 2}, {1, false, 4.6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(m.FindInSortedColumn(c.col, c.ascending, c.value), c.row);
  }
}
}  // namespace
