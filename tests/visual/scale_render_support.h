#pragma once
// Draws a helper scale onto a bitmap and keeps what its events reported.

#include <string>
#include <utility>
#include <vector>

#include "suite/visual/KRD_Scale.h"

namespace testsupport {

struct TRenderedScale {
  TBitmap Target{400, 400};
  std::vector<double> Ticks;  // OnScaleTickDrawn, in order
  std::vector<std::pair<double, std::string>> Labels;  // OnBeforeTickLabel, in order

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : Labels) out.push_back(l.second);
    return out;
  }

  // Makes S a transparent helper on Target (its own rectangle at 0, 0) and draws it once.
  void Render(TScale& S) {
    Ticks.clear();
    Labels.clear();
    S.SetSuppressPaint(true);
    S.SetIsHelperComponent(true);
    S.SetTransparent(true);
    S.UseForeignCanvas(Target.Canvas(), 0, 0);
    S.OnScaleTickDrawn = [this](TObject*, TCanvas*, TScaleType, double V, Integer, Integer) { Ticks.push_back(V); };
    S.OnBeforeTickLabel = [this](TObject*, TScaleType, double V, std::string& T) { Labels.emplace_back(V, T); };
    S.ForcePaint();
  }
};

}  // namespace testsupport
