#pragma once
// The registry of the current user: a tree of keys named by paths with "\" between their parts (a leading "\"
// starts at the root; otherwise a path counts from the open key), each key holding named string values.
//
// The tree lives in one INI file, $XDG_CONFIG_HOME/jdximport/registry.ini ($HOME/.config when XDG_CONFIG_HOME is
// unset or not an absolute path), shared by every process of the user and read afresh by each OpenKey. Only the
// root HKEY_CURRENT_USER exists; keys under another root cannot be opened. Names of keys and values keep their case
// and are compared with it. A key exists once it holds a value or a key below it: a key that is created and left
// empty is not kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/classes.h"
#include "platform/runtime/exceptions.h"

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// A value could not be read as a string, or could not be written.
class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

// An accessor of the registry: a root, and at most one open key whose values it reads and writes.
class TRegistry : public TObject {
public:
  // Rooted at HKEY_CURRENT_USER, no key open.
  TRegistry();
  ~TRegistry() override;

  HKEY RootKey() const noexcept { return FRootKey; }
  // Closes the open key and switches to another root.
  void SetRootKey(HKEY Value);
  // The path of the open key without a leading "\" ("" for the root, and when no key is open).
  const std::string& CurrentPath() const noexcept { return FCurrentPath; }

  // Opens Key for reading and writing; a missing key is created when CanCreate, else the result is false. Any key
  // open before is closed first.
  bool OpenKey(std::string_view Key, bool CanCreate);
  // Opens an existing Key for reading only; false when it does not exist.
  bool OpenKeyReadOnly(std::string_view Key);
  void CloseKey();

  bool KeyExists(std::string_view Key);
  // Whether the open key (the root when none is open) holds a value Name.
  bool ValueExists(std::string_view Name);
  // The value Name of the open key; "" when it does not exist. A value that is not text raises
  // ERegistryException "Invalid data type for '<Name>'".
  std::string ReadString(std::string_view Name);
  // Stores Value as the value Name of the open key and writes the store to its file. Raises ERegistryException
  // "Failed to set data for '<Name>'" when no key is open for writing or the file cannot be written.
  void WriteString(std::string_view Name, std::string_view Value);

  struct TStore;

private:
  std::string ResolvePath(std::string_view Key) const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  std::string FCurrentPath;
  bool FKeyOpen = false;
  bool FReadOnly = false;
  std::unique_ptr<TStore> FStore;
};

namespace detail {
// The file that holds the registry, from the environment as described above.
std::string RegistryStoreFileName();
}  // namespace detail
