// C++ atomics on a core whose only atomic instruction is swp: the compiler
// calls these for every read-modify-write, and each runs under one swp lock.
// Plain loads and stores of up to a word stay single instructions.
#include <stdint.h>

#include "spin.hpp"

namespace gp2x {
namespace {

volatile int atomics_word;
volatile int fence_word;

template <typename T, typename Change>
T fetch_and_change(volatile void* where, Change change) {
  auto* value = static_cast<volatile T*>(where);
  take(&atomics_word);
  const T old = *value;
  *value = change(old);
  release(&atomics_word);
  return old;
}

template <typename T>
bool compare_and_exchange(volatile void* where, void* expected, T desired) {
  auto* value = static_cast<volatile T*>(where);
  auto* wanted = static_cast<T*>(expected);
  take(&atomics_word);
  const T old = *value;
  const bool equal = old == *wanted;
  if (equal) {
    *value = desired;
  }
  release(&atomics_word);
  if (!equal) {
    *wanted = old;
  }
  return equal;
}

}  // namespace
}  // namespace gp2x

// The compiler knows these names as built-ins: the definitions take other
// names and the library's symbol by label.
#define GP2X_ATOMICS(N, T)                                                                      \
  extern "C" T gp2x_exchange_##N(volatile void*, T, int) asm("__atomic_exchange_" #N);          \
  T gp2x_exchange_##N(volatile void* where, T value, int) {                                     \
    return gp2x::fetch_and_change<T>(where, [value](T) { return value; });                      \
  }                                                                                             \
  extern "C" bool gp2x_compare_exchange_##N(volatile void*, void*, T, bool, int, int) asm(      \
      "__atomic_compare_exchange_" #N);                                                         \
  bool gp2x_compare_exchange_##N(volatile void* where, void* expected, T desired, bool, int,    \
                                 int) {                                                         \
    return gp2x::compare_and_exchange<T>(where, expected, desired);                             \
  }                                                                                             \
  GP2X_FETCH(N, T, add, old + value)                                                            \
  GP2X_FETCH(N, T, sub, old - value)                                                            \
  GP2X_FETCH(N, T, and, old & value)                                                            \
  GP2X_FETCH(N, T, or, old | value)                                                             \
  GP2X_FETCH(N, T, xor, old ^ value)

#define GP2X_FETCH(N, T, name, result)                                                          \
  extern "C" T gp2x_fetch_##name##_##N(volatile void*, T, int) asm("__atomic_fetch_" #name "_" #N); \
  T gp2x_fetch_##name##_##N(volatile void* where, T value, int) {                               \
    return gp2x::fetch_and_change<T>(where, [value](T old) { return static_cast<T>(result); }); \
  }

GP2X_ATOMICS(1, uint8_t)
GP2X_ATOMICS(2, uint16_t)
GP2X_ATOMICS(4, uint32_t)

// A full barrier: swp is one under qemu too, where threads run on several
// host processors.
extern "C" void __sync_synchronize() { gp2x::swap(&gp2x::fence_word, 0); }
