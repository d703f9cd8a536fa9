#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/sparse_elements.h"

namespace {

using testsupport::Elements;
using testsupport::ElementsOf;

std::unique_ptr<TIntMatrix> Sparse(Integer AllocBy, const Elements& cells = {}) {
  std::unique_ptr<TIntMatrix> m(TIntMatrix::CreateSparse(nullptr, AllocBy));
  for (auto [c, r, v] : cells) m->SetVal(c, r, v);
  return m;
}

// Cell (c, r) := 10 * c + r.
void FillPattern(TIntMatrix& m) {
  for (Integer c = 1; c <= m.NrOfColumns(); ++c)
    for (Integer r = 1; r <= m.NrOfRows(); ++r) m.SetVal(c, r, 10 * c + r);
}

TEST(TIntMatrix, NewDenseAndSparseMatrices) {
  TIntMatrix d(nullptr);
  EXPECT_FALSE(d.IsSparse());
  EXPECT_EQ(d.NrOfColumns(), 1);
  EXPECT_EQ(d.NrOfRows(), 1);
  EXPECT_EQ(d.GetVal(1, 1), 0);

  auto s = Sparse(0);
  EXPECT_TRUE(s->IsSparse());
  EXPECT_EQ(s->NrOfColumns(), 0);
  EXPECT_EQ(s->NrOfRows(), 0);
  EXPECT_EQ(s->AllocBy(), 1);
  EXPECT_EQ(s->NumAllocated(), 1);
  EXPECT_EQ(s->SparseLowCol(), INT_MAX);
  EXPECT_EQ(s->SparseHighCol(), 1);
  EXPECT_EQ(s->GetVal(1, 1), 0);
}

TEST(TIntMatrix, SparseWritesKeepTheListSortedAndTheCountsAtTheHighBounds) {
  auto m = Sparse(2);
  ChangeCounter changes(*m);
  m->SetVal(5, 3, 8);
  m->SetVal(2, 7, 4);
  EXPECT_EQ(ElementsOf(*m), (Elements{{2, 7, 4}, {5, 3, 8}}));
  EXPECT_EQ(m->NrOfColumns(), 5);
  EXPECT_EQ(m->NrOfRows(), 7);
  EXPECT_EQ(m->SparseLowCol(), 2);
  EXPECT_EQ(m->SparseHighCol(), 5);
  EXPECT_EQ(m->SparseLowRow(), 3);
  EXPECT_EQ(m->SparseHighRow(), 7);
  EXPECT_EQ(m->GetVal(5, 3), 8);
  EXPECT_EQ(m->GetVal(2, 7), 4);
  EXPECT_EQ(m->GetVal(5, 7), 0);

  // A 0 is stored like any value and never removes an element.
  m->SetVal(5, 3, 0);
  EXPECT_EQ(m->SparseNumElem(), 2);
  EXPECT_EQ(m->GetVal(5, 3), 0);
  EXPECT_EQ(changes.Take(), 3);

  // Indices below 1 are ignored without an event.
  m->SetVal(0, 4, 1);
  m->SetVal(4, 0, 1);
  m->SetVal(INT_MIN, 4, 1);
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(m->SparseNumElem(), 2);

  // Insertions at the front, between and at the end of one column.
  for (auto [c, r] : {std::pair{5, 9}, {5, 1}, {5, 5}, {1, 1}, {9, 1}}) m->SetVal(c, r, c * 10 + r);
  EXPECT_EQ(ElementsOf(*m), (Elements{{1, 1, 11}, {2, 7, 4}, {5, 1, 51}, {5, 3, 0}, {5, 5, 55}, {5, 9, 59}, {9, 1, 91}}));
  EXPECT_EQ(m->NrOfColumns(), 9);
  EXPECT_EQ(m->NrOfRows(), 9);
  // The capacity grew two elements at a time.
  EXPECT_EQ(m->NumAllocated(), 8);
}

TEST(TIntMatrix, DenseWritesOutsideTheCountsAreIgnored) {
  TIntMatrix m(nullptr);
  m.Resize(2, 2);
  ChangeCounter changes(m);
  m.SetVal(3, 1, 5);
  m.SetVal(1, 0, 5);
  m.SetVal(INT_MAX, INT_MAX, 5);
  EXPECT_EQ(changes.Take(), 0);
  m.SetVal(2, 2, 5);
  EXPECT_EQ(m.GetVal(2, 2), 5);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(TIntMatrix, DenseResizeRules) {
  TIntMatrix m(nullptr);
  m.Resize(3, 2);
  FillPattern(m);
  ChangeCounter changes(m);
  EXPECT_FALSE(m.Resize(3, 2));
  EXPECT_FALSE(m.ResizeAndClear(3, 2));
  EXPECT_EQ(m.GetVal(3, 2), 32);
  EXPECT_EQ(changes.Take(), 0);

  // Growing keeps the old cells and adds zeros; shrinking drops the cut-off ones.
  EXPECT_TRUE(m.Resize(4, 3));
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(m.GetVal(3, 2), 32);
  EXPECT_EQ(m.GetVal(4, 3), 0);
  EXPECT_EQ(m.GetVal(1, 3), 0);
  m.Resize(2, 2);
  m.Resize(3, 2);
  EXPECT_EQ(m.GetVal(2, 2), 22);
  EXPECT_EQ(m.GetVal(3, 1), 0);

  // 0 x 0 keeps one cell of storage, which shows again at 1 x 1.
  m.Resize(0, 0);
  EXPECT_EQ(m.GetVal(1, 1), 0);
  m.Resize(1, 1);
  EXPECT_EQ(m.GetVal(1, 1), 11);

  // A negative count is not the current size, so it proceeds.
  m.Resize(0, 2);
  changes.Take();
  EXPECT_TRUE(m.Resize(-3, 2));
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(changes.Take(), 1);

  // ResizeAndClear clears when the size changes.
  m.Resize(2, 2);
  FillPattern(m);
  changes.Take();
  EXPECT_TRUE(m.ResizeAndClear(2, 3));
  EXPECT_EQ(m.GetVal(2, 2), 0);
  EXPECT_EQ(changes.Take(), 2);

  m.SetNrOfColumns(-1);
  m.SetNrOfRows(4);
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(m.NrOfRows(), 4);
}

TEST(TIntMatrix, SparseResizeDropsElementsBeyondAndNeverFires) {
  auto m = Sparse(4, {{1, 1, 1}, {3, 1, 3}, {2, 2, 4}});
  ChangeCounter changes(*m);
  EXPECT_FALSE(m->Resize(2, 2));
  EXPECT_FALSE(m->ResizeAndClear(2, 3));
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(ElementsOf(*m), (Elements{{1, 1, 1}, {2, 2, 4}}));
  EXPECT_EQ(m->NrOfColumns(), 2);
  EXPECT_EQ(m->NrOfRows(), 3);
  EXPECT_EQ(m->SparseHighCol(), 2);
  EXPECT_EQ(m->NumAllocated(), 4);

  // A larger size holds until the next insertion sets the counts back to the high bounds.
  m->Resize(10, 10);
  EXPECT_EQ(m->NrOfColumns(), 10);
  EXPECT_EQ(m->GetVal(2, 2), 4);
  m->SetVal(1, 2, 6);
  EXPECT_EQ(m->NrOfColumns(), 2);
  EXPECT_EQ(m->NrOfRows(), 2);

  // Shrinking an empty list pulls the low bounds down with the high ones.
  auto e = Sparse(1);
  e->Resize(0, 1);
  EXPECT_EQ(e->SparseLowCol(), 0);
  EXPECT_EQ(e->SparseHighCol(), 0);
  EXPECT_EQ(e->SparseLowRow(), 1);
  e->SetVal(3, 2, 7);
  EXPECT_EQ(e->GetVal(3, 2), 7);
  EXPECT_EQ(e->NrOfColumns(), 3);
}

TEST(TIntMatrix, SparseFillChangesStoredElementsOrEmptiesTheList) {
  auto m = Sparse(3, {{2, 2, 5}, {4, 1, 6}});
  m->Resize(9, 9);
  ChangeCounter changes(*m);
  m->Fill(7);
  EXPECT_EQ(ElementsOf(*m), (Elements{{2, 2, 7}, {4, 1, 7}}));
  EXPECT_EQ(m->GetVal(1, 1), 0);
  m->Fill(0);
  EXPECT_EQ(changes.Take(), 2);
  EXPECT_EQ(m->SparseNumElem(), 0);
  EXPECT_EQ(m->NumAllocated(), 3);
  EXPECT_EQ(m->SparseLowCol(), INT_MAX);
  EXPECT_EQ(m->SparseHighCol(), 1);
  EXPECT_EQ(m->NrOfColumns(), 9);
  EXPECT_EQ(m->NrOfRows(), 9);
  EXPECT_EQ(m->GetVal(2, 2), 0);
}

TEST(TIntMatrix, DenseFillAndFillDiag) {
  TIntMatrix m(nullptr);
  m.Resize(3, 5);
  ChangeCounter changes(m);
  m.Fill(2);
  m.FillDiag(9);
  EXPECT_EQ(changes.Take(), 2);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(m.GetVal(c, r), c == r ? 9 : 2) << c << ", " << r;

  auto s = Sparse(1, {{1, 1, 3}});
  ChangeCounter sparseChanges(*s);
  s->FillDiag(4);
  EXPECT_EQ(sparseChanges.Take(), 0);
  EXPECT_EQ(s->GetVal(1, 1), 3);
}

TEST(TIntMatrix, ConversionsBetweenTheFormsAreLosslessAndSilent) {
  TIntMatrix m(nullptr);
  m.Resize(3, 2);
  m.SetVal(1, 2, 4);
  m.SetVal(3, 1, -1);
  ChangeCounter changes(m);
  m.ArrayToSparse(-5);
  EXPECT_TRUE(m.IsSparse());
  EXPECT_EQ(m.AllocBy(), 1);
  EXPECT_EQ(ElementsOf(m), (Elements{{1, 2, 4}, {3, 1, -1}}));
  EXPECT_EQ(m.NrOfColumns(), 3);
  EXPECT_EQ(m.NrOfRows(), 2);
  EXPECT_EQ(m.SparseLowCol(), 1);
  EXPECT_EQ(m.SparseHighCol(), 3);
  EXPECT_EQ(m.SparseLowRow(), 1);
  EXPECT_EQ(m.SparseHighRow(), 2);
  EXPECT_EQ(m.GetVal(1, 2), 4);
  m.ArrayToSparse(10);
  EXPECT_EQ(m.AllocBy(), 1);

  m.SparseToArray();
  EXPECT_FALSE(m.IsSparse());
  EXPECT_EQ(m.NumAllocated(), 0);
  EXPECT_TRUE(m.SparseElements().empty());
  EXPECT_EQ(m.NrOfColumns(), 3);
  EXPECT_EQ(m.NrOfRows(), 2);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 2; ++r)
      EXPECT_EQ(m.GetVal(c, r), (c == 1 && r == 2) ? 4 : (c == 3 && r == 1) ? -1 : 0);
  m.SparseToArray();
  EXPECT_EQ(changes.Take(), 0);

  // The dense size comes from the high bounds, not from a larger count.
  auto s = Sparse(1, {{3, 1, 5}, {2, 2, 6}});
  s->Resize(10, 10);
  s->SparseToArray();
  EXPECT_EQ(s->NrOfColumns(), 3);
  EXPECT_EQ(s->NrOfRows(), 2);
  EXPECT_EQ(s->GetVal(2, 2), 6);

  // An empty list that was never resized becomes a dense 1 x 1 of 0; a list shrunk to nothing has no cells.
  auto e = Sparse(1);
  e->SparseToArray();
  EXPECT_EQ(e->NrOfColumns(), 1);
  EXPECT_EQ(e->NrOfRows(), 1);
  EXPECT_EQ(e->GetVal(1, 1), 0);
  auto z = Sparse(1);
  z->Resize(0, 1);
  z->SparseToArray();
  EXPECT_EQ(z->NrOfColumns(), 0);
  ChangeCounter zChanges(*z);
  z->Fill(3);
  EXPECT_EQ(zChanges.Take(), 0);
  z->Resize(1, 1);
  EXPECT_EQ(z->GetVal(1, 1), 0);
}

TEST(TIntMatrix, CloneCopiesOnlyFromTheSameForm) {
  auto s = Sparse(3, {{4, 2, 8}, {1, 5, 9}});
  s->Resize(6, 6);
  TIntMatrix d(nullptr);
  d.Resize(2, 2);
  FillPattern(d);
  ChangeCounter denseChanges(d);
  d.Clone(s.get());
  d.Clone(nullptr);
  EXPECT_EQ(denseChanges.Take(), 0);
  EXPECT_EQ(d.GetVal(2, 2), 22);

  auto t = Sparse(1);
  t->SetDataID("own");
  ChangeCounter sparseChanges(*t);
  t->Clone(s.get());
  EXPECT_EQ(sparseChanges.Take(), 1);
  EXPECT_EQ(ElementsOf(*t), ElementsOf(*s));
  EXPECT_EQ(t->NrOfColumns(), 6);
  EXPECT_EQ(t->NrOfRows(), 6);
  EXPECT_EQ(t->SparseLowCol(), 1);
  EXPECT_EQ(t->SparseHighRow(), 5);
  EXPECT_EQ(t->AllocBy(), 3);
  EXPECT_EQ(t->NumAllocated(), 3);
  EXPECT_EQ(t->DataID(), "own");
  t->Clone(&d);
  EXPECT_TRUE(t->IsSparse());
  EXPECT_EQ(sparseChanges.Take(), 0);

  TIntMatrix d2(nullptr);
  ChangeCounter d2Changes(d2);
  d2.Clone(&d);
  // Resize, four cell writes, and one at the end.
  EXPECT_EQ(d2Changes.Take(), 6);
  EXPECT_EQ(d2.GetVal(2, 1), 21);
}

TEST(TIntMatrix, CopyFromClampsTheSourceAndASparseTargetStoresAnywhere) {
  TIntMatrix src(nullptr);
  src.Resize(3, 2);
  FillPattern(src);

  TIntMatrix d(nullptr);
  d.Resize(5, 5);
  ChangeCounter changes(d);
  d.CopyFrom(&src, 0, 0, 0, 0, 4, 4);
  EXPECT_EQ(changes.Take(), 2);
  EXPECT_EQ(d.GetVal(4, 4), 11);
  EXPECT_EQ(d.GetVal(5, 4), 0);
  EXPECT_EQ(d.GetVal(4, 5), 0);

  TIntMatrix e(nullptr);
  e.Resize(3, 2);
  e.CopyFrom(&src, 3, 1, 1, 2, 1, 1);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 1; r <= 2; ++r) EXPECT_EQ(e.GetVal(c, r), 10 * c + r);

