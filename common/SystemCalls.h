//===- common/SystemCalls.h - The file operations in one table -*- C++ -*-===//
//
// Every call the platform layer makes on a file (open, read, the type and
// size of an open file, its permissions and owner, write, flush, rename,
// delete, truncate, close) goes through this table of function pointers
// instead of naming the system's function, so that a test can put
// its own function in one place and make, say, the third write fail as a
// full disk does. The fault then reaches the very code the shipped program
// runs, whatever its linking: a static executable takes no preloaded
// library, and Windows has none.
//
// The table starts out holding the system's own functions and nothing in
// the program changes it: only a test that links the injector of
// tests/fault does, from its own entry point, before the run begins.
//
// Not in the table: the look-ups of a name that open nothing (stat, lstat,
// GetFileAttributesW), which decide only whether a file is there, and the
// program's own path.
//
// Platform-specific and internal to k726_common: POSIX calls on Linux, the
// wide Win32 API on Windows (this header is the one place besides the
// platform files that names their types).
//
//===----------------------------------------------------------------------===//
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace k726::detail {

#ifdef _WIN32

struct SystemCalls {
  HANDLE(WINAPI *CreateFileW)
  (LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
   DWORD disposition, DWORD flags, HANDLE templateFile);
  BOOL(WINAPI *ReadFile)
  (HANDLE h, LPVOID data, DWORD size, LPDWORD got, LPOVERLAPPED overlapped);
  BOOL(WINAPI *WriteFile)
  (HANDLE h, LPCVOID data, DWORD size, LPDWORD written,
   LPOVERLAPPED overlapped);
  BOOL(WINAPI *FlushFileBuffers)(HANDLE h);
  BOOL(WINAPI *SetEndOfFile)(HANDLE h);
  BOOL(WINAPI *MoveFileExW)(LPCWSTR from, LPCWSTR to, DWORD flags);
  BOOL(WINAPI *DeleteFileW)(LPCWSTR path);
  BOOL(WINAPI *CloseHandle)(HANDLE h);
  BOOL(WINAPI *GetFileInformationByHandle)
  (HANDLE h, LPBY_HANDLE_FILE_INFORMATION info);
  BOOL(WINAPI *GetFileSizeEx)(HANDLE h, PLARGE_INTEGER size);
};

#else

struct SystemCalls {
  int (*open)(const char *path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void *data, size_t size);
  ssize_t (*write)(int fd, const void *data, size_t size);
  int (*fdatasync)(int fd); // a file's data
  int (*fsync)(int fd);     // a folder's entries
  int (*ftruncate)(int fd, off_t length);
  int (*rename)(const char *from, const char *to);
  int (*unlink)(const char *path);
  int (*close)(int fd);
  int (*fstat)(int fd, struct stat *st);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
};

#endif

/// The live table; its entries may be replaced, never left empty.
SystemCalls &Sys();

/// The system's own functions, for a replacement to call through.
const SystemCalls &RealSystemCalls();

} // namespace k726::detail
