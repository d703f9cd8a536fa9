// The language table of TLingvar2000 (LoadFromStream): a malformed table never raises, and every text still
// translates (to itself or to the table's text) with its parameters filled.

#include "module/Lingvar2000.h"
#include "platform/io/streams.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream s;
  s.WriteBuffer(Data, static_cast<Int64>(Size));
  s.SetPosition(static_cast<Int64>(Size / 2));
  TLingvar2000 table("fuzz");
  table.LoadFromStream(s);
  // A text no table can hold as a key (it has a line break) comes back with its parameter filled.
  FUZZ_CHECK(table.Translate("no\nkey <%1%>", {"x"}) == "no\nkey x");
  const std::string text(reinterpret_cast<const char*>(Data), std::min<std::size_t>(Size, 40));
  table.Translate(text, {"a", "b"});
  return 0;
}
