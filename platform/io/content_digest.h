#pragma once
// The digest of a file's bytes, by which a finish of a replacement set tells the file that a save wrote from another
// of the same size, owner and time (replace_journal.h). It tells a file from an accident and from a copy of other
// bytes, not from one whose bytes a forger picked: it is a fast hash, no cryptographic one.

#include <cstddef>
#include <cstdint>
#include <string>

namespace detail {

// The digest of a sequence of bytes, the same for the same bytes however they are given in pieces.
class TContentDigest {
public:
  TContentDigest();

  void Add(const void* Bytes, std::size_t Count);
  // The number of bytes added.
  std::uint64_t Bytes() const noexcept { return FTotal; }
  // 16 hexadecimal digits of a 64-bit hash of the bytes and their number.
  std::string Text() const;

private:
  void Mix(const unsigned char* Block);

  std::uint64_t FLanes[4];
  unsigned char FBlock[32];
  std::size_t FFill = 0;
  std::uint64_t FTotal = 0;
};

// The digest of the bytes of the regular file Name, opened without following a link: "" with Error set where it
// cannot be read.
std::string ContentDigest(const std::string& Name, int& Error);

}  // namespace detail
