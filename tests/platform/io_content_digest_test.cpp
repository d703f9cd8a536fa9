// The digest of a file's bytes that a replacement set's journal records (replace_journal.h, ContentDigest), by which
// a finish tells the save's file from a copy of the same size, owner and time: every byte counts, at every place, and
// so does the length.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/replace_journal.h"
#include "tests/support/temp_dir.h"

namespace {

// The digest of the file Name, which must be readable.
std::string DigestOfFile(const std::string& Name) {
  int error = -1;
  const std::string digest = detail::replace_journal::ContentDigest(Name, error);
  EXPECT_EQ(error, 0) << Name;
  EXPECT_EQ(digest.size(), 16u) << Name;
  return digest;
}

// Size bytes that differ from their neighbours and from zero (a byte changed to another is then never the same).
std::string DigestedBytes(std::size_t Size) {
  std::string bytes(Size, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(1 + x % 254);
  }
  return bytes;
}

// The digest reads its file in chunks of 1 MiB, and its four lanes take blocks of 32 bytes as four 64-bit words, the
// last one filled up with zeros. Files of sizes around those units differ from a copy in one byte, at the first and
// a middle byte, the last one, the bytes either side of each chunk boundary and the first and last byte of each word
// of the last block: each has another digest than the copy. A file and the same bytes with a zero byte added (or the
// zeros up to the block's end) have other digests too: the length counts, also where the zeros only fill the
// last word as the digest fills it.
TEST(ContentDigest, EveryByteAndTheLengthOfAFileCount) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  const std::size_t sizes[] = {1, 7, 8, 9, 31, 32, 33, 63, MiB - 1, MiB, MiB + 1, 3 * MiB + 5};
  testsupport::TempDir dir;
  const std::string original = dir.File("original"), changed = dir.File("changed");
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    const std::string bytes = DigestedBytes(size);
    testsupport::WriteAllBytes(original, bytes);
    const std::string digest = DigestOfFile(original);
    EXPECT_EQ(DigestOfFile(original), digest);  // the same bytes, the same digest
    std::set<std::size_t> places = {0, size / 2, size - 1};
    for (std::size_t boundary = MiB; boundary < size; boundary += MiB) places.insert({boundary - 1, boundary});
    const std::size_t lastBlock = (size - 1) / 32 * 32;
    for (std::size_t word = lastBlock; word < size && word < lastBlock + 32; word += 8)
      places.insert({word, std::min(size, word + 8) - 1});  // each word's first and last byte
    for (const std::size_t at : places) {
      for (const unsigned char other : {0x00u, 0xFFu}) {
        SCOPED_TRACE("byte " + std::to_string(at) + " made " + std::to_string(other));
        std::string bytesChanged = bytes;
        bytesChanged[at] = static_cast<char>(other);
        testsupport::WriteAllBytes(changed, bytesChanged);
        EXPECT_NE(DigestOfFile(changed), digest);
      }
    }
    for (const std::size_t zeros : {std::size_t{1}, (32 - size % 32) % 32, std::size_t{32}}) {
      if (zeros == 0) continue;
      SCOPED_TRACE(std::to_string(zeros) + " zero bytes added");
      testsupport::WriteAllBytes(changed, bytes + std::string(zeros, '\0'));
      EXPECT_NE(DigestOfFile(changed), digest);
    }
  }
  // Files of nothing but zeros, of every length up to two blocks: no two have one digest.
  std::set<std::string> digests;
  for (std::size_t size = 0; size <= 64; ++size) {
    testsupport::WriteAllBytes(changed, std::string(size, '\0'));
    EXPECT_TRUE(digests.insert(DigestOfFile(changed)).second) << size << " zero bytes";
  }
}

}  // namespace
