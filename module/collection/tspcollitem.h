#pragma once
// TSpCollItem: one spectrum that a user picked from a hyperspectral data set: a single pixel, a circular area or a
// polygon, with its caption, class, colour, category text, 32 status flag bits, the spectrum and one standard
// deviation per spectrum value. Positions are pixel columns and rows of the data set; the item's fields are public
// and read and written directly.

#include <cstdint>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/runtime/classes.h"
#include "suite/foundation/KRD_krdbase.h"

enum TSpCollItemType : std::uint8_t { ciPixel, ciCircArea, ciPolygon };

// Points of a polygon: pixel column X and row Y.
using TIntPointArray = std::vector<TPoint>;

class TSpCollItem : public TComponent {
public:
  explicit TSpCollItem(TComponent* AOwner);

  // Every field back to its initial value: zeros, ciPixel, empty texts and arrays.
  void Clear();
  // A pixel item at (ix, iy) of time slot it, stamped with the present time; StdDev becomes as many zeros as Spec
  // has values.
  void SetSpecOfPixel(Integer ix, Integer iy, Integer it, Integer cl, const std::string& capt, TColor col,
                      const TDoubleArray& Spec);
  // A circular area of radius rad around (ix, iy); StdDev takes the first Spec.size() values of SDev, zeros where
  // SDev is shorter.
  void SetSpecOfCircArea(Integer ix, Integer iy, Integer it, Integer cl, Integer rad, const std::string& capt,
                         TColor col, const TDoubleArray& Spec, const TDoubleArray& SDev);
  // A polygon: PosX, PosY its first vertex (0, 0 for an empty Polyg), Boundary the steps from each vertex to the
  // next, steps (0, 0) left out; StdDev as for a circular area.
  void SetSpecOfPolygonArea(Integer it, Integer cl, const std::string& capt, TColor col, const TIntPointArray& Polyg,
                            const TDoubleArray& Spec, const TDoubleArray& SDev);

  Integer PosX = 0;  // pixel column; a polygon's first vertex
  Integer PosY = 0;  // pixel row
  Integer PosT = 0;  // time slot
  TDateTime TimeStamp = 0;  // when the item was set
  TSpCollItemType CItemType = ciPixel;
  Integer Radius = 0;  // of a circular area, in pixels
  TIntPointArray Boundary;  // polygon: the steps from vertex to vertex
  Integer ClassNr = 0;
  std::string Caption;
  std::string Categs;  // category text
  TColor Color = 0;
  TDoubleArray Spectrum;
  TDoubleArray StdDev;  // one per Spectrum value
  Integer StatFlg = 0;  // 32 status flag bits
};

namespace detail {
// Copies every field of Source into Dest (arrays as copies).
void CopySpCollItem(const TSpCollItem& Source, TSpCollItem& Dest);
}  // namespace detail
