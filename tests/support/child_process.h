#pragma once
#include <functional>

// Runs `action` in a forked child and returns what it returned, or -1 when the
// child ended otherwise. The child's standard output is flushed before it ends.
int runInChild(const std::function<int()>& action);

// The answer of `runUnprivileged` when the child cannot give up its privileges.
constexpr int cannotDropPrivileges = 77;

// Runs `action` in a forked child that file permissions bind: when the tests run
// as root, the working directory and everything in it is handed to the user
// "nobody" (uid and gid 65534) and the child becomes that user.
int runUnprivileged(const std::function<int()>& action);
