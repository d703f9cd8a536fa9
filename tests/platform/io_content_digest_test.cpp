// The digest of a file's bytes that a replacement set's journal records (content_digest.h), by which
// a finish tells the save's file from a copy of the same size, owner and time: every byte counts, at every place, and
// so does the length.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/content_digest.h"
#include "platform/io/recordfile.h"
#include "platform/io/replace_file.h"
#include "tests/support/temp_dir.h"

namespace {

// The digest of the file Name, which must be readable.
std::string DigestOfFile(const std::string& Name) {
  int error = -1;
  const std::string digest = detail::ContentDigest(Name, error);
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

// Journals that a build wrote before a save took the digest as it wrote are finished by this one: the digest of the
// same bytes is the one they recorded, and so is the digest of bytes given in pieces of any size.
TEST(ContentDigest, TheSameBytesHaveTheDigestThatJournalsRecordHoweverTheyAreGiven) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  const struct {
    std::size_t Size;
    const char* Recorded;
  } cases[] = {{0, "c8167590e3a5cbeb"},  {1, "aa625328cd28123c"},      {31, "4ccd93fdddbff261"},
               {32, "51dec60eeb70e71d"}, {33, "21b849fc3d3b65e2"},      {MiB, "52f3a11ffb08d4a9"},
               {MiB + 1, "635d56727f5a6c72"}, {3 * MiB + 5, "58f9b0f5e3b6f2ab"}};
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " bytes");
    const std::string bytes = DigestedBytes(c.Size);
    testsupport::WriteAllBytes(dir.File("f"), bytes);
    EXPECT_EQ(DigestOfFile(dir.File("f")), c.Recorded);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{31}, std::size_t{32},
                                    std::size_t{33}, std::size_t{4096}, MiB + 7}) {
      if (piece == 1 && c.Size > MiB) continue;
      detail::TContentDigest digest;
      for (std::size_t at = 0; at < c.Size; at += piece) digest.Add(bytes.data() + at, std::min(piece, c.Size - at));
      EXPECT_EQ(digest.Text(), c.Recorded) << "in pieces of " << piece;
      EXPECT_EQ(digest.Bytes(), c.Size);
    }
  }
}

// A temporary file's digest of the bytes as they were written (which a commit records in place of reading the file
// back) is the file's digest, and there is none where the bytes seen are not the file's: written out of order, over
// each other, fewer or more than the file holds.
TEST(ContentDigest, AReplacementFileDigestsWhatItSawWrittenOnlyWhereThatIsTheWholeFile) {
  testsupport::TempDir dir;
  const std::string a = DigestedBytes(4096), b = DigestedBytes(8192).substr(4096);
  const std::string large = DigestedBytes(std::size_t{2} << 20);  // a block whose digest is taken beside its write
  const struct {
    const char* Name;
    std::vector<std::pair<Int64, const std::string*>> Writes;  // record number, bytes of whole records
    bool Digested;
  } cases[] = {
      {"in order", {{0, &a}, {1, &b}, {2, &a}}, true},
      {"a large block between records", {{0, &a}, {1, &large}, {513, &b}}, true},
      {"a large block written over", {{0, &large}, {1, &a}}, false},
      {"the second record first", {{1, &b}, {0, &a}}, false},
      {"the first record written over", {{0, &b}, {1, &b}, {0, &a}}, false},
      {"a gap left", {{0, &a}, {2, &b}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    detail::TReplacementFile file(dir.File("target"));
    file.DigestWrites();
    ASSERT_EQ(file.CreateEmpty(), 0);
    {
      TRecordFile records(4096);
      records.Reset(file.Name(), fmOpenReadWrite);
      records.WatchWrites([&file](Int64 At, const void* Bytes, Int64 Count) { file.Wrote(At, Bytes, Count); });
      for (const auto& [record, bytes] : c.Writes) {
        records.Seek(record);
        records.BlockWrite(bytes->data(), static_cast<Int64>(bytes->size() / 4096));
      }
      records.CloseFile();
    }
    struct stat st {};
    ASSERT_EQ(lstat(file.Name().c_str(), &st), 0);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    EXPECT_EQ(file.WrittenDigest(size), c.Digested ? DigestOfFile(file.Name()) : "");
    EXPECT_EQ(file.WrittenDigest(size - 1), "");
    EXPECT_EQ(file.WrittenDigest(size + 1), "");
  }
  // A file opened anew starts a digest of its own; one that was not asked to digest what it sees has none.
  detail::TReplacementFile file(dir.File("target"));
  file.DigestWrites();
  ASSERT_EQ(file.CreateEmpty(), 0);
  file.Wrote(0, a.data(), 4096);
  ASSERT_EQ(file.CreateEmpty(), 0);
  file.Wrote(0, b.data(), 4096);
  testsupport::WriteAllBytes(dir.File("b"), b);
  EXPECT_EQ(file.WrittenDigest(4096), DigestOfFile(dir.File("b")));
  detail::TReplacementFile plain(dir.File("plain"));
  ASSERT_EQ(plain.CreateEmpty(), 0);
  plain.Wrote(0, b.data(), 4096);
  EXPECT_EQ(plain.WrittenDigest(4096), "");
}

}  // namespace
