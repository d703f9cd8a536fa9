#include "platform/registry.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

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
