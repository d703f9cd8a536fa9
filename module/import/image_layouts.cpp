#include "module/import/image_layouts.h"

#include <cstdint>

#include "platform/runtime/strings.h"
#include "suite/foundation/math1/primes.h"

TImageLayoutList BuildImageLayouts(Integer NSpectra, TBitFld& BitComb) {
  TImageLayoutList list;
  if (NSpectra < 1) return list;
  const TIntArray factors = PrimeFactors(NSpectra);
  BitComb.SetSize(NSpectra);
  BitComb.Clear();
  // The whole set and the empty one: 1 and n. PrimeFactors(1) is empty, so this alone marks the layout 1x1.
  BitComb.SetBit(1, true);
  BitComb.SetBit(NSpectra, true);
  // Every other split of the factors into two complementary subsets; n < 2^31 has at most 30 prime factors.
  const std::size_t k = factors.size();
  const std::uint64_t subsets = std::uint64_t{1} << k;
  for (std::uint64_t j = 1; j + 1 < subsets; ++j) {
    Int64 p1 = 1;
    Int64 p2 = 1;
    for (std::size_t m = 0; m < k; ++m) ((j >> m) & 1 ? p1 : p2) *= factors[m];
    BitComb.SetBit(static_cast<Integer>(p1), true);
    BitComb.SetBit(static_cast<Integer>(p2), true);
  }
  for (Int64 p = 1; p <= NSpectra; ++p) {
    if (!BitComb.GetBit(static_cast<Integer>(p))) continue;
    list.PixelsPerRow.push_back(static_cast<Integer>(p));
    list.Items.push_back(IntToStr(p) + "x" + IntToStr(NSpectra / p));
  }
  const auto count = static_cast<Integer>(list.Items.size());
  list.Preselected = count < 2 ? 0 : count / 2 - 1;
  return list;
}

TImagePixel SpectrumPixel(Integer s, Integer PixelsPerRow) {
  return {(s - 1) % PixelsPerRow + 1, (s - 1) / PixelsPerRow + 1};
}

std::string ImageSizeText(Integer ncols, Integer nrows, Integer nlayers) {
  return IntToStr(ncols) + " x " + IntToStr(nrows) + " x " + IntToStr(nlayers);
}
