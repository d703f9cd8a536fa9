#include "suite/visual/dodari/jointlayers.h"

#include "platform/runtime/strings.h"
#include "suite/foundation/krdbase/errors.h"

TJointLayers::TJointLayers() { ResetComp(); }

TJointLayers::~TJointLayers() = default;

void TJointLayers::ResetComp() {
  for (Integer L = 1; L <= MaxLayers; ++L) {
    FMasterLayerX[L] = L;
    FMasterLayerY[L] = L;
  }
}

Integer TJointLayers::GetMasterLayerX(Integer n) const { return FMasterLayerX.Valid(n) ? FMasterLayerX[n] : 0; }

Integer TJointLayers::GetMasterLayerY(Integer n) const { return FMasterLayerY.Valid(n) ? FMasterLayerY[n] : 0; }

void TJointLayers::SetMaster(detail::TPerLayer<Integer>& Masters, Integer n, Integer m) {
  if (!Masters.Valid(n)) return;
  if (!Masters.Valid(m)) throw EKRDDOdariError("Destination layer " + IntToStr(m) + " is out of range");
  if (m == n) {
    Masters[n] = n;
    return;
  }
  if (Masters[m] != m) throw EKRDDOdariError("Destination layer " + IntToStr(m) + " is already joined");
  std::string followers;
  for (Integer i = 1; i <= MaxLayers; ++i) {
    if (i == n || Masters[i] != n) continue;
    if (!followers.empty()) followers += ", ";
    followers += IntToStr(i);
  }
  if (!followers.empty())
    throw EKRDDOdariError("Layer " + IntToStr(n) + " is joined by other layers (" + followers + ")");
  Masters[n] = m;
  if (OnChange) OnChange(this);
}

void TJointLayers::SetMasterLayerX(Integer n, Integer m) { SetMaster(FMasterLayerX, n, m); }

void TJointLayers::SetMasterLayerY(Integer n, Integer m) { SetMaster(FMasterLayerY, n, m); }

void TJointLayers::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TJointLayers*>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FMasterLayerX = s->FMasterLayerX;
  FMasterLayerY = s->FMasterLayerY;
}

void TJointLayers::AssignTo(TPersistent* Dest) {
  if (auto* d = dynamic_cast<TJointLayers*>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}
