#include "platform/io/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/io/posix_file.h"
#include "platform/io/textfile.h"

namespace detail {

void WriteTextFileReplacing(const std::string& FileName, const std::function<void(TextFile& F)>& Body) {
  const std::string temp = FileName + "." + std::to_string(::getpid()) + ".tmp";
  TextFile f;
  AssignFile(f, temp);
  Rewrite(f);
  try {
    Body(f);
    CloseFile(f);
    if (std::rename(temp.c_str(), FileName.c_str()) != 0) RaiseInOutError(FileName, errno);
  } catch (...) {
    if (f.IsOpen()) {
      try {
        CloseFile(f);
      } catch (...) {
      }
    }
    std::remove(temp.c_str());
    throw;
  }
}

}  // namespace detail
