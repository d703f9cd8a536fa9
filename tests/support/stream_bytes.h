#pragma once
// Memory streams filled from and read back as byte strings.

#include <string>

#include "platform/io/streams.h"

namespace testsupport {

// M holds Bytes and stands at position 0.
inline void Load(TMemoryStream& M, const std::string& Bytes) {
  M.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
  M.SetPosition(0);
}

inline std::string BytesOf(TMemoryStream& M) {
  return std::string(reinterpret_cast<const char*>(M.Memory()), static_cast<std::size_t>(M.Size()));
}

}  // namespace testsupport
