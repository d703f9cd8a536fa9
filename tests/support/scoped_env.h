#pragma once
// An environment variable for a scope: the value it had (or its absence) comes back on every exit, also when an
// assertion ends the test early.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ScopedEnv {
public:
  // Remembers the variable Name; it keeps its value until Set or Unset.
  explicit ScopedEnv(std::string Name) : FName(std::move(Name)) {
    if (const char* old = std::getenv(FName.c_str())) FOld = old;
  }
  ScopedEnv(std::string Name, const std::string& Value) : ScopedEnv(std::move(Name)) { Set(Value); }
  ~ScopedEnv() {
    if (FOld)
      setenv(FName.c_str(), FOld->c_str(), 1);
    else
      unsetenv(FName.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& Value) const { setenv(FName.c_str(), Value.c_str(), 1); }
  void Unset() const { unsetenv(FName.c_str()); }

private:
  std::string FName;
  std::optional<std::string> FOld;
};

}  // namespace testsupport
