// The console's kernel as the layer sees it: Linux 2.4 with the old ARM ABI,
// where the call's number sits in the swi instruction itself and the result
// (or -errno) comes back in r0.
#pragma once

#include <type_traits>

namespace gp2x::kernel {

// The numbers of the calls the layer makes; every one existed in Linux 2.4.
enum Call : unsigned {
  exit = 1,
  fork = 2,
  read = 3,
  write = 4,
  open = 5,
  close = 6,
  link = 9,
  unlink = 10,
  execve = 11,
  chdir = 12,
  mknod = 14,
  chmod = 15,
  lchown = 16,
  lseek = 19,
  getpid = 20,
  mount = 21,
  getuid = 24,
  alarm = 27,
  pause = 29,
  utime = 30,
  access = 33,
  kill = 37,
  rename = 38,
  mkdir = 39,
  rmdir = 40,
  dup = 41,
  pipe = 42,
  times = 43,
  brk = 45,
  getgid = 47,
  geteuid = 49,
  getegid = 50,
  umount2 = 52,
  ioctl = 54,
  fcntl = 55,
  umask = 60,
  dup2 = 63,
  setrlimit = 75,
  gettimeofday = 78,
  setgroups = 81,
  symlink = 83,
  readlink = 85,
  old_mmap = 90,
  munmap = 91,
  truncate = 92,
  fchmod = 94,
  fchown = 95,
  stat = 106,
  lstat = 107,
  fstat = 108,
  wait4 = 114,
  fsync = 118,
  getdents = 141,
  select = 142,
  flock = 143,
  sched_yield = 158,
  nanosleep = 162,
  setresuid = 164,
  setresgid = 170,
  rt_sigaction = 174,
  rt_sigprocmask = 175,
  chown = 182,
  getcwd = 183,
  ugetrlimit = 191,
  gettid = 224,
};

template <Call N>
inline long call(long a0 = 0, long a1 = 0, long a2 = 0, long a3 = 0, long a4 = 0) {
  register long r0 asm("r0") = a0;
  register long r1 asm("r1") = a1;
  register long r2 asm("r2") = a2;
  register long r3 asm("r3") = a3;
  register long r4 asm("r4") = a4;
  asm volatile("swi %[number]"
               : "+r"(r0)
               : [number] "i"(0x900000 + N), "r"(r1), "r"(r2), "r"(r3), "r"(r4)
               : "memory");
  return r0;
}

// Any pointer or count squeezed into the long of a register.
template <typename T>
inline long arg(T value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return 0;
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<long>(value);
  } else {
    return static_cast<long>(value);
  }
}

template <Call N, typename... Args>
inline long call_with(Args... args) {
  return call<N>(arg(args)...);
}

// The kernel reports a failure as -errno, from -4095 up.
inline bool failed(long result) { return static_cast<unsigned long>(result) > -4096UL; }

// The kernel's own records, as its 32-bit ABI lays them out.
struct timeval {
  long tv_sec;
  long tv_usec;
};

struct timespec {
  long tv_sec;
  long tv_nsec;
};

struct file_stat {
  unsigned long dev;
  unsigned long ino;
  unsigned short mode;
  unsigned short nlink;
  unsigned short uid;
  unsigned short gid;
  unsigned long rdev;
  unsigned long size;
  unsigned long blksize;
  unsigned long blocks;
  unsigned long atime;
  unsigned long atime_nsec;
  unsigned long mtime;
  unsigned long mtime_nsec;
  unsigned long ctime;
  unsigned long ctime_nsec;
  unsigned long unused[2];
};
static_assert(sizeof(file_stat) == 64);

struct sigset {
  unsigned long bits[2];
};

struct sigaction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  sigset mask;
};

inline constexpr unsigned long sa_restorer = 0x04000000;
inline constexpr unsigned long sa_restart = 0x10000000;

}  // namespace gp2x::kernel
