#include "platform/registry.h"

#include "platform/registry_store.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace detail {

namespace {
TRegistryStoreFactory InstalledStoreFactory = nullptr;
}

TRegistryStoreFactory RegistryStoreFactory() noexcept { return InstalledStoreFactory; }
void SetRegistryStoreFactory(TRegistryStoreFactory Value) noexcept { InstalledStoreFactory = Value; }

}  // namespace detail

namespace {

std::unique_ptr<TRegistry::TStore> OpenStore() {
  const detail::TRegistryStoreFactory factory = detail::RegistryStoreFactory();
  return factory != nullptr ? factory(detail::RegistryStoreFileName()) : nullptr;
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY Value) {
  CloseKey();
  FRootKey = Value;
}

bool TRegistry::OpenKey(std::string_view Key, bool CanCreate) {
  const std::string path = ResolvePath(Key);
  CloseKey();
  if (FRootKey != HKEY_CURRENT_USER) return false;
  FStore = OpenStore();
  if (FStore == nullptr) return false;
  if (!CanCreate && !FStore->KeyExists(path)) {
    FStore.reset();
    return false;
  }
  FCurrentPath = path;
  FKeyOpen = true;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view Key) {
  if (!OpenKey(Key, false)) return false;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FStore.reset();
  FCurrentPath.clear();
  FKeyOpen = false;
  FReadOnly = false;
}

bool TRegistry::KeyExists(std::string_view Key) {
  if (FRootKey != HKEY_CURRENT_USER) return false;
  if (FStore == nullptr) {
    const std::unique_ptr<TStore> store = OpenStore();
    return store != nullptr && store->KeyExists(ResolvePath(Key));
  }
  return FStore->KeyExists(ResolvePath(Key));
}

bool TRegistry::ValueExists(std::string_view Name) {
  if (FRootKey != HKEY_CURRENT_USER) return false;
  if (FStore == nullptr) FStore = OpenStore();
  return FStore != nullptr && FStore->ValueExists(FCurrentPath, Name);
}

std::string TRegistry::ReadString(std::string_view Name) {
  if (FRootKey != HKEY_CURRENT_USER) return {};
  if (FStore == nullptr) FStore = OpenStore();
  return FStore != nullptr ? FStore->ReadString(FCurrentPath, Name) : std::string();
}

void TRegistry::WriteString(std::string_view Name, std::string_view Value) {
  const std::string failed = "Failed to set data for '" + std::string(Name) + "'";
  if (!FKeyOpen || FReadOnly || FStore == nullptr) throw ERegistryException(failed);
  if (!FStore->WriteString(FCurrentPath, Name, Value)) {
    const std::string refusal = FStore->Refusal();
    throw ERegistryException(refusal.empty() ? failed : failed + ": " + refusal);
  }
}

std::string TRegistry::ResolvePath(std::string_view Key) const {
  std::string path;
  if (Key.empty() || Key.front() != '\\') path = FCurrentPath;
  std::string_view rest = Key;
  while (!rest.empty()) {
    const auto sep = rest.find('\\');
    const std::string_view part = rest.substr(0, sep);
    rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
    if (part.empty()) continue;
    if (!path.empty()) path += '\\';
    path += part;
  }
  return path;
}

namespace detail {

std::string RegistryStoreFileName() {
  std::string config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw != nullptr ? pw->pw_dir : "";
    }
    config = std::string(home) + "/.config";
  }
  while (config.size() > 1 && config.back() == '/') config.pop_back();
  return config + "/jdximport/registry.ini";
}

}  // namespace detail
