#include "suite/foundation/general/general.h"

#include "platform/io/filesys.h"

namespace {

void SelectRoot(TRegistry& Reg, HKEY RootKey) {
  if (RootKey != 0) Reg.SetRootKey(RootKey);
}

}  // namespace

bool CopySingleFile(std::string_view SourceName, std::string_view DestName, bool Overwrite) {
  return CopyFile(SourceName, DestName, !Overwrite);
}

std::string ReadRegistryString(HKEY RootKey, std::string_view Key, std::string_view Name) {
  TRegistry reg;
  SelectRoot(reg, RootKey);
  if (!reg.OpenKeyReadOnly(Key)) return {};
  return reg.ReadString(Name);
}

void WriteRegistryString(HKEY RootKey, std::string_view Key, std::string_view Name, std::string_view Value) {
  TRegistry reg;
  SelectRoot(reg, RootKey);
  if (!reg.OpenKey(Key, true)) throw ERegistryException("Failed to set data for '" + std::string(Name) + "'");
  reg.WriteString(Name, Value);
}
