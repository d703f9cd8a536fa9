// The contour plot's cached surface after a change written while the surface renders: from the handler or from a
// message that the pivot loop serves, the plot shows what a fresh plot of the new settings shows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/gui/application.h"
#include "platform/gui/gui_backend.h"
#include "tests/support/pixels.h"
#include "tests/visual/contour_support.h"

namespace {

using testsupport::PixelAt;

const TShiftState LeftDown{ssLeft};

// A 280 x 200 plot (the default margins: a data area of 210 x 140 pixels, both ranges from 0 to its size) of a
// 12 x 8 grid over a smooth surface.
struct TWavePlot : TProbePlot {
  TWavePlot() : TProbePlot(280, 200, false) {
    Setup(12, 8, 0);
    Z = [](double x, double y, Integer, Integer, double& z, Byte&) { z = std::sin(x / 25) * std::cos(y / 20); };
  }
  using TContourPlot::MouseMove;
};

// The pixels in which two data bitmaps differ; a bitmap of another size differs everywhere.
int DifferingPixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return A.Width() * A.Height();
  int n = 0;
  for (Integer y = 0; y < A.Height(); ++y)
    for (Integer x = 0; x < A.Width(); ++x) n += PixelAt(A, x, y) != PixelAt(B, x, y) ? 1 : 0;
  return n;
}

TEST(ContourFreshSurface, AChangeWrittenWhileTheSurfaceRendersIsShownOnceTheRenderingEnds) {
  const struct {
    const char* Name;
    std::function<void(TWavePlot&)> Write;
  } writers[] = {
      {"an axis setting's range", [](TWavePlot& p) { p.ScaleX()->SetRangeHigh(60); }},
      {"layer 1's ranges", [](TWavePlot& p) { static_cast<TCustomDOdari&>(p).SetRange(1, 0, 0, 60, 140); }},
      {"a pan by the mouse", [](TWavePlot& p) {
         p.SetMouseAction(maPan);
         p.MouseMove(LeftDown, 150, 100);
         p.MouseMove(LeftDown, 190, 80);
       }},
  };
  // Written by the handler as it is asked for column 6, or posted by it at column 5 and so served by the
  // pivot loop's message pump before column 6.
  for (const bool posted : {false, true}) {
    for (const auto& w : writers) {
      SCOPED_TRACE(std::string(w.Name) + (posted ? ", served by the loop" : ", from the handler"));
      TWavePlot fresh;
      w.Write(fresh);
      fresh.StartPainting();

      TWavePlot plot;
      plot.StartPainting();
      plot.Calls.clear();
      const auto surface = plot.Z;
      bool written = false, postedOnce = false;
      // The pivots asked for when the change was written.
      std::size_t askedBefore = 0;
      auto write = [&] {
        written = true;
        askedBefore = plot.Calls.size();
        w.Write(plot);
      };
      plot.Z = [&](double x, double y, Integer pivx, Integer, double& z, Byte& m) {
        surface(x, y, pivx, 0, z, m);
        if (written) return;
        if (!posted && pivx == 6) write();
        if (posted && pivx == 5 && !postedOnce) {
          postedOnce = true;
          detail::GuiBackend().Post(write);
        }
      };
      plot.DrawPlot();
      // A call that the loop did not serve runs now, and the test sees where.
      Application()->ProcessMessages();
      ASSERT_TRUE(written);
      EXPECT_EQ(askedBefore, posted ? 40u : 41u);
      EXPECT_FALSE(plot.InvalidDataBmp());
      EXPECT_EQ(DifferingPixels(plot.DataBitmap(), fresh.DataBitmap()), 0);
      plot.Paint();
      EXPECT_EQ(DifferingPixels(plot.DataBitmap(), fresh.DataBitmap()), 0);
    }
  }
}

}  // namespace
