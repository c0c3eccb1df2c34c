//===- tests/fault/FaultInjection.cpp - Failing file operations on demand -===//
//
// One counter for the chosen operation; each replacement function asks
// Fault() whether this call is the one to fail, then fails it as the
// platform's own call would (errno on POSIX, the last error on Windows) or
// passes it on to the system's function. A failed close still closes, as
// both systems do. The trace is written with C stdio, which does not go
// through the table.
//
//===----------------------------------------------------------------------===//
#include "fault/FaultInjection.h"

#include "common/SystemCalls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace k726::fault {

namespace {

using detail::RealSystemCalls;
using detail::Sys;

// These five variables are shared by every replacement function and are set together by Arm().
// Disarm() clears only armed, so Fired() still answers for the last plan after the system's
// functions are back.
Plan plan;
bool armed = false;
long calls = 0;            // calls of plan.op so far
bool fired = false;        // the fault was injected
bool pendingShort = false; // a short write happened: the next write fails

std::FILE *OpenUtf8(const std::string &name, const char *mode) {
#ifdef _WIN32
  // UTF-16 needs no more units than UTF-8 needs bytes, so the byte length plus one for the
  // terminator is enough: a two-byte letter becomes one unit. The length -1 below makes the
  // conversion include that terminator.
  std::wstring wide(name.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, wide.data(),
                                    static_cast<int>(wide.size()));
  if (n <= 0)
    return nullptr;
  // Widening char by char is enough here because the modes passed in are plain ASCII ("ab", "wb").
  std::wstring wmode(mode, mode + std::strlen(mode));
  return _wfopen(wide.c_str(), wmode.c_str());
#else
  return std::fopen(name.c_str(), mode);
#endif
}

// Opens, appends one line and closes again on each call, so the lines already logged survive a run
// that ends abruptly. A trace file that cannot be opened is skipped silently. The replacements
// call this before Fault(), so the call that fails is logged too, and before they set the error
// code, which stdio could otherwise overwrite.
void Trace(const char *what, std::string_view a = {}, std::string_view b = {}) {
  if (plan.traceFile.empty())
    return;
  std::FILE *f = OpenUtf8(plan.traceFile, "ab");
  if (!f)
    return;
  std::fputs(what, f);
  for (std::string_view s : {a, b})
    if (!s.empty())
      std::fprintf(f, " %.*s", static_cast<int>(s.size()), s.data());
  std::fputc('\n', f);
  std::fclose(f);
}

/// True when this call of op is the one to fail.
bool Fault(Op op) {
  // The order of the tests matters: calls advances only for the chosen operation and only when n
  // is positive. With n = 3 the first two calls count 1 and 2 and pass, the third fails, and the
  // fourth counts 4 and passes, so a plan fires once per Arm().
  if (!armed || op != plan.op || plan.n <= 0 || ++calls != plan.n)
    return false;
  fired = true;
  // Opened and closed at once: the file stays empty, and its existence is the whole message.
  if (!plan.firedFile.empty())
    if (std::FILE *f = OpenUtf8(plan.firedFile, "wb"))
      std::fclose(f);
  return true;
}

#ifdef _WIN32

std::string Utf8(LPCWSTR s) {
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
  // If the conversion fails, the length is 1 rather than 0, so that dropping the terminator below
  // yields an empty string instead of wrapping around. For "ab", n is 3 and the result keeps 2
  // characters.
  std::string out(n > 0 ? static_cast<size_t>(n) : 1, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

DWORD Error() {
  return plan.kind == Kind::IoError ? ERROR_IO_DEVICE : ERROR_DISK_FULL;
}

HANDLE WINAPI FailingCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                                 LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags,
                                 HANDLE templateFile) {
  // Opens without either write right go straight to the system, neither traced nor counted.
  if (access & (GENERIC_WRITE | FILE_WRITE_DATA)) {
    Trace("open-w", Utf8(path));
    if (Fault(Op::Open)) {
      SetLastError(Error());
      return INVALID_HANDLE_VALUE;
    }
  }
  return RealSystemCalls().CreateFileW(path, access, share, security,
                                       disposition, flags, templateFile);
}

BOOL WINAPI FailingWriteFile(HANDLE h, LPCVOID data, DWORD size,
                             LPDWORD written, LPOVERLAPPED overlapped) {
  Trace("write");
  // Tested before Fault(), so the failure that follows a short write does not advance the count.
  // It applies to the next write on whatever handle that is.
  if (pendingShort) {
    pendingShort = false;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  if (Fault(Op::Write)) {
    // A write of 5 bytes passes on 2 and reports success with that smaller count. One byte cannot
    // be halved to anything, so such a write fails outright with the disk-full error.
    if (plan.kind == Kind::ShortWrite && size > 1) {
      pendingShort = true;
      return RealSystemCalls().WriteFile(h, data, size / 2, written,
                                         overlapped);
    }
    SetLastError(Error());
    return FALSE;
  }
  return RealSystemCalls().WriteFile(h, data, size, written, overlapped);
}

BOOL WINAPI FailingFlushFileBuffers(HANDLE h) {
  Trace("flush");
  if (Fault(Op::Flush)) {
    SetLastError(Error());
    return FALSE;
  }
  return RealSystemCalls().FlushFileBuffers(h);
}

BOOL WINAPI FailingMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  Trace("rename", Utf8(from), Utf8(to));
  if (Fault(Op::Rename)) {
    SetLastError(Error());
    return FALSE;
  }
  return RealSystemCalls().MoveFileExW(from, to, flags);
}

BOOL WINAPI FailingDeleteFileW(LPCWSTR path) {
  Trace("delete", Utf8(path));
  if (Fault(Op::Delete)) {
    SetLastError(Error());
    return FALSE;
  }
  return RealSystemCalls().DeleteFileW(path);
}

BOOL WINAPI FailingCloseHandle(HANDLE h) {
  Trace("close");
  const bool fail = Fault(Op::Close);
  // The real close runs even when a fault is due, so the handle is not leaked. The error is set
  // afterwards because the real call may change the last error.
  const BOOL ok = RealSystemCalls().CloseHandle(h);
  if (fail) {
    SetLastError(Error());
    return FALSE;
  }
  return ok;
}

void Install() {
  detail::SystemCalls &t = Sys();
  t.CreateFileW = FailingCreateFileW;
  t.WriteFile = FailingWriteFile;
  t.FlushFileBuffers = FailingFlushFileBuffers;
  t.MoveFileExW = FailingMoveFileExW;
  t.DeleteFileW = FailingDeleteFileW;
  t.CloseHandle = FailingCloseHandle;
}

#else

int Error() { return plan.kind == Kind::IoError ? EIO : ENOSPC; }

int FailingOpen(const char *path, int flags, mode_t mode) {
  // The access mode is a field to be masked out, not a set of independent bits. Write-only and
  // read-write opens both count; read-only ones pass through unlogged.
  if ((flags & O_ACCMODE) != O_RDONLY) {
    Trace("open-w", path);
    if (Fault(Op::Open)) {
      errno = Error();
      return -1;
    }
  }
  return RealSystemCalls().open(path, flags, mode);
}

ssize_t FailingWrite(int fd, const void *data, size_t size) {
  Trace("write");
  if (pendingShort) {
    pendingShort = false;
    errno = ENOSPC;
    return -1;
  }
  if (Fault(Op::Write)) {
    // Mirrors the Windows branch: the caller sees a partial count now and ENOSPC on its next
    // write. A size of 0 or 1 falls through to a plain failure.
    if (plan.kind == Kind::ShortWrite && size > 1) {
      pendingShort = true;
      return RealSystemCalls().write(fd, data, size / 2);
    }
    errno = Error();
    return -1;
  }
  return RealSystemCalls().write(fd, data, size);
}

// fdatasync (a file's data) and fsync (a folder's entries) are both
// flushes; the trace tells them apart.
int FailingFdatasync(int fd) {
  Trace("fdatasync");
  if (Fault(Op::Flush)) {
    errno = Error();
    return -1;
  }
  return RealSystemCalls().fdatasync(fd);
}

int FailingFsync(int fd) {
  Trace("fsync");
  // Shares its count with FailingFdatasync: after one fdatasync, a plan with n = 2 fails the first
  // fsync.
  if (Fault(Op::Flush)) {
    errno = Error();
    return -1;
  }
  return RealSystemCalls().fsync(fd);
}

int FailingRename(const char *from, const char *to) {
  Trace("rename", from, to);
  if (Fault(Op::Rename)) {
    errno = Error();
    return -1;
  }
  return RealSystemCalls().rename(from, to);
}

int FailingUnlink(const char *path) {
  Trace("unlink", path);
  if (Fault(Op::Delete)) {
    errno = Error();
    return -1;
  }
  return RealSystemCalls().unlink(path);
}

int FailingClose(int fd) {
  Trace("close");
  const bool fail = Fault(Op::Close);
  const int rc = RealSystemCalls().close(fd);
  // errno is set only after the real close, which could overwrite it.
  if (fail) {
    errno = Error();
    return -1;
  }
  return rc;
}

void Install() {
  // The table is changed in place. The replacements forward through RealSystemCalls(), not Sys(),
  // since going through this table would call them again without end.
  detail::SystemCalls &t = Sys();
  t.open = FailingOpen;
  t.write = FailingWrite;
  t.fdatasync = FailingFdatasync;
  t.fsync = FailingFsync;
  t.rename = FailingRename;
  t.unlink = FailingUnlink;
  t.close = FailingClose;
}

#endif

[[noreturn]] void Malformed(const char *what, const char *value) {
  std::fprintf(stderr, "fault injection: %s=%s is not understood\n", what,
               value);
  std::exit(3);
}

} // namespace

// May be called again without Disarm() in between, because installing the same functions twice
// changes nothing. The counters are reset before the table is switched.
void Arm(const Plan &p) {
  plan = p;
  calls = 0;
  fired = false;
  pendingShort = false;
  armed = true;
  Install();
}

void Disarm() {
  Sys() = RealSystemCalls();
  armed = false;
}

bool Fired() { return fired; }

void ArmFromEnvironment() {
  const char *op = std::getenv("K726_FAULT_OP");
  const char *trace = std::getenv("K726_FAULT_TRACE");
  if (!op && !trace)
    return;
  Plan p;
  if (op) {
    static const struct {
      const char *name;
      Op op;
    } kOps[] = {{"open", Op::Open},     {"write", Op::Write},
                {"flush", Op::Flush},   {"rename", Op::Rename},
                {"delete", Op::Delete}, {"close", Op::Close}};
    bool known = false;
    for (const auto &o : kOps)
      if (std::strcmp(op, o.name) == 0) {
        p.op = o.op;
        known = true;
      }
    if (!known)
      Malformed("K726_FAULT_OP", op);
    const char *n = std::getenv("K726_FAULT_N");
    char *end = nullptr;
    p.n = n ? std::strtol(n, &end, 10) : 0;
    // A missing number is caught first, since end is then still null. "12x" stops at the x, an
    // empty value parses as 0, and both are refused.
    if (!n || *end != '\0' || p.n < 1)
      Malformed("K726_FAULT_N", n ? n : "");
    const char *kind = std::getenv("K726_FAULT_KIND");
    // An unset kind means a full disk, but one set to an empty string is refused.
    if (!kind || std::strcmp(kind, "enospc") == 0)
      p.kind = Kind::DiskFull;
    else if (std::strcmp(kind, "eio") == 0)
      p.kind = Kind::IoError;
    else if (std::strcmp(kind, "short") == 0)
      p.kind = Kind::ShortWrite;
    else
      Malformed("K726_FAULT_KIND", kind);
  }
  if (const char *f = std::getenv("K726_FAULT_FIRED"))
    p.firedFile = f;
  if (trace)
    p.traceFile = trace;
  Arm(p);
}

} // namespace k726::fault
