#include "platform/runtime/cmdline.h"

#include <unistd.h>

#include <climits>

namespace {

std::vector<std::string>& Line() {
  static std::vector<std::string> line;
  return line;
}

// The file the running process was started from, "" when the system does not tell it.
std::string OwnExecutable() {
  std::string buf(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

}  // namespace

Integer ParamCount() { return Line().empty() ? 0 : static_cast<Integer>(Line().size() - 1); }

std::string ParamStr(Integer Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= Line().size()) return {};
  return Line()[static_cast<std::size_t>(Index)];
}

namespace detail {

void SetCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  std::string self = OwnExecutable();
  if (self.empty() && argc > 0) self = argv[0];
  args.push_back(std::move(self));
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  Line() = std::move(args);
}

void SetCommandLine(std::vector<std::string> Args) { Line() = std::move(Args); }

}  // namespace detail
