// The kernel's own device headers, and ioctl carrying their requests.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <linux/fb.h>
#include <linux/soundcard.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

TEST(Ioctl, DeviceRequestsOnAPlainFileAreNotForIt) {
  const int fd = open(fixture("known").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  fb_var_screeninfo screen{};
  errno = 0;
  // ENOTTY means that the request does not apply to this kind of descriptor. A damaged request
  // number could give the same error, so this checks the refusal only.
  EXPECT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &screen), -1);
  EXPECT_EQ(errno, ENOTTY) << strerror(errno);
  int format = AFMT_S16_NE;
  errno = 0;
  EXPECT_EQ(ioctl(fd, SNDCTL_DSP_SETFMT, &format), -1);
  EXPECT_EQ(errno, ENOTTY) << strerror(errno);
  close(fd);
}

TEST(Ioctl, AskAPipeHowMuchItHolds) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "four", 4), 4);
  // Starts at a value no count can have, so a call that succeeds without storing anything is
  // noticed.
  int waiting = -1;
  EXPECT_EQ(ioctl(ends[0], FIONREAD, &waiting), 0) << strerror(errno);
  EXPECT_EQ(waiting, 4);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
