#pragma once
// A set of the members of a small unscoped enumeration (ordinals 0..31), as the class library's set types
// (font styles, shift state) are used: TFontStyles{fsBold, fsItalic}, Contains(fsBold), Include, Exclude.

#include <cstdint>
#include <initializer_list>

template <class E>
class TEnumSet {
public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> Members) {
    for (E m : Members) FBits |= Bit(m);
  }

  constexpr bool Contains(E M) const { return (FBits & Bit(M)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TEnumSet& Include(E M) {
    FBits |= Bit(M);
    return *this;
  }
  constexpr TEnumSet& Exclude(E M) {
    FBits &= ~Bit(M);
    return *this;
  }
  constexpr std::uint32_t Bits() const { return FBits; }

  friend constexpr TEnumSet operator+(TEnumSet A, TEnumSet B) { return FromBits(A.FBits | B.FBits); }
  friend constexpr TEnumSet operator-(TEnumSet A, TEnumSet B) { return FromBits(A.FBits & ~B.FBits); }
  friend constexpr TEnumSet operator*(TEnumSet A, TEnumSet B) { return FromBits(A.FBits & B.FBits); }
  friend constexpr bool operator==(TEnumSet A, TEnumSet B) = default;

private:
  static constexpr std::uint32_t Bit(E M) { return 1u << static_cast<unsigned>(M); }
  static constexpr TEnumSet FromBits(std::uint32_t B) {
    TEnumSet s;
    s.FBits = B;
    return s;
  }
  std::uint32_t FBits = 0;
};
