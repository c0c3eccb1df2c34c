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
#include "tests/fault/FaultInjection.h"

#include "common/SystemCalls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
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

// The plan, the counter and the flags belong to the whole process: each replacement function reads
// them, and Arm() resets them together.
Plan plan;
bool armed = false;
// The count rises only while a plan is armed with n above zero, and only for calls of its own op.
long calls = 0;            // calls of plan.op so far
bool fired = false;        // the fault was injected
// One flag for all handles: whichever write comes next fails and clears it.
bool pendingShort = false; // a short write happened: the next write fails

std::FILE *OpenUtf8(const std::string &name, const char *mode) {
#ifdef _WIN32
  // A UTF-8 string never needs more UTF-16 units than it has bytes, so the byte count plus one for
  // the terminator is always enough room.
  std::wstring wide(name.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, wide.data(),
                                    static_cast<int>(wide.size()));
  if (n <= 0)
    return nullptr;
  // The mode is plain ASCII, such as "ab", so widening it character by character is enough.
  std::wstring wmode(mode, mode + std::strlen(mode));
  return _wfopen(wide.c_str(), wmode.c_str());
#else
  return std::fopen(name.c_str(), mode);
#endif
}

void Trace(const char *what, std::string_view a = {}, std::string_view b = {}) {
  // An empty traceFile turns tracing off, and a trace file that cannot be opened loses the line
  // without disturbing the traced call.
  if (plan.traceFile.empty())
    return;
  // Append mode and a close after each line keep what is already written, even if the program ends
  // abruptly afterwards.
  std::FILE *f = OpenUtf8(plan.traceFile, "ab");
  if (!f)
    return;
  std::fputs(what, f);
  // Empty arguments are left out, so a handle without a known name gives just "read". The
  // precision bounds the output because a string_view need not end in a NUL.
  for (std::string_view s : {a, b})
    if (!s.empty())
      std::fprintf(f, " %.*s", static_cast<int>(s.size()), s.data());
  std::fputc('\n', f);
  std::fclose(f);
}

/// True when this call of op is the one to fail; the fired file then
/// holds name, the file the call is about (when known).
bool Fault(Op op, std::string_view name = {}) {
  // The order of the tests matters: the counter moves only when op matches the plan. With op Write
  // and n 3, two writes pass, reads in between do not count, the third write fails, and later ones
  // pass because the counter is then beyond 3.
  if (!armed || op != plan.op || plan.n <= 0 || ++calls != plan.n)
    return false;
  fired = true;
  // The file is created even when no name is given, as for a write, flush, rename or delete, so
  // its existence alone shows that the fault was injected.
  if (!plan.firedFile.empty())
    if (std::FILE *f = OpenUtf8(plan.firedFile, "wb")) {
      if (!name.empty()) // an empty view may hold no pointer at all
        std::fwrite(name.data(), 1, name.size(), f);
      std::fclose(f);
    }
  return true;
}

/// The names of the open files, by handle, for the trace and the fired
/// file: a read or a question about a file says which.
template <typename Handle> struct OpenNames {
  std::map<Handle, std::string> names;
  // The system reuses handle values, so a new open overwrites whatever name the value had before.
  void Opened(Handle h, std::string name) { names[h] = std::move(name); }
  void Closed(Handle h) { names.erase(h); }
  // The view points into the map and is valid only until that handle is closed or given a new
  // name. An unknown handle gives an empty view.
  std::string_view Of(Handle h) const {
    const auto it = names.find(h);
    return it == names.end() ? std::string_view() : it->second;
  }
};

#ifdef _WIN32

