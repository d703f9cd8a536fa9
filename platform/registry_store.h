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
};

namespace detail {

// Opens the store of the file FileName as it is now.
using TRegistryStoreFactory = std::unique_ptr<TRegistry::TStore> (*)(const std::string& FileName);

// The process's factory of registry stores, installed by the backend; without one no key can be opened and
// every value reads "".
TRegistryStoreFactory RegistryStoreFactory() noexcept;
void SetRegistryStoreFactory(TRegistryStoreFactory Value) noexcept;

}  // namespace detail
