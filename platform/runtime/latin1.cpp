#include "platform/runtime/latin1.h"

std::string Latin1ToUtf8(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  for (const char ch : S) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToLatin1(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  std::size_t i = 0;
  while (i < S.size()) {
    const auto c = static_cast<unsigned char>(S[i]);
    if (c < 0x80) {
      out += S[i++];
      continue;
    }
    // Length of the sequence from its lead byte; 0 for a byte that cannot lead one.
    const std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    std::size_t k = 1;
    while (len != 0 && k < len && i + k < S.size() && (static_cast<unsigned char>(S[i + k]) & 0xC0) == 0x80) ++k;
    if (len == 0 || k < len) {
      out += '?';
      i += k;
      continue;
    }
    if (len == 2 && c <= 0xC3)
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(S[i + 1]) & 0x3F));
    else
      out += '?';
    i += len;
  }
  return out;
}
