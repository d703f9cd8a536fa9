#include "platform/runtime/utf8.h"

namespace detail {

TUtf8Sequence Utf8Decode(std::string_view S) noexcept {
  if (S.empty()) return {};
  const auto b0 = static_cast<unsigned char>(S[0]);
  const std::size_t n = Utf8LeadLength(b0);
  if (n == 1) return {b0, 1};
  if (n == 0 || S.size() < n) return {};
  const auto b1 = static_cast<unsigned char>(S[1]);
  // The second byte's range narrows for the four leads whose plain range would admit overlong forms,
  // surrogates or code points beyond U+10FFFF.
  const unsigned char lo = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
  const unsigned char hi = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
  if (b1 < lo || b1 > hi) return {};
  char32_t c = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(S[k]);
    if (!IsUtf8Continuation(b)) return {};
    c = (c << 6) | (b & 0x3F);
  }
  return {c, n};
}

void AppendUtf8(std::string& Out, char32_t C) {
  if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) C = Utf8Replacement;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::size_t Utf8CutPoint(std::string_view S, std::size_t Max) noexcept {
  if (S.size() <= Max) return S.size();
  // S[Max] is the first byte cut off. When it continues a sequence, the lead byte lies at most three bytes
  // before it; the cut moves back there when that sequence reaches past Max. Stray continuation bytes belong
  // to no sequence, and the text before them is kept.
  std::size_t n = Max;
  while (n > 0 && Max - n < 3 && IsUtf8Continuation(static_cast<unsigned char>(S[n]))) --n;
  const std::size_t length = Utf8LeadLength(static_cast<unsigned char>(S[n]));
  return length > 1 && n + length > Max ? n : Max;
}

}  // namespace detail
