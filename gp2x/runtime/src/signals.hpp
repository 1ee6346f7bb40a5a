// Signal numbers: newlib counts them the BSD way, the kernel the Linux way.
#pragma once

namespace gp2x {

// 0 when the other side has no such signal.
int linux_signal(int newlib_signal);
int newlib_signal(int linux_signal);

}  // namespace gp2x

extern "C" void gp2x_signal_return();
