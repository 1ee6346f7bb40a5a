// Kernel failures as newlib's callers expect them.
#pragma once

namespace gp2x {

// newlib numbers its errors above ERANGE differently from Linux.
int newlib_errno(int linux_errno);

// Sets errno where both newlib's wrappers (the plain global) and callers
// (*__errno()) read it.
void set_errno(int newlib_value);

// A kernel result in the C way: the result, or -1 with errno set.
long checked(long kernel_result);

}  // namespace gp2x
