// Threads over raw clone(), and locks without futex: a swp spin that gives the
// processor away (sched_yield, then short sleeps) while it waits.
#include <gp2x/threads.h>

#include <errno.h>
#include <malloc.h>
#include <reent.h>
#include <sys/reent.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "errors.hpp"
#include "kernel.hpp"
#include "signals.hpp"
#include "spin.hpp"
#include "threads.hpp"

using gp2x::kernel::call;
using gp2x::kernel::call_with;

// The trampoline (trampolines.S) stores status and then done, by these offsets.
struct gp2x_thread {
  volatile int status;
  volatile int done;
  int (*fn)(void*);
  void* argument;
  void* stack;
  volatile long id;
  bool own_process;
  size_t stack_size;
  int error;  // the thread's own errno
};
static_assert(offsetof(gp2x_thread, status) == 0 && offsetof(gp2x_thread, done) == 4 &&
              offsetof(gp2x_thread, fn) == 8 && offsetof(gp2x_thread, argument) == 12);

extern "C" long gp2x_clone(unsigned long flags, void* stack_top, gp2x_thread* thread);

namespace gp2x {
namespace {

// What 2.4 knows: memory, files, the working folder and handlers shared. The
// thread is a process of its own, reaped with __WCLONE.
constexpr unsigned long console_flags = 0x100 | 0x200 | 0x400 | 0x800;
// Modern kernels and qemu want a thread of the same group (CLONE_THREAD and
// CLONE_SYSVSEM besides); qemu refuses anything else.
constexpr unsigned long emulator_flags = console_flags | 0x10000 | 0x40000;
constexpr long wait_clone_children = static_cast<long>(0x80000000UL);

constexpr size_t default_stack_size = 256 * 1024;
constexpr int most_threads = 32;

// A kernel real-time signal newlib cannot name, so no code of the game can
// block or catch it: it tells a thread to end with the process.
constexpr int ending_signal = 33;
constexpr long linux_sig_block = 0;
constexpr long linux_sigset_size = 8;

unsigned long main_thread;
unsigned long clone_flags;
gp2x_thread* threads[most_threads];
volatile int threads_word;
volatile int ending_installed;
volatile int ending_status;
gp2x_mutex heap_mutex;

unsigned long long now_in_milliseconds() {
  kernel::timeval now;
  call_with<kernel::gettimeofday>(&now, nullptr);
  return static_cast<unsigned long long>(now.tv_sec) * 1000 + static_cast<unsigned long>(now.tv_usec) / 1000;
}

[[noreturn]] void end_thread(int) {
  for (;;) {
    call<kernel::exit>(ending_status);
  }
}

void install_ending() {
  if (ending_installed) {
    return;
  }
  kernel::sigaction action{};
  action.handler = end_thread;
  action.flags = kernel::sa_restorer;
  action.restorer = gp2x_signal_return;
  call_with<kernel::rt_sigaction>(ending_signal, &action, nullptr, linux_sigset_size);
  ending_installed = 1;
}

bool enlist(gp2x_thread* thread) {
  take(&threads_word);
  bool placed = false;
  for (gp2x_thread*& slot : threads) {
    if (slot == nullptr) {
      slot = thread;
      placed = true;
      break;
    }
  }
  release(&threads_word);
  return placed;
}

void unlist(gp2x_thread* thread) {
  take(&threads_word);
  for (gp2x_thread*& slot : threads) {
    if (slot == thread) {
      slot = nullptr;
    }
  }
  release(&threads_word);
}

void forget(gp2x_thread* thread) {
  free(thread->stack);
  free(thread);
}

// The first thread tells which kernel this is: the console's flags, or else
// the emulator's.
long start(gp2x_thread* thread, void* stack_top) {
  if (clone_flags != 0) {
    return gp2x_clone(clone_flags, stack_top, thread);
  }
  long id = gp2x_clone(console_flags, stack_top, thread);
  unsigned long flags = console_flags;
  if (kernel::failed(id)) {
    id = gp2x_clone(emulator_flags, stack_top, thread);
    flags = emulator_flags;
  }
  if (!kernel::failed(id)) {
    clone_flags = flags;
  }
  return id;
}

void end(unsigned long id, unsigned long self) {
  if (id != 0 && id != self) {
    call_with<kernel::kill>(id, ending_signal);
  }
}

// Only calls 1..225 exist on 2.4, so no exit_group: every other thread the
// layer knows is told to end with the same status, and whichever of them the
// kernel (or qemu) sees last gives it to the parent.
void end_other_threads(int status) {
  if (!ending_installed) {
    return;
  }
  ending_status = status;
  // A thread of one group (qemu's) is signalled through its group, and any
  // thread of it may take the signal: the caller, ending anyway, takes none,
  // so each signal ends another thread.
  const kernel::sigset ending{{0, 1UL << (ending_signal - 33)}};
  call_with<kernel::rt_sigprocmask>(linux_sig_block, &ending, nullptr, linux_sigset_size);
  const unsigned long self = gp2x_thread_self();
  end(main_thread, self);
  const bool listed = take_briefly(&threads_word);
  for (gp2x_thread* thread : threads) {
    if (thread != nullptr && !thread->done) {
      end(static_cast<unsigned long>(thread->id), self);
    }
  }
  if (listed) {
    release(&threads_word);
  }
}

}  // namespace

// An exec replaces the calling process alone: on 2.4 every other thread is a
// process of its own, which would go on running in the old memory beside the
// new program. They are ended and reaped first. (Threads of one group, as qemu
// has them, end with the exec.)
void end_threads_before_exec() {
  const unsigned long self = gp2x_thread_self();
  for (gp2x_thread* thread : threads) {
    if (thread != nullptr && thread->own_process && !thread->done) {
      end(static_cast<unsigned long>(thread->id), self);
      call_with<kernel::wait4>(thread->id, nullptr, wait_clone_children, nullptr);
    }
  }
}

namespace {

bool take_count(gp2x_semaphore* semaphore) {
  take(&semaphore->word);
  const bool taken = semaphore->value > 0;
  if (taken) {
    semaphore->value = semaphore->value - 1;
  }
  release(&semaphore->word);
  return taken;
}

}  // namespace

void note_main_thread() { main_thread = gp2x_thread_self(); }

void before_fork() { gp2x_mutex_lock(&heap_mutex); }

void after_fork(bool in_child) {
  if (!in_child) {
    gp2x_mutex_unlock(&heap_mutex);
    return;
  }
  note_main_thread();
  // A wait for a thread that stayed with the parent then ends at once.
  for (gp2x_thread*& slot : threads) {
    if (slot != nullptr) slot->done = 1;
    slot = nullptr;
  }
  release(&threads_word);
  gp2x_mutex_init(&heap_mutex);
}

}  // namespace gp2x