  auto s = Sparse(4);
  s->CopyFrom(&src, 2, 1, 3, 2, 7, 8);
  EXPECT_EQ(ElementsOf(*s), (Elements{{7, 8, 21}, {7, 9, 22}, {8, 8, 31}, {8, 9, 32}}));

  // A source without columns clamps both column bounds to 0 and writes its zero readings into DestCol.
  TIntMatrix empty(nullptr);
  empty.Resize(0, 2);
  auto t = Sparse(1);
  t->CopyFrom(&empty, 1, 1, 1, 1, 3, 2);
  EXPECT_EQ(ElementsOf(*t), (Elements{{3, 2, 0}}));

  ChangeCounter nilChanges(d);
  d.CopyFrom(nullptr, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(nilChanges.Take(), 0);
}

TEST(TIntMatrix, CopyWithinOneMatrixReadsTheBlockBeforeWriting) {
  TIntMatrix m(nullptr);
  m.Resize(1, 4);
  FillPattern(m);  // 11 12 13 14 down the column
  m.CopyFrom(&m, 1, 1, 1, 3, 1, 2);
  EXPECT_EQ(m.GetVal(1, 1), 11);
  EXPECT_EQ(m.GetVal(1, 2), 11);
  EXPECT_EQ(m.GetVal(1, 3), 12);
  EXPECT_EQ(m.GetVal(1, 4), 13);
}

TEST(TIntMatrix, OutOfMemoryRaisesTheUnitErrorAndKeepsTheMatrix) {
  TIntMatrix m(nullptr);
  m.SetName("Mask");
  m.Resize(2, 2);
  m.SetVal(2, 2, 3);
  try {
    m.Resize(INT_MAX, INT_MAX);
    FAIL() << "no error";
  } catch (const EKRDMatrixError& e) {
    EXPECT_EQ(e.Message(), "Component \"Mask\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.GetVal(2, 2), 3);

  // A sparse matrix spanning more cells than memory holds stays sparse when the dense form fails.
  auto s = Sparse(1, {{INT_MAX, INT_MAX, 1}});
  EXPECT_THROW(s->SparseToArray(), EKRDMatrixError);
  EXPECT_TRUE(s->IsSparse());
  EXPECT_EQ(s->GetVal(INT_MAX, INT_MAX), 1);
}

TEST(TIntMatrix, EventFieldsAreAssignable) {
  TIntMatrix m(nullptr);
  m.FirePercentDone(1);
  m.FireSortExchange(1, 1, 2, 1, 1);
  Integer percent = 0;
  Integer what = 0;
  m.OnPercentDone = [&](TObject*, Integer p) { percent = p; };
  m.OnSortExchange = [&](TObject*, std::uint8_t w, Integer, Integer, Integer, Integer) { what = w; };
  m.FirePercentDone(50);
  m.FireSortExchange(1, 1, 2, 1, 1);
  EXPECT_EQ(percent, 50);
  EXPECT_EQ(what, 1);
}

}  // namespace
