#include "module/collection/tspcollitem.h"

#include "platform/runtime/datetime.h"

namespace {

// The first Count values of SDev, zeros beyond its end.
TDoubleArray LeadingValues(const TDoubleArray& SDev, std::size_t Count) {
  TDoubleArray result(Count, 0.0);
  for (std::size_t i = 0; i < Count && i < SDev.size(); ++i) result[i] = SDev[i];
  return result;
}

// A - B modulo 2^32, so that no pair of coordinates overflows.
Integer WrappingDifference(Integer A, Integer B) {
  return static_cast<Integer>(static_cast<std::uint32_t>(A) - static_cast<std::uint32_t>(B));
}

}  // namespace

TSpCollItem::TSpCollItem(TComponent* AOwner) : TComponent(AOwner) {}

void TSpCollItem::Clear() {
  PosX = PosY = PosT = 0;
  TimeStamp = 0;
  CItemType = ciPixel;
  Radius = 0;
  Boundary.clear();
  ClassNr = 0;
  Caption.clear();
  Categs.clear();
  Color = 0;
  Spectrum.clear();
  StdDev.clear();
  StatFlg = 0;
}

void TSpCollItem::SetSpecOfPixel(Integer ix, Integer iy, Integer it, Integer cl, const std::string& capt,
                                 TColor col, const TDoubleArray& Spec) {
  SetSpecOfCircArea(ix, iy, it, cl, 0, capt, col, Spec, {});
  CItemType = ciPixel;
}

void TSpCollItem::SetSpecOfCircArea(Integer ix, Integer iy, Integer it, Integer cl, Integer rad,
                                    const std::string& capt, TColor col, const TDoubleArray& Spec,
                                    const TDoubleArray& SDev) {
  CItemType = ciCircArea;
  Boundary.clear();
  PosX = ix;
  PosY = iy;
  PosT = it;
  Radius = rad;
  ClassNr = cl;
  Caption = capt;
  Color = col;
  TimeStamp = Now();
  Spectrum = Spec;
  StdDev = LeadingValues(SDev, Spec.size());
}

void TSpCollItem::SetSpecOfPolygonArea(Integer it, Integer cl, const std::string& capt, TColor col,
                                       const TIntPointArray& Polyg, const TDoubleArray& Spec,
                                       const TDoubleArray& SDev) {
  const TPoint first = Polyg.empty() ? TPoint{} : Polyg.front();
  SetSpecOfCircArea(first.X, first.Y, it, cl, 0, capt, col, Spec, SDev);
  CItemType = ciPolygon;
  for (std::size_t k = 1; k < Polyg.size(); ++k) {
    const TPoint step{WrappingDifference(Polyg[k].X, Polyg[k - 1].X), WrappingDifference(Polyg[k].Y, Polyg[k - 1].Y)};
    if (step.X != 0 || step.Y != 0) Boundary.push_back(step);
  }
}

namespace detail {

void CopySpCollItem(const TSpCollItem& Source, TSpCollItem& Dest) {
  Dest.PosX = Source.PosX;
  Dest.PosY = Source.PosY;
  Dest.PosT = Source.PosT;
  Dest.TimeStamp = Source.TimeStamp;
  Dest.CItemType = Source.CItemType;
  Dest.Radius = Source.Radius;
  Dest.Boundary = Source.Boundary;
  Dest.ClassNr = Source.ClassNr;
  Dest.Caption = Source.Caption;
  Dest.Categs = Source.Categs;
  Dest.Color = Source.Color;
  Dest.Spectrum = Source.Spectrum;
  Dest.StdDev = Source.StdDev;
  Dest.StatFlg = Source.StatFlg;
}

}  // namespace detail
