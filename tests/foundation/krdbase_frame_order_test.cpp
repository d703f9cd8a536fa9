// The strokes of the styled frames in their order, recorded on a canvas without a window system.

#include <vector>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdbase.h"
#include "tests/support/canvas_recorder.h"

namespace {

constexpr TColor kHighlight = 0xFFFFFF, kLight = 0xC0C0C0, kShadow = 0x808080, kDark = 0x000000, kLine = 0x0000FF;

TEST(DrawStyledFrameOrder, TheRimIsFourStrokesOuterThenInner) {
  testsupport::TCanvasRecorder rec(20, 20);
  DrawStyledFrame(rec.Canvas(), fsRaised, 1, 1, 10, 10, kHighlight, kLight, kShadow, kDark, kLine);
  EXPECT_EQ(rec.Log(),
            "MoveTo 1 10\nLineTo 1 1\nLineTo 11 1\n"
            "MoveTo 10 2\nLineTo 10 10\nLineTo 0 10\n"
            "MoveTo 2 9\nLineTo 2 2\nLineTo 10 2\n"
            "MoveTo 9 3\nLineTo 9 9\nLineTo 1 9\n");
  std::vector<TColor> colours;
  for (const testsupport::TRecordedCall& call : rec.Of(TCanvasOp::LineTo)) colours.push_back(call.PenColor);
  EXPECT_EQ(colours, (std::vector<TColor>{kHighlight, kHighlight, kDark, kDark, kLight, kLight, kShadow, kShadow}));
}

}  // namespace
