#include "platform/runtime/latin1.h"

#include "platform/runtime/utf8.h"

std::string Latin1ToUtf8(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  for (const char ch : S) detail::AppendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}

std::string Utf8ToLatin1(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  while (!S.empty()) {
    const detail::TUtf8Sequence seq = detail::Utf8Decode(S);
    std::size_t taken = seq.Length;
    if (taken == 0) {
      // A broken sequence is one "?": its lead byte with the continuation bytes that follow it, as many as the
      // lead announces; a byte that leads nothing is one on its own.
      const std::size_t announced = detail::Utf8LeadLength(static_cast<unsigned char>(S[0]));
      taken = 1;
      while (taken < announced && taken < S.size() && detail::IsUtf8Continuation(static_cast<unsigned char>(S[taken])))
        ++taken;
    }
    out += seq.Length != 0 && seq.Code <= 0xFF ? static_cast<char>(seq.Code) : '?';
    S.remove_prefix(taken);
  }
  return out;
}
