#pragma once
// TJointLayers: which layer controls the horizontal and the vertical range of each of a chart's 16 layers. A
// layer that is its own master is free; a joined layer follows its master's range and ignores requests of its
// own for that axis. Joins are one level deep: a master is never itself joined, and a layer that others follow
// cannot be joined.
//
// The writers raise EKRDDOdariError before changing anything when a join is refused. Layers are numbered
// 1..16; GetMasterLayerX/Y of another number read 0, SetMasterLayerX/Y of another layer number do nothing.
//
// The joins only record: they know no chart. The chart that owns them listens to OnChange and gives every
// joined axis its master's range (TCustomDOdari::JointLayersChanged), so joins copied from another chart's act
// on their own chart alone, from their master's next move or the next notice on.

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/visual/dodari/dodari_types.h"

class TJointLayers : public TPersistent {
public:
  TJointLayers();
  ~TJointLayers() override;

  // Every layer its own master for X and Y; no notice.
  void ResetComp();

  Integer GetMasterLayerX(Integer n) const;
  Integer GetMasterLayerY(Integer n) const;
  // Joins layer n's horizontal range to master m (m = n frees it, without notice) and fires OnChange, on which
  // the owning chart gives the layer m's horizontal range at once (it keeps its own vertical range). Refused
  // with "Destination layer <m> is out of range", "Destination layer <m> is already joined" or "Layer <n> is
  // joined by other layers (<list>)".
  void SetMasterLayerX(Integer n, Integer m);
  // The twin of SetMasterLayerX for the vertical range.
  void SetMasterLayerY(Integer n, Integer m);

#define KRD_JOIN_PROPERTY(nn, n)                                             \
  Integer L##nn##xControlledBy() const { return GetMasterLayerX(n); }        \
  void SetL##nn##xControlledBy(Integer Value) { SetMasterLayerX(n, Value); } \
  Integer L##nn##yControlledBy() const { return GetMasterLayerY(n); }        \
  void SetL##nn##yControlledBy(Integer Value) { SetMasterLayerY(n, Value); }
  KRD_JOIN_PROPERTY(01, 1)
  KRD_JOIN_PROPERTY(02, 2)
  KRD_JOIN_PROPERTY(03, 3)
  KRD_JOIN_PROPERTY(04, 4)
  KRD_JOIN_PROPERTY(05, 5)
  KRD_JOIN_PROPERTY(06, 6)
  KRD_JOIN_PROPERTY(07, 7)
  KRD_JOIN_PROPERTY(08, 8)
  KRD_JOIN_PROPERTY(09, 9)
  KRD_JOIN_PROPERTY(10, 10)
  KRD_JOIN_PROPERTY(11, 11)
  KRD_JOIN_PROPERTY(12, 12)
  KRD_JOIN_PROPERTY(13, 13)
  KRD_JOIN_PROPERTY(14, 14)
  KRD_JOIN_PROPERTY(15, 15)
  KRD_JOIN_PROPERTY(16, 16)
#undef KRD_JOIN_PROPERTY

  TNotifyEvent OnChange;

  // From other joins: the 32 entries alone, without notice; OnChange keeps its binding.
  void Assign(TPersistent* Source) override;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  void SetMaster(detail::TPerLayer<Integer>& Masters, Integer n, Integer m);

  detail::TPerLayer<Integer> FMasterLayerX;
  detail::TPerLayer<Integer> FMasterLayerY;
};