using namespace gp2x;

extern "C" {

// Runs on the new thread's stack; the trampoline then marks it done.
int gp2x_run_thread(gp2x_thread* thread) {
  const int status = thread->fn(thread->argument);
  // Once done is set its stack may be freed: no signal frame may land there.
  const kernel::sigset all{{~0UL, ~0UL}};
  call_with<kernel::rt_sigprocmask>(linux_sig_block, &all, nullptr, linux_sigset_size);
  return status;
}

// Each thread its own errno, as there is no thread-local storage on 2.4: SDL's
// timer thread clears errno every millisecond, which would otherwise undo the
// game's. A thread is known by the stack it runs on; the main thread keeps
// newlib's own, where newlib's functions leave their errors.
int* __errno() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  for (gp2x_thread* thread : threads) {
    if (thread == nullptr) continue;
    const auto bottom = reinterpret_cast<uintptr_t>(thread->stack);
    if (here >= bottom && here < bottom + thread->stack_size) return &thread->error;
  }
  return &_REENT->_errno;
}

gp2x_thread* gp2x_thread_create(int (*fn)(void*), void* argument, size_t stack_size) {
  if (stack_size == 0) {
    stack_size = default_stack_size;
  }
  auto* thread = static_cast<gp2x_thread*>(malloc(sizeof(gp2x_thread)));
  void* stack = malloc(stack_size);
  if (thread == nullptr || stack == nullptr) {
    free(thread);
    free(stack);
    set_errno(ENOMEM);
    return nullptr;
  }
  *thread = {0, 0, fn, argument, stack, 0, false, stack_size, 0};
  install_ending();
  if (!enlist(thread)) {
    forget(thread);
    set_errno(EAGAIN);
    return nullptr;
  }
  // The procedure call standard wants the stack 8-byte aligned.
  const auto top = (reinterpret_cast<uintptr_t>(stack) + stack_size) & ~uintptr_t{7};
  const long id = checked(start(thread, reinterpret_cast<void*>(top)));
  if (id < 0) {
    unlist(thread);
    forget(thread);
    return nullptr;
  }
  thread->id = id;
  thread->own_process = clone_flags == console_flags;
  return thread;
}

