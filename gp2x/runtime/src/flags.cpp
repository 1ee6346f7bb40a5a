/*
 * Translates open flags between newlib's and the kernel's values by walking one shared table, so a
 * pair added there serves both directions. A bit without a pair is dropped silently, not reported
 * as an error.
 */
#include "flags.hpp"

#include <fcntl.h>

namespace gp2x {
namespace {

struct FlagPair {
  int newlib_bit;
  int linux_bit;
};

// The access mode (the low two bits) is the same in both.
constexpr FlagPair flag_pairs[] = {
    {O_CREAT, 0100},         {O_EXCL, 0200},          {O_NOCTTY, 0400},
    {O_TRUNC, 01000},        {O_APPEND, 02000},       {O_NONBLOCK, 04000},
    {O_SYNC, 010000},        {O_DIRECTORY, 040000},   {O_NOFOLLOW, 0100000},
    {O_DIRECT, 0200000},
};

constexpr int access_mode = O_ACCMODE;

}  // namespace

int linux_open_flags(int newlib_flags) {
  int linux_flags = newlib_flags & access_mode;
  for (const FlagPair& pair : flag_pairs) {
    // O_WRONLY | O_CREAT, for example, keeps 1 as its access mode and gains 0100, giving 0101.
    if (newlib_flags & pair.newlib_bit) {
      linux_flags |= pair.linux_bit;
    }
  }
  return linux_flags;
}

int newlib_open_flags(int linux_flags) {
  int newlib_flags = linux_flags & access_mode;
  for (const FlagPair& pair : flag_pairs) {
    if (linux_flags & pair.linux_bit) {
      newlib_flags |= pair.newlib_bit;
    }
  }
  return newlib_flags;
}

}  // namespace gp2x
