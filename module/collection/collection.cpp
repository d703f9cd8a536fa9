#include "module/collection/collection.h"

TSpecCollection::TSpecCollection(TComponent* AOwner) : TComponent(AOwner) { FlagNames.fill("undefined"); }

TSpecCollection::~TSpecCollection() = default;

TSpCollItem& TSpecCollection::NewItem() {
  Items.push_back(std::make_unique<TSpCollItem>(nullptr));
  return *Items.back();
}

Integer TSpecCollection::AddSpecOfPixel(Integer ix, Integer iy, Integer it, Integer cl, const std::string& capt,
                                        TColor col, const TDoubleArray& Spec) {
  NewItem().SetSpecOfPixel(ix, iy, it, cl, capt, col, Spec);
  return Size() - 1;
}

Integer TSpecCollection::AddSpecOfCircArea(Integer ix, Integer iy, Integer it, Integer cl, Integer rad,
                                           const std::string& capt, TColor col, const TDoubleArray& Spec,
                                           const TDoubleArray& SDev) {
  NewItem().SetSpecOfCircArea(ix, iy, it, cl, rad, capt, col, Spec, SDev);
  return Size() - 1;
}

Integer TSpecCollection::AddSpecOfPolygonArea(Integer it, Integer cl, const std::string& capt, TColor col,
                                              const TIntPointArray& Polyg, const TDoubleArray& Spec,
                                              const TDoubleArray& SDev) {
  NewItem().SetSpecOfPolygonArea(it, cl, capt, col, Polyg, Spec, SDev);
  return Size() - 1;
}

Integer TSpecCollection::AddItem(const TSpCollItem& Item) {
  detail::CopySpCollItem(Item, NewItem());
  return Size() - 1;
}

Integer TSpecCollection::DeleteItem(Integer ItemIdx) {
  if (ItemIdx < 0 || ItemIdx >= Size()) return -1;
  Items.erase(Items.begin() + ItemIdx);
  return 0;
}

void TSpecCollection::Clear() {
  QrnlFName.clear();
  Items.clear();
}
