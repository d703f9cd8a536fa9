// The spectral groups, the mask slots and the search of layers by content of TMetaData. Layers are 1..SizeL;
// every search takes the first match in ascending order.

#include <algorithm>
#include <array>

#include "module/commdata/metadata.h"
#include "platform/runtime/strings.h"

namespace {
constexpr Integer MaxGroupNr = 255;
constexpr Integer ContentTypeMask = 0xFF;
constexpr Integer DerivOrderShift = 8;
constexpr Integer DerivOrderMask = 7;
}  // namespace

Integer TMetaData::FirstIndexOfGroup(Integer grp) const {
  for (Integer i = 1; i <= SizeL; ++i)
    if (GroupNr->GetVal(i) == grp) return i;
  return 0;
}

TLayerType TMetaData::ContentTypeOfGroup(Integer grp) const {
  const Integer first = FirstIndexOfGroup(grp);
  if (first == 0) return ctUndefined;
  return static_cast<TLayerType>(LayerCType->GetVal(first) & ContentTypeMask);
}

Integer TMetaData::GroupNrOfContentType(TLayerType ct, Integer DerivOrder) const {
  for (Integer i = 1; i <= SizeL; ++i) {
    const Integer v = LayerCType->GetVal(i);
    if ((v & ContentTypeMask) == ct && ((v >> DerivOrderShift) & DerivOrderMask) == DerivOrder)
      return GroupNr->GetVal(i);
  }
  return -1;
}

Integer TMetaData::ObtainGroupLayerLimits(Integer Group, Integer& FirstLayer, Integer& LastLayer) const {
  const Integer first = FirstIndexOfGroup(Group);
  if (first == 0) {
    FirstLayer = 1;
    LastLayer = SizeL;
    return -1;
  }
  Integer last = first;
  while (last < SizeL && GroupNr->GetVal(last + 1) == Group) ++last;
  FirstLayer = first;
  LastLayer = last;
  return 0;
}

bool TMetaData::GroupIsUsed(Integer grp) const { return grp != 0 && FirstIndexOfGroup(grp) != 0; }

Integer TMetaData::HighestGroupNr() const {
  Integer highest = 0;
  for (Integer i = 1; i <= SizeL; ++i) highest = std::max(highest, GroupNr->GetVal(i));
  return highest;
}

Integer TMetaData::FirstAvailableGroup() const {
  std::array<bool, 5> used{};
  for (Integer i = 1; i <= SizeL; ++i) {
    const Integer g = GroupNr->GetVal(i);
    if (g >= 0 && g <= 4) used[static_cast<std::size_t>(g)] = true;
  }
  for (Integer g = 1; g <= 4; ++g)
    if (!used[static_cast<std::size_t>(g)]) return g;
  return 0;
}

void TMetaData::ReassignGroupNumbers() {
  Integer counter = 0;
  Integer previous = 0;
  for (Integer i = 1; i <= SizeL; ++i) {
    const Integer g = GroupNr->GetVal(i);
    if (g <= 0) continue;
    if (g != previous) ++counter;
    previous = g;
    GroupNr->SetVal(i, counter);
  }
}

Integer TMetaData::CountSpectralGroups(Integer FirstLayer, Integer LastLayer) const {
  if (FirstLayer <= 0) FirstLayer = 1;
  if (LastLayer <= 0 || LastLayer > SizeL) LastLayer = SizeL;
  std::array<bool, MaxGroupNr + 1> seen{};
  Integer count = 0;
  for (Integer i = FirstLayer; i <= LastLayer; ++i) {
    const Integer g = GroupNr->GetVal(i);
    if (g < 0 || g > MaxGroupNr) throw EQuarnelo("invalid group number at layer " + IntToStr(i));
    if (!seen[static_cast<std::size_t>(g)]) {
      seen[static_cast<std::size_t>(g)] = true;
      ++count;
    }
  }
  return count;
}

Integer TMetaData::FindFirstPixMask() const { return FindNextMaskLayer(0); }

Integer TMetaData::FindNextMaskLayer(Integer StartIx) const {
  for (Integer i = std::max(StartIx, 0) + 1; i <= MaxMaskIDs; ++i)
    if (!MaskIDs[i].empty()) return i;
  return 0;
}

Integer TMetaData::CountBadPixLayer() const {
  return static_cast<Integer>(std::count_if(MaskIDs.begin(), MaskIDs.end(), [](const std::string& s) { return !s.empty(); }));
}

void TMetaData::RetrieveBadPixelMasks(std::vector<std::string>& SLBadPixMasks) const {
  SLBadPixMasks.clear();
  for (Integer i = 1; i <= MaxMaskIDs; ++i)
    if (!MaskIDs[i].empty()) SLBadPixMasks.push_back("[" + IntToStr(i) + "] " + MaskIDs[i]);
}

Integer TMetaData::FindBwImageLayer() const {
  for (Integer i = 1; i <= SizeL; ++i)
    if ((LayerCType->GetVal(i) & ContentTypeMask) == ctBwImg) return i;
  return 0;
}