std::string Utf8(LPCWSTR s) {
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
  // The length from the system includes the terminator, since -1 was passed as the input length:
  // "ab" gives n = 3, and the final resize leaves 2. If the conversion fails, the one placeholder
  // character is dropped and the result is empty.
  std::string out(n > 0 ? static_cast<size_t>(n) : 1, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

// A ShortWrite plan also ends up here as a full disk, for instance when its operation is not a
// write.
DWORD Error() {
  return plan.kind == Kind::IoError ? ERROR_IO_DEVICE : ERROR_DISK_FULL;
}

OpenNames<HANDLE> openNames;

HANDLE WINAPI FailingCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                                 LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags,
                                 HANDLE templateFile) {
  // Only opens that ask for write access are traced and counted. An open for reading passes
  // straight through, but its name is still recorded below so that later reads can be named.
  if (access & (GENERIC_WRITE | FILE_WRITE_DATA)) {
    Trace("open-w", Utf8(path));
    if (Fault(Op::Open, Utf8(path))) {
      // The last error is set after Trace() and Fault(), because their own file work may change
      // it.
      SetLastError(Error());
      return INVALID_HANDLE_VALUE;
    }
  }
  const HANDLE h = RealSystemCalls().CreateFileW(
      path, access, share, security, disposition, flags, templateFile);
  if (h != INVALID_HANDLE_VALUE)
    openNames.Opened(h, Utf8(path));
  return h;
}

BOOL WINAPI FailingReadFile(HANDLE h, LPVOID data, DWORD size, LPDWORD got,
                            LPOVERLAPPED overlapped) {
  Trace("read", openNames.Of(h));
  if (Fault(Op::Read, openNames.Of(h))) {
    // The count is cleared so that the caller does not take a stale value for bytes read.
    if (got)
      *got = 0;
    SetLastError(ERROR_IO_DEVICE); // a read fails as a broken disk does
    return FALSE;
  }
  return RealSystemCalls().ReadFile(h, data, size, got, overlapped);
}

BOOL WINAPI
FailingGetFileInformationByHandle(HANDLE h, LPBY_HANDLE_FILE_INFORMATION info) {
  // This call and GetFileSizeEx share Op::Stat, so both advance the same counter.
  Trace("stat", openNames.Of(h));
  if (Fault(Op::Stat, openNames.Of(h))) {
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  }
  return RealSystemCalls().GetFileInformationByHandle(h, info);
}

BOOL WINAPI FailingGetFileSizeEx(HANDLE h, PLARGE_INTEGER size) {
  Trace("stat", openNames.Of(h));
  if (Fault(Op::Stat, openNames.Of(h))) {
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  }
  return RealSystemCalls().GetFileSizeEx(h, size);
}

BOOL WINAPI FailingWriteFile(HANDLE h, LPCVOID data, DWORD size,
                             LPDWORD written, LPOVERLAPPED overlapped) {
  Trace("write");
  // Tested before Fault(), so the failure that follows a short write is not counted as a call of
  // its own.
  if (pendingShort) {
    pendingShort = false;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  if (Fault(Op::Write)) {
    // Half the data really reaches the file and the call reports success: 101 bytes become 50, and
    // the next write fails with a full disk. A single byte cannot be halved to anything useful, so
    // that write fails at once.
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
  Trace("close", openNames.Of(h));
  // The name must be used before Closed() erases it, and the error is set only after the real
  // close, which could otherwise overwrite it.
  const bool fail = Fault(Op::Close, openNames.Of(h));
  openNames.Closed(h);
  const BOOL ok = RealSystemCalls().CloseHandle(h);
  if (fail) {
    SetLastError(Error());
    return FALSE;
  }
  return ok;
}

void Install() {
  // Only the table's entries change. The replacements reach the system through RealSystemCalls(),
  // not Sys(), since going through Sys() would call themselves again.
  detail::SystemCalls &t = Sys();
  t.CreateFileW = FailingCreateFileW;
  t.ReadFile = FailingReadFile;
  t.GetFileInformationByHandle = FailingGetFileInformationByHandle;
  t.GetFileSizeEx = FailingGetFileSizeEx;
  t.WriteFile = FailingWriteFile;
  t.FlushFileBuffers = FailingFlushFileBuffers;
  t.MoveFileExW = FailingMoveFileExW;
  t.DeleteFileW = FailingDeleteFileW;
  t.CloseHandle = FailingCloseHandle;
}

#else

int Error() { return plan.kind == Kind::IoError ? EIO : ENOSPC; }

OpenNames<int> openNames;

int FailingOpen(const char *path, int flags, mode_t mode) {
  // The access mode is a field of several bits, so it is masked out and compared. O_WRONLY and
  // O_RDWR both count as opens for writing.
  if ((flags & O_ACCMODE) != O_RDONLY) {
    Trace("open-w", path);
    if (Fault(Op::Open, path)) {
      errno = Error();
      return -1;
    }
  }
  const int fd = RealSystemCalls().open(path, flags, mode);
  if (fd >= 0)
    openNames.Opened(fd, path);
  return fd;
}

ssize_t FailingRead(int fd, void *data, size_t size) {
  Trace("read", openNames.Of(fd));
  if (Fault(Op::Read, openNames.Of(fd))) {
    errno = EIO; // a read fails as a broken disk does
    return -1;
  }
  return RealSystemCalls().read(fd, data, size);
}

int FailingFstat(int fd, struct stat *st) {
  Trace("fstat", openNames.Of(fd));
  if (Fault(Op::Stat, openNames.Of(fd))) {
    errno = EIO;
    return -1;
  }
  return RealSystemCalls().fstat(fd, st);
}

int FailingFchmod(int fd, mode_t mode) {
  Trace("fchmod", openNames.Of(fd));
  if (Fault(Op::Chmod, openNames.Of(fd))) {
    // Any kind other than IoError gives EPERM, a refused change, rather than the full disk that
    // Error() would report.
    errno = plan.kind == Kind::IoError ? EIO : EPERM;
    return -1;
  }
  return RealSystemCalls().fchmod(fd, mode);
}

int FailingFchown(int fd, uid_t owner, gid_t group) {
  Trace("fchown", openNames.Of(fd));
  if (Fault(Op::Chown, openNames.Of(fd))) {
    errno = plan.kind == Kind::IoError ? EIO : EPERM;
    return -1;
  }
  return RealSystemCalls().fchown(fd, owner, group);
}

ssize_t FailingWrite(int fd, const void *data, size_t size) {
  Trace("write");
  if (pendingShort) {
    pendingShort = false;
    errno = ENOSPC;
    return -1;
  }
  if (Fault(Op::Write)) {
    // The same short write as on Windows: write() returns the smaller count, and a caller that
    // goes on with the rest meets ENOSPC on its next write.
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
  // Counted together with fsync: with n = 2, one fdatasync followed by one fsync makes the fsync
  // fail.
  if (Fault(Op::Flush)) {
    errno = Error();
    return -1;
  }
  return RealSystemCalls().fdatasync(fd);
}

int FailingFsync(int fd) {
  Trace("fsync");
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
  Trace("close", openNames.Of(fd));
  const bool fail = Fault(Op::Close, openNames.Of(fd));
  // The name goes before the descriptor is released, since the next open may get the same number.
  openNames.Closed(fd);
  const int rc = RealSystemCalls().close(fd);
  if (fail) {
    errno = Error();
    return -1;
  }
  return rc;
}

void Install() {
  detail::SystemCalls &t = Sys();
  t.open = FailingOpen;
  t.read = FailingRead;
  t.fstat = FailingFstat;
  t.fchmod = FailingFchmod;
  t.fchown = FailingFchown;
  t.write = FailingWrite;
  t.fdatasync = FailingFdatasync;
  t.fsync = FailingFsync;
  t.rename = FailingRename;
  t.unlink = FailingUnlink;
  t.close = FailingClose;
}

#endif

// Stops the process with exit code 3, so a mistyped variable is not mistaken for a run in which no
// fault occurred.
[[noreturn]] void Malformed(const char *what, const char *value) {
  std::fprintf(stderr, "fault injection: %s=%s is not understood\n", what,
               value);
  std::exit(3);
}

} // namespace

// Starts a new plan from zero: calls counted under an earlier plan, and a short write still
// pending from it, have no effect on this one.
void Arm(const Plan &p) {
  plan = p;
  calls = 0;
  fired = false;
  pendingShort = false;
  armed = true;
  Install();
}

void Disarm() {
  // Restores the whole table at once. The fired flag is left alone, so Fired() can still be asked
  // afterwards, until the next Arm().
  Sys() = RealSystemCalls();
  armed = false;
}

bool Fired() { return fired; }

void ArmFromEnvironment() {
  const char *op = std::getenv("K726_FAULT_OP");
  const char *trace = std::getenv("K726_FAULT_TRACE");
  // With neither variable set, the table stays as it is. A trace alone is enough to arm, and then
  // no operation is chosen from the environment.
  if (!op && !trace)
    return;
  Plan p;
  if (op) {
    static const struct {
      const char *name;
      Op op;
    } kOps[] = {{"open", Op::Open},     {"read", Op::Read},
                {"stat", Op::Stat},     {"chmod", Op::Chmod},
                {"chown", Op::Chown},   {"write", Op::Write},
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
    // A missing, empty, zero or negative count is refused, and so is one with trailing text such
    // as "3x". The null test comes first because end is set only when n exists.
    if (!n || *end != '\0' || p.n < 1)
      Malformed("K726_FAULT_N", n ? n : "");
    const char *kind = std::getenv("K726_FAULT_KIND");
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
