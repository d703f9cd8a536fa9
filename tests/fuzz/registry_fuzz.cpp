// The registry store: the INI file of the current user's registry, read by every OpenKey. Whatever the file holds,
// a value written can be read back, and the values read before stay readable.

#include <cstdlib>
#include <filesystem>

#include "platform/registry.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool configured = [] {
    ::setenv("XDG_CONFIG_HOME", fuzz::ScratchDir().c_str(), 1);
    std::filesystem::create_directories(fuzz::ScratchDir() + "/jdximport");
    return true;
  }();
  (void)configured;
  fuzz::InputFile(Data, Size, "jdximport/registry.ini");
  TRegistry reg;
  try {
    const bool opened = reg.OpenKey("Software\\Fuzz", true);
    if (!opened) return 0;
    const std::string old = reg.ValueExists("Old") ? reg.ReadString("Old") : "";
    reg.WriteString("New", "value = [x]\\y");
    reg.CloseKey();
    FUZZ_CHECK(reg.OpenKeyReadOnly("Software\\Fuzz"));
    FUZZ_CHECK(reg.ReadString("New") == "value = [x]\\y");
    if (!old.empty()) FUZZ_CHECK(reg.ReadString("Old") == old);
  } catch (const ERegistryException&) {
  }
  return 0;
}
