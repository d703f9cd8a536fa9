// The chart's data rendering step of the repaint.

#include "suite/visual/dodari/dodari.h"

void TCustomDOdari::RenderData(TBitmap* Bitmap, Integer Left, Integer Top, bool BlackWhite, bool SuppressGrid) {
  if (Bitmap != nullptr) RenderDisplayList(Bitmap->Canvas(), Left, Top, BlackWhite, SuppressGrid);
}
