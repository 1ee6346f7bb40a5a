#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Room for the longest case at every offset, with guard bytes all round.
constexpr size_t guard = 16;
constexpr size_t longest = 700;
constexpr size_t room = longest + 2 * guard + 8;

// Lengths around every step of the copies: the small-copy limit, single words,
// the 16- and 32-byte blocks, and a few screen lines' worth.
const size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 12, 15, 16, 17, 19, 20, 31, 32, 33, 35, 47, 48, 63, 64, 65,
                          95, 127, 128, 129, 255, 640, longest};

// The expected bytes are written one at a time through a volatile pointer, so
// that the compiler cannot turn the loop into the very call under test.
void setByte(std::vector<uint8_t>& bytes, size_t at, uint8_t value) {
  volatile uint8_t* place = bytes.data() + at;
  *place = value;
}

std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) setByte(bytes, i, static_cast<uint8_t>(seed + i * 7 + (i >> 8)));
  return bytes;
}

// Every length from every source offset to every destination offset within a
// word and a half: the result is the bytes moved one by one, and nothing
// outside the destination changes.
TEST(BlockCopies, MemcpyMovesExactlyTheBytesAtEveryAlignment) {
  const std::vector<uint8_t> source = pattern(room, 3);
  for (size_t length : lengths) {
    for (size_t from = 0; from < 6; ++from) {
      for (size_t to = 0; to < 6; ++to) {
        std::vector<uint8_t> target = pattern(room, 101);
        std::vector<uint8_t> expected = target;
        for (size_t i = 0; i < length; ++i) setByte(expected, guard + to + i, source[guard + from + i]);
        void* result = std::memcpy(target.data() + guard + to, source.data() + guard + from, length);
        ASSERT_EQ(result, target.data() + guard + to);
        ASSERT_EQ(target, expected) << "length " << length << " from offset " << from << " to offset " << to;
      }
    }
  }
}

TEST(BlockCopies, MemsetFillsExactlyTheBytesAtEveryAlignment) {
  for (size_t length : lengths) {
    for (size_t to = 0; to < 6; ++to) {
      for (const int value : {0, 0xa5, 0x1ff}) {
        std::vector<uint8_t> target = pattern(room, 55);
        std::vector<uint8_t> expected = target;
        for (size_t i = 0; i < length; ++i) setByte(expected, guard + to + i, static_cast<uint8_t>(value));
        void* result = std::memset(target.data() + guard + to, value, length);
        ASSERT_EQ(result, target.data() + guard + to);
        ASSERT_EQ(target, expected) << "length " << length << " at offset " << to << " value " << value;
      }
    }
  }
}

}  // namespace