int gp2x_thread_wait(gp2x_thread* thread) {
  for (unsigned round = 0; !thread->done; ++round) {
    give_way(round);
  }
  if (thread->own_process) {
    call_with<kernel::wait4>(thread->id, nullptr, wait_clone_children, nullptr);
  }
  const int status = thread->status;
  unlist(thread);
  forget(thread);
  return status;
}

// A thread of 2.4 is a process of its own, and older 2.4 kernels lack gettid.
unsigned long gp2x_thread_self() {
  const long id = call<kernel::gettid>();
  return static_cast<unsigned long>(kernel::failed(id) ? call<kernel::getpid>() : id);
}

void gp2x_mutex_init(gp2x_mutex* mutex) { *mutex = GP2X_MUTEX_INITIALIZER; }

void gp2x_mutex_lock(gp2x_mutex* mutex) {
  const unsigned long self = gp2x_thread_self();
  if (mutex->owner == self) {
    ++mutex->depth;
    return;
  }
  take(&mutex->word);
  mutex->owner = self;
  mutex->depth = 1;
}

int gp2x_mutex_unlock(gp2x_mutex* mutex) {
  if (mutex->owner != gp2x_thread_self()) {
    return -1;
  }
  if (--mutex->depth == 0) {
    mutex->owner = 0;
    release(&mutex->word);
  }
  return 0;
}

void gp2x_semaphore_init(gp2x_semaphore* semaphore, unsigned value) {
  semaphore->word = 0;
  semaphore->value = value;
}

void gp2x_semaphore_wait(gp2x_semaphore* semaphore) {
  for (unsigned round = 0; !take_count(semaphore); ++round) {
    give_way(round);
  }
}

int gp2x_semaphore_try_wait(gp2x_semaphore* semaphore) {
  return take_count(semaphore) ? GP2X_WAIT_DONE : GP2X_WAIT_TIMED_OUT;
}

int gp2x_semaphore_wait_timeout(gp2x_semaphore* semaphore, unsigned milliseconds) {
  const unsigned long long deadline = now_in_milliseconds() + milliseconds;
  for (unsigned round = 0;; ++round) {
    if (take_count(semaphore)) {
      return GP2X_WAIT_DONE;
    }
    if (now_in_milliseconds() >= deadline) {
      return GP2X_WAIT_TIMED_OUT;
    }
    give_way(round);
  }
}

void gp2x_semaphore_post(gp2x_semaphore* semaphore) {
  take(&semaphore->word);
  semaphore->value = semaphore->value + 1;
  release(&semaphore->word);
}

unsigned gp2x_semaphore_value(const gp2x_semaphore* semaphore) { return semaphore->value; }

// newlib's malloc is not thread-safe by itself and was built without
// retargetable locks: these are the hooks it calls around the heap.
void __malloc_lock(struct _reent*) { gp2x_mutex_lock(&heap_mutex); }

void __malloc_unlock(struct _reent*) { gp2x_mutex_unlock(&heap_mutex); }

[[noreturn]] void _exit(int status) {
  end_other_threads(status);
  for (;;) {
    call<kernel::exit>(status);
  }
}

}  // extern "C"
