#include "platform/io/secure_random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/io/posix_file.h"

namespace {

// The bytes that getrandom delivered before it failed; false with Error set when it is not available.
bool FromGetRandom(Byte*& Next, std::size_t& Left, int& Error) {
  while (Left > 0) {
    const ssize_t n = ::getrandom(Next, Left, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error = errno;
      return false;
    }
    Next += n;
    Left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FromUrandom(Byte* Next, std::size_t Left, int& Error) {
  // A device: PosixOpen opens regular files only.
  int fd;
  do {
    fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Error = errno;
    return false;
  }
  while (Left > 0) {
    const Int64 n = detail::PosixRead(fd, Next, static_cast<Int64>(Left), Error);
    if (n <= 0) {
      if (n == 0) Error = EIO;
      detail::PosixClose(fd);
      return false;
    }
    Next += n;
    Left -= static_cast<std::size_t>(n);
  }
  detail::PosixClose(fd);
  return true;
}

}  // namespace

namespace detail {

void SecureRandomBytes(void* Buffer, std::size_t Count) {
  Byte* next = static_cast<Byte*>(Buffer);
  std::size_t left = Count;
  int error = 0;
  if (FromGetRandom(next, left, error)) return;
  if (FromUrandom(next, left, error)) return;
  RaiseInOutError("/dev/urandom", error);
}

Integer SecureRandom(Integer Range) {
  if (Range <= 0) return 0;
  const auto range = static_cast<std::uint32_t>(Range);
  // Values at or above the largest multiple of Range are drawn again, so every remainder is equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range;
  std::uint32_t value = 0;
  do {
    SecureRandomBytes(&value, sizeof value);
  } while (value >= limit);
  return static_cast<Integer>(value % range);
}

}  // namespace detail
