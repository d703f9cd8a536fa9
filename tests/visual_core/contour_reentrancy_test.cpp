// The contour plot while its pivot loop serves messages: repaints and grid writes that arrive meanwhile, and a
// handler that fails.

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/gui/application.h"
#include "tests/visual/contour_support.h"

namespace {

// How often each pivot was asked.
std::map<std::pair<Integer, Integer>, int> AskedPivots(const std::vector<TProbePlot::TCall>& Calls) {
  std::map<std::pair<Integer, Integer>, int> asked;
  for (const auto& c : Calls) ++asked[{c.pivx, c.pivy}];
  return asked;
}

void ExpectEachAsked(const std::vector<TProbePlot::TCall>& Calls, Integer Nx, Integer Ny, int Times) {
  const auto asked = AskedPivots(Calls);
  EXPECT_EQ(asked.size(), static_cast<std::size_t>(Nx * Ny));
  for (const auto& [pivot, n] : asked) {
    EXPECT_EQ(n, Times) << pivot.first << "," << pivot.second;
    EXPECT_LE(pivot.first, Nx);
    EXPECT_LE(pivot.second, Ny);
  }
}

// Repaints asked for by the handler and the progress event never start inside the loop. A plain repaint
// follows the loop once; new data (DrawPlot) asked for while a rendering asks the pivots makes that rendering
// stale, and the pivots are asked once more after it; new data asked for while the owner precalculates the pivots
// is rendered from them once.
TEST(ContourReentrancy, RepaintsAskedForDuringTheLoopFollowItOnce) {
  enum TStart { sDrawPlot, sPrecalculation };
  const struct {
    const char* Name;
    TStart Start;
    bool NewData;
    Integer Renderings;
    int Asked;
  } cases[] = {
      {"repaints while rendering", sDrawPlot, false, 1, 1},
      {"new data while rendering", sDrawPlot, true, 2, 2},
      {"new data while precalculating", sPrecalculation, true, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbePlot plot(280, 200, false);
    plot.Setup(4, 3, 0);
    plot.StartPainting();
    plot.Calls.clear();
    const Integer before = plot.Renderings();
    // Asked for while the first calculation runs, so that the one after it settles.
    auto ask = [&] {
      if (plot.Calls.size() >= 12) return;
      if (c.NewData) plot.DrawPlot();
      plot.Paint();
    };
    plot.Z = [&](double, double, Integer, Integer, double& z, Byte&) {
      z = 1;
      ask();
    };
    plot.OnProgress = [&](TObject*, std::int32_t) { ask(); };
    if (c.Start == sPrecalculation)
      plot.CalculatePivotPoints(true);
    else
      plot.DrawPlot();
    ExpectEachAsked(plot.Calls, 4, 3, c.Asked);
    EXPECT_EQ(plot.MaxDepth, 1);
    EXPECT_EQ(plot.Renderings() - before, c.Renderings);
    EXPECT_FALSE(plot.InvalidDataBmp());
  }
}

// A pivot-count write while the loop runs (from the handler, or from a message the loop serves, as the progress
// event stands for here) stops the loop; the new grid is calculated once, nothing touches the old storage.
TEST(ContourReentrancy, GridWrittenDuringTheLoopIsCalculatedOnceAfterIt) {
  enum TWhere { wHandler, wProgressOfLoop, wProgressOfRendering };
  for (const TWhere where : {wHandler, wProgressOfLoop, wProgressOfRendering}) {
    TProbePlot plot(280, 200, false);
    plot.Setup(6, 4, 0);
    plot.StartPainting();
    plot.Calls.clear();
    bool written = false;
    auto write = [&] {
      if (written) return;
      written = true;
      plot.Calls.clear();
      plot.SetNumPivotsX(3);
      plot.SetNumPivotsY(8);
    };
    plot.Z = [&](double, double, Integer px, Integer py, double& z, Byte&) {
      z = px + py;
      if (where == wHandler && px == 2 && py == 3) write();
    };
    plot.OnProgress = [&](TObject*, std::int32_t Percent) {
      if (where == wProgressOfLoop && Percent == 50) write();
      if (where == wProgressOfRendering && Percent > 70 && Percent < 85) write();
    };
    plot.DrawPlot();
    ASSERT_TRUE(written) << where;
    ExpectEachAsked(plot.Calls, 3, 8, 1);
    EXPECT_EQ(plot.MaxDepth, 1) << where;
    EXPECT_FALSE(plot.InvalidDataBmp()) << where;
    EXPECT_EQ(plot.PivotMat(3, 8), 11) << where;
  }
}

TEST(ContourReentrancy, FailingHandlerIsReportedOnceAndTriedAgainAtTheNextPaint) {
  TProbePlot plot(280, 200, false);
  plot.Setup(3, 3, 0);
  plot.StartPainting();
  plot.Calls.clear();
  bool fail = true;
  plot.Z = [&](double, double, Integer px, Integer, double& z, Byte&) {
    if (fail && px == 2) throw Exception("no value here");
    z = 1;
  };
  int reports = 0;
  std::size_t callsWhileShown = 0;
  TExceptionEvent saved = Application()->OnException;
  Application()->OnException = [&](TObject* Sender, const Exception& E) {
    ++reports;
    EXPECT_EQ(Sender, &plot);
    EXPECT_EQ(E.Message(), "no value here");
    // The message is up: the window repaints meanwhile.
    const std::size_t before = plot.Calls.size();
    plot.Paint();
    plot.DrawPlot();
    callsWhileShown += plot.Calls.size() - before;
  };
  plot.DrawPlot();
  Application()->OnException = saved;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(callsWhileShown, 0u);
  EXPECT_TRUE(plot.InvalidDataBmp());
  EXPECT_EQ(plot.Calls.size(), 4u);  // column 1 and the first pivot of column 2
  fail = false;
  plot.Calls.clear();
  plot.Paint();
  EXPECT_EQ(plot.Calls.size(), 9u);
  EXPECT_FALSE(plot.InvalidDataBmp());
}

}  // namespace
