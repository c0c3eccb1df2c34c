/*===- tests/fault/faultshim.c - Failing writes on demand (LD_PRELOAD) ----===//
//
// Preloaded into the program, this library makes the N-th call of one file
// operation fail the way a full or broken disk makes it fail, so that a test
// can fail every write, close, rename and open-for-writing of a run in turn.
//
//   K726_FAULT_OP     write | close | rename | open   (open: for writing)
//   K726_FAULT_N      which call of that operation fails, from 1
//   K726_FAULT_KIND   enospc | eio | short   (short: the write takes half
//                     its bytes, and the next write fails with ENOSPC)
//   K726_FAULT_FIRED  a file created when the fault is injected, so the
//                     caller knows when N has passed the run's last call
//   K726_FAULT_TRACE  a file to which every operation is logged, one line
//                     each: "open-w PATH", "write", "fdatasync", "fsync",
//                     "close", "rename FROM TO"
//
// A failed close still closes the descriptor, as Linux does.
//
//===----------------------------------------------------------------------===*/
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long calls;       /* calls of the chosen operation so far */
static int pendingShort; /* a short write happened: the next one fails */

static ssize_t (*real_write)(int, const void *, size_t);
static int (*real_close)(int);
static int (*real_rename)(const char *, const char *);
static int (*real_open)(const char *, int, ...);
static int (*real_openat)(int, const char *, int, ...);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);

static void Resolve(void) {
  if (real_write)
    return;
  real_write = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
  real_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
  real_rename = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
  real_open = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open");
  real_openat =
      (int (*)(int, const char *, int, ...))dlsym(RTLD_NEXT, "openat");
  real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  real_fdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
}

static void Trace(const char *what, const char *a, const char *b) {
  const char *file = getenv("K726_FAULT_TRACE");
  if (!file)
    return;
  char line[8192];
  int n = snprintf(line, sizeof line, "%s%s%s%s%s\n", what, a ? " " : "",
                   a ? a : "", b ? " " : "", b ? b : "");
  if (n <= 0)
    return;
  if ((size_t)n >= sizeof line)
    n = sizeof line - 1;
  const int fd =
      real_open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0)
    return;
  real_write(fd, line, (size_t)n);
  real_close(fd);
}

/* The error to inject for this call of op, or 0 for none. */
static int Fault(const char *op) {
  const char *chosen = getenv("K726_FAULT_OP");
  const char *n = getenv("K726_FAULT_N");
  if (!chosen || !n || strcmp(chosen, op) != 0)
    return 0;
  if (++calls != atol(n))
    return 0;
  const char *fired = getenv("K726_FAULT_FIRED");
  if (fired) {
    const int fd = real_open(fired, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
      real_close(fd);
  }
  const char *kind = getenv("K726_FAULT_KIND");
  if (kind && strcmp(kind, "eio") == 0)
    return EIO;
  if (kind && strcmp(kind, "short") == 0)
    return -1; /* the caller decides what short means */
  return ENOSPC;
}

ssize_t write(int fd, const void *buf, size_t count) {
  Resolve();
  Trace("write", NULL, NULL);
  if (pendingShort) {
    pendingShort = 0;
    errno = ENOSPC;
    return -1;
  }
  const int error = Fault("write");
  if (error == -1 && count > 1) {
    pendingShort = 1;
    return real_write(fd, buf, count / 2);
  }
  if (error > 0) {
    errno = error;
    return -1;
  }
  return real_write(fd, buf, count);
}

int close(int fd) {
  Resolve();
  Trace("close", NULL, NULL);
  const int error = Fault("close");
  const int rc = real_close(fd);
  if (error > 0) {
    errno = error;
    return -1;
  }
  return rc;
}

int rename(const char *from, const char *to) {
  Resolve();
  Trace("rename", from, to);
  const int error = Fault("rename");
  if (error > 0) {
    errno = error;
    return -1;
  }
  return real_rename(from, to);
}

static int OpenFault(const char *path, int flags) {
  if ((flags & O_ACCMODE) == O_RDONLY)
    return 0;
  Trace("open-w", path, NULL);
  return Fault("open");
}

int open(const char *path, int flags, ...) {
  Resolve();
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, mode_t);
    va_end(ap);
  }
  const int error = OpenFault(path, flags);
  if (error > 0) {
    errno = error;
    return -1;
  }
  return real_open(path, flags, mode);
}

int open64(const char *path, int flags, ...) {
  Resolve();
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, mode_t);
    va_end(ap);
  }
  const int error = OpenFault(path, flags);
  if (error > 0) {
    errno = error;
    return -1;
  }
  return real_open(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...) {
  Resolve();
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, mode_t);
    va_end(ap);
  }
  const int error = OpenFault(path, flags);
  if (error > 0) {
    errno = error;
    return -1;
  }
  return real_openat(dir, path, flags, mode);
}

int fsync(int fd) {
  Resolve();
  Trace("fsync", NULL, NULL);
  return real_fsync(fd);
}

int fdatasync(int fd) {
  Resolve();
  Trace("fdatasync", NULL, NULL);
  return real_fdatasync(fd);
}
