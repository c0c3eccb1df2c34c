//===- tests/common/Unprivileged.h - Run without privileges -----*- C++ -*-===//
//
// Folder and file permissions do not bind root, and test suites often run
// as root (containers, CI). RunUnprivileged runs a body in a child process
// that, when this one is root, first becomes the unprivileged user nobody,
// so that a read-only folder is read-only to the code under test. The body's
// result comes back as the child's exit status; the file system is where
// the test looks afterwards.
//
//===----------------------------------------------------------------------===//
#pragma once

#ifndef _WIN32

#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

/// The status the body returned (0..255), or -1 when the child could not
/// drop its privileges (the caller skips the test).
inline int RunUnprivileged(const std::function<int()> &body) {
  constexpr uid_t kNobody = 65534;
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
                           setuid(kNobody) != 0))
      _exit(255);
    _exit(body() & 0xFF);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -2;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

#endif // _WIN32
