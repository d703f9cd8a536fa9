#pragma once
// The backend's side of the registry: the store of the registry's file. Key paths are "\"-separated without a
// leading "\" ("" for the root).

#include <memory>
#include <string>
#include <string_view>

#include "platform/registry.h"

struct TRegistry::TStore {
  virtual ~TStore() = default;
  // Whether the key holds a value or a key below it (the root always exists).
  virtual bool KeyExists(const std::string& Path) = 0;
  virtual bool ValueExists(const std::string& Path, std::string_view Name) = 0;
  // "" when there is no such value; ERegistryException "Invalid data type for '<Name>'" when it is not text.
  virtual std::string ReadString(const std::string& Path, std::string_view Name) = 0;
  // Stores the value and writes the file; false when the file cannot be written.
  virtual bool WriteString(const std::string& Path, std::string_view Name, std::string_view Value) = 0;
  // Why the store took nothing from its file and writes nothing to it, naming the file ("" when it did not refuse
  // it): the failed write's message says so.
  virtual std::string Refusal() const { return {}; }
};

namespace detail {

// What the registry's file may take before its store reads it. It holds the host's three folders and the list of
// its last files, a few kilobytes; a store keeps every key of its file in memory at many times the file's bytes
// and reads it whole at each OpenKey, so a larger file is refused, unread, instead of holding up the start.
inline constexpr long long MaxRegistryFileBytes = 1024 * 1024;

// Opens the store of the file FileName as it is now.
using TRegistryStoreFactory = std::unique_ptr<TRegistry::TStore> (*)(const std::string& FileName);

// The process's factory of registry stores, installed by the backend; without one no key can be opened and
// every value reads "".
TRegistryStoreFactory RegistryStoreFactory() noexcept;
void SetRegistryStoreFactory(TRegistryStoreFactory Value) noexcept;

}  // namespace detail
