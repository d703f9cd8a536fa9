#pragma once
// TColorArray: a palette of TColor entries indexed 1..Size (at least 1 entry), filled by interpolation over a list
// of key colours, with a small text file form. OnChange fires after each change as each method states; Assign
// copies without an event.
//
// The text file: line 1 the first and the last entry number separated by a blank, then one line per entry with
// its colour as 8 upper-case hexadecimal digits; lines end with CR LF.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/io/textfile.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

class TColorArray : public TComponent {
public:
  // 1000 entries holding the default palette (DefaultColors interpolated without levels). Raises
  // EKRDColArrayError "not enough memory on heap" when they cannot be allocated.
  explicit TColorArray(TComponent* AOwner);

  // From a TColorArray: its size and entries, no event. Other sources: the standard assignment error.
  void Assign(TPersistent* Source) override;

  Integer Size() const noexcept { return FNColors; }
  // Resizes for Value > 0 other than Size: entries 1..min(old, new) are kept, new ones are black, OnChange fires.
  // Other values are ignored. Raises EKRDColArrayError "not enough memory" (palette unchanged) when the storage
  // cannot be allocated.
  void SetSize(Integer Value);

  // Entry ix, with ix below 1 giving entry 1 and ix above Size entry Size.
  TColor GetColorElem(Integer ix) const;
  TColor ColorElem(Integer ix) const { return GetColorElem(ix); }
  // Stores entry ix for 1 <= ix <= Size and fires OnChange; other ix are ignored without an event.
  void SetColorElem(Integer ix, TColor Value);

  void Changed();
  // Every entry := Color; OnChange.
  void Fill(TColor Color);
  // Entry i takes the colour at position a * c / Size on the scale of the key colours Colors[0..a] (0 = first,
  // a = last), where c = i, or with DiscreteLevels L > 0 c = Round(Size / L * Round(i * L / Size)), giving L + 1
  // bands. A single key colour fills every entry with it; an empty list changes nothing. OnChange once.
  void FillByInterpolation(Integer DiscreteLevels, std::span<const TColor> Colors);
  // Index of the first entry nearest to cl by ColorDistance, with that distance; 1 and 1 when none is nearer
  // than 1.
  Integer ColorToIndex(TColor cl, double& distance) const;
  // Copies source entries SourceElemLo..SourceElemHi (clamped to the source, reversed bounds exchanged) to the
  // positions from DestElem on, skipping positions outside 1..Size; OnChange once, also when nothing was copied.
  // Nothing happens for a nil source.
  void CopyFrom(const TColorArray* ColArraySource, Integer SourceElemLo, Integer SourceElemHi, Integer DestElem);
  // Every entry := ComplementColor(entry); OnChange.
  void InvertColors();
  // Reverses the order of the entries; OnChange.
  void MirrorColors();
  // Same size and every entry equal (all 32 bits); false for nil.
  bool IsEqual(const TColorArray* OtherColorArray) const;

  // Writes entries FirstElem..LastElem (reversed bounds exchanged, then clamped to 1..Size) as a palette file,
  // through a temporary file renamed over FileName. False when the file cannot be created, written or closed.
  bool StoreOnFile(Integer FirstElem, Integer LastElem, std::string_view FileName) const;
  // The same into an open text file; false when a write fails.
  bool WriteToOpenTextFile(TextFile& F, Integer FirstElem, Integer LastElem) const;
  // Reads a palette file; with AdjustSize the palette takes the size of the file's last entry number. False when
  // the file cannot be opened, its first line does not hold two integers, its last entry number lies beyond Size
  // without AdjustSize, or beyond 2^24 (beyond 2^20: or the file's size in bytes) or the memory with it, or the file ends before the last announced entry;
  // only in the third case OnChange fires, and in every false case the palette stays as it was.
  // Otherwise each line's colour is read as hexadecimal digits (HexStrToInt; no digits give 0) into its entry
  // (entries outside 1..Size are skipped, a line that fails to read leaves its entry), OnChange fires for the
  // resize, for every stored entry and once at the end, and the result is true.
  bool LoadFromFile(std::string_view FileName, bool AdjustSize);
  bool ReadFromOpenTextFile(TextFile& F, bool AdjustSize);

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  bool SetColorCount(Integer Count);

  Integer FNColors = 0;
  std::vector<TColor> FColArray;  // index 0 = entry 1
};
