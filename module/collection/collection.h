#pragma once
// TSpecCollection: the spectra that a user picked from one hyperspectral data set, with the names of its classes
// and of the 16 status flag bits, and its text file (".scll", kept by the host beside the data set).
//
// Items are 0-based and owned by the collection. The file: 8-bit text, CR LF line ends, keyword lines "#<keyword>
// <value>"; see collection_file.cpp for the lines written and read.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "module/collection/tspcollitem.h"

class TSpecCollection : public TComponent {
public:
  static constexpr int FlagCount = 16;
  // The version of the file that Save writes.
  static constexpr Integer FileVersion = 2;

  // No items, no class names, every flag name "undefined".
  explicit TSpecCollection(TComponent* AOwner);
  ~TSpecCollection() override;

  // Append a new item set by the TSpCollItem operation of the same name; the result is its index.
  Integer AddSpecOfPixel(Integer ix, Integer iy, Integer it, Integer cl, const std::string& capt, TColor col,
                         const TDoubleArray& Spec);
  Integer AddSpecOfCircArea(Integer ix, Integer iy, Integer it, Integer cl, Integer rad, const std::string& capt,
                            TColor col, const TDoubleArray& Spec, const TDoubleArray& SDev);
  Integer AddSpecOfPolygonArea(Integer it, Integer cl, const std::string& capt, TColor col,
                               const TIntPointArray& Polyg, const TDoubleArray& Spec, const TDoubleArray& SDev);
  // Appends a copy of every field of Item; the result is the new item's index.
  Integer AddItem(const TSpCollItem& Item);
  // Frees item ItemIdx; the items behind it move up by one. 0, or -1 without a change when there is no such item.
  Integer DeleteItem(Integer ItemIdx);
  Integer Size() const noexcept { return static_cast<Integer>(Items.size()); }
  // Frees every item and empties QrnlFName; ClassIds and FlagNames stay.
  void Clear();

  // Writes the collection to FName through a temporary file renamed over it; 0. Errors raise EInOutError and
  // leave an existing FName as it was.
  Integer Save(const std::string& FName);
  // Replaces the items, QrnlFName and the class and flag names that the file holds by its content. Any error (no
  // such file or one that is no regular file, a bad number, a count beyond the lines left) leaves the collection
  // cleared; the result is 0 after a
  // complete read, -1 otherwise. Nothing is raised.
  Integer Load(const std::string& FName);

  std::vector<std::unique_ptr<TSpCollItem>> Items;
  std::string QrnlFName;  // the host data set the collection belongs to
  std::vector<std::string> ClassIds;
  std::array<std::string, FlagCount> FlagNames;

private:
  TSpCollItem& NewItem();
};
