// What the start code must have done before main.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace {

int constructed_value;

struct SetAtStart {
  SetAtStart() { constructed_value = 42; }
};
SetAtStart set_at_start;

// A constructor that runs later than its neighbour still runs.
std::string built_string = std::string("built ") + std::to_string(7);

TEST(Start, StaticConstructorsRan) {
  EXPECT_EQ(constructed_value, 42);
  EXPECT_EQ(built_string, "built 7");
}

TEST(Start, EnvironmentIsTheProcesss) {
  // The test script sets it.
  const char* value = getenv("GP2X_TEST_MARK");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "present");
  EXPECT_EQ(setenv("GP2X_TEST_ADDED", "1", 1), 0);
  EXPECT_STREQ(getenv("GP2X_TEST_ADDED"), "1");
}

TEST(Start, TheProcessHasAnIdentity) {
  EXPECT_GT(getpid(), 1);
  EXPECT_EQ(getuid(), geteuid());
  EXPECT_GE(getgid(), 0);
}

}  // namespace
