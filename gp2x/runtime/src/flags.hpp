// newlib's O_* bits against the kernel's, both ways.
#pragma once

namespace gp2x {

// O_CLOEXEC has no kernel bit on 2.4: the caller sets FD_CLOEXEC itself.
int linux_open_flags(int newlib_flags);
int newlib_open_flags(int linux_flags);

}  // namespace gp2x
