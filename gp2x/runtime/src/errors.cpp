#include "errors.hpp"

#include <errno.h>

#include "kernel.hpp"

// newlib's reentrant wrappers (_open_r and friends) read a plain global errno
// after a call; their header keeps it behind a macro.
#undef errno
extern "C" {
int errno;
}

namespace gp2x {
namespace {

struct ErrnoPair {
  int linux_value;
  int newlib_value;
};

// Below 35 both agree; these are the kernel's numbers above it, for the names
// newlib shows by default (the rest only with its Linux extensions).
constexpr ErrnoPair errno_pairs[] = {
    {35, EDEADLK}, {36, ENAMETOOLONG}, {37, ENOLCK}, {38, ENOSYS},
    {39, ENOTEMPTY}, {40, ELOOP}, {42, ENOMSG}, {43, EIDRM},
    {60, ENOSTR}, {61, ENODATA}, {62, ETIME}, {63, ENOSR},
    {67, ENOLINK}, {71, EPROTO}, {72, EMULTIHOP}, {74, EBADMSG},
    {75, EOVERFLOW}, {84, EILSEQ}, {88, ENOTSOCK}, {89, EDESTADDRREQ},
    {90, EMSGSIZE}, {91, EPROTOTYPE}, {92, ENOPROTOOPT}, {93, EPROTONOSUPPORT},
    {95, EOPNOTSUPP}, {96, EPFNOSUPPORT}, {97, EAFNOSUPPORT}, {98, EADDRINUSE},
    {99, EADDRNOTAVAIL}, {100, ENETDOWN}, {101, ENETUNREACH}, {102, ENETRESET},
    {103, ECONNABORTED}, {104, ECONNRESET}, {105, ENOBUFS}, {106, EISCONN},
    {107, ENOTCONN}, {109, ETOOMANYREFS}, {110, ETIMEDOUT}, {111, ECONNREFUSED},
    {112, EHOSTDOWN}, {113, EHOSTUNREACH}, {114, EALREADY}, {115, EINPROGRESS},
    {116, ESTALE}, {122, EDQUOT}, {125, ECANCELED}, {130, EOWNERDEAD},
    {131, ENOTRECOVERABLE},
};

}  // namespace

int newlib_errno(int linux_errno) {
  if (linux_errno <= ERANGE) {
    return linux_errno;
  }
  for (const ErrnoPair& pair : errno_pairs) {
    if (pair.linux_value == linux_errno) {
      return pair.newlib_value;
    }
  }
  // A kernel error newlib has no name for is still a failure of the device.
  return EIO;
}

void set_errno(int newlib_value) {
  errno = newlib_value;
  *__errno() = newlib_value;
}

long checked(long kernel_result) {
  if (!kernel::failed(kernel_result)) {
    return kernel_result;
  }
  set_errno(newlib_errno(static_cast<int>(-kernel_result)));
  return -1;
}

}  // namespace gp2x
