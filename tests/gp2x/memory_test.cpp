// The heap over brk, and mappings.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Checks that sbrk moves the program's break, that malloc serves blocks of many megabytes, and
// that mmap shows files and zeroed memory. The sbrk tests compare exact addresses, so an
// allocation between their calls could upset them, and they end with the break where it began. The
// mapping tests compare mapped memory with what read_file gives for the same file.
TEST(Heap, SbrkMovesTheBreakBothWays) {
  char* const start = static_cast<char*>(sbrk(0));
  EXPECT_EQ(sbrk(8192), start);
  EXPECT_EQ(sbrk(0), start + 8192);
  memset(start, 0x5a, 8192);
  EXPECT_EQ(sbrk(-8192), start + 8192);
  EXPECT_EQ(sbrk(0), start);
}

TEST(Heap, SbrkRefusesTheImpossible) {
  char* const start = static_cast<char*>(sbrk(0));
  errno = 0;
  // This is 2047 MiB, still positive as a signed 32-bit increment, so it asks for growth. Failure
  // is -1 as a pointer, not null, and must leave the break unmoved.
  EXPECT_EQ(sbrk(0x7ff00000), reinterpret_cast<void*>(-1));
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_EQ(sbrk(0), start);
}

TEST(Heap, LargeBlocksHoldTheirContents) {
  constexpr size_t size = 16 * 1024 * 1024;
  auto* first = static_cast<uint32_t*>(malloc(size));
  auto* second = static_cast<uint32_t*>(malloc(size));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const size_t words = size / sizeof(uint32_t);
  for (size_t i = 0; i < words; ++i) {
    first[i] = static_cast<uint32_t>(i);
    // The second block holds the complement of the first, so blocks that overlapped would spoil
    // each other's words. All 4194304 words of both are written before any is read back.
    second[i] = ~static_cast<uint32_t>(i);
  }
  size_t wrong = 0;
  for (size_t i = 0; i < words; ++i) {
    wrong += first[i] != static_cast<uint32_t>(i) || second[i] != ~static_cast<uint32_t>(i);
  }
  EXPECT_EQ(wrong, 0u);
  free(first);
  free(second);
  void* again = malloc(2 * size);
  EXPECT_NE(again, nullptr);
  free(again);
}

TEST(Mapping, OfAFileShowsItsContents) {
  const std::string contents = read_file(fixture("known"));
  ASSERT_EQ(contents.size(), 12345u);
  const int fd = open(fixture("known").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* mapped = mmap(nullptr, contents.size(), PROT_READ, MAP_SHARED, fd, 0);
  // A mapping outlives the descriptor it was made from, so the comparison below still works.
  close(fd);
  ASSERT_NE(mapped, MAP_FAILED) << strerror(errno);
  EXPECT_EQ(memcmp(mapped, contents.data(), contents.size()), 0);
  EXPECT_EQ(munmap(mapped, contents.size()), 0);
}

TEST(Mapping, AtAnOffsetSharesWrites) {
  Scratch scratch;
  const long page = 4096;
  write_file(scratch.path("pages"), std::string(2 * page, 'a'));
  const int fd = open(scratch.path("pages").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  auto* second_page = static_cast<char*>(mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_SHARED, fd, page));
  ASSERT_NE(second_page, MAP_FAILED) << strerror(errno);
  memcpy(second_page, "written", 7);
  EXPECT_EQ(munmap(second_page, page), 0);
  close(fd);
  // Starts one byte before the second page: the first page's last "a", then the seven bytes
  // written through the mapping. An offset that was ignored would put them at the start of the
  // file.
  EXPECT_EQ(read_file(scratch.path("pages")).substr(page - 1, 8), "awritten");
}

TEST(Mapping, AnonymousMemoryIsZeroedAndWritable) {
  constexpr size_t size = 1024 * 1024;
  auto* memory = static_cast<unsigned char*>(
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(memory, MAP_FAILED) << strerror(errno);
  // The OR is 0 only when both the first and the last byte are.
  EXPECT_EQ(memory[0] | memory[size - 1], 0);
  memory[size - 1] = 7;
  EXPECT_EQ(memory[size - 1], 7);
  EXPECT_EQ(munmap(memory, size), 0);
}

TEST(Mapping, FailsOnABadDescriptor) {
  errno = 0;
  EXPECT_EQ(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, 999, 0), MAP_FAILED);
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
