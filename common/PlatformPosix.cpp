//===- common/PlatformPosix.cpp - Operating system access on POSIX --------===//
//
// Paths are bytes on disk, converted losslessly (NativePath.h): a UTF-16
// path with no byte form (a lone surrogate that stands for no byte, an
// embedded NUL) is refused rather than approximated, because an
// approximation could name, and delete, another file.
//
// Writes retry interrupted and short writes until every byte is written or
// the system reports an error; a close that fails counts as a failed write.
// Every file operation goes through the table of SystemCalls.h.
//
// The ANSI code page is code page 932, from the built-in table of Cp932.h.
//
//===----------------------------------------------------------------------===//
#ifndef _WIN32

#include "common/Platform.h"

#include "common/Cp932.h"
#include "common/NativePath.h"
#include "common/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k726::detail {

namespace {

// open is variadic; the table takes its three-argument form.
int OpenFile(const char *path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

const SystemCalls kRealCalls = {
    OpenFile, ::read,   ::write, ::fdatasync, ::fsync,  ::ftruncate,
    ::rename, ::unlink, ::close, ::fstat,     ::fchmod, ::fchown,
};

SystemCalls liveCalls = kRealCalls;

} // namespace

SystemCalls &Sys() { return liveCalls; }

const SystemCalls &RealSystemCalls() { return kRealCalls; }

namespace {

/// The byte form of path; false when there is none.
bool ToNativePath(const std::u16string &path, std::string &native) {
  return PathToNative(path, native);
}

std::string Reason(int error) { return std::strerror(error); }

/// Writes all of bytes to fd; false with errno set when the system refuses.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = Sys().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0) {
      errno = EIO; // no progress: do not spin
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

/// The folder part of a native path, "." when it has none.
std::string FolderOf(const std::string &native) {
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

} // namespace

bool IsExistingFile(const std::u16string &path) {
  std::string native;
  struct stat st;
  return ToNativePath(path, native) && stat(native.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

bool RemoveFile(const std::u16string &path) {
  std::string native;
  struct stat st;
  if (!ToNativePath(path, native) || lstat(native.c_str(), &st) != 0)
    return false;
  // Only files, and links to them; unlink would refuse a folder anyway.
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return false;
  return Sys().unlink(native.c_str()) == 0;
}

bool IsEscapeKeyDown() { return false; }

bool ReadFileBytes(const std::u16string &path, std::string &bytes, size_t limit,
                   bool *cut, bool *notPlain) {
  if (cut)
    *cut = false;
  if (notPlain)
    *notPlain = false;
  std::string native;
  if (!ToNativePath(path, native))
    return false;
  // Not blocking: a FIFO in the file's place would otherwise wait for a
  // writer for ever. Only a regular file is read; the type is taken from
  // the open descriptor, so the file cannot be swapped after the check.
  const int fd =
      Sys().open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0)
    return false;
  // Closed however the function is left, a failed allocation included.
  const struct Closer {
    int fd;
    ~Closer() { Sys().close(fd); }
  } closer{fd};
  struct stat st;
  if (Sys().fstat(fd, &st) != 0)
    return false;
  if (!S_ISREG(st.st_mode)) {
    if (notPlain)
      *notPlain = true;
    return false;
  }
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > limit && !cut)
    return false;
  // One byte beyond the limit shows that the file is larger (it may grow
  // while it is read).
  const size_t most = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
  size_t capacity = std::min<size_t>(64 * 1024, most);
  if (st.st_size > 0) // +1 sees the end at once
    capacity = std::min(static_cast<size_t>(st.st_size), limit) + 1;
  bytes.clear();
  bytes.resize(capacity);
  size_t used = 0;
  for (;;) {
    if (used > limit) {
      if (!cut)
        return false;
      bytes.resize(limit);
      *cut = true;
      return true;
    }
    if (used == bytes.size())
      bytes.resize(std::min(bytes.size() * 2, most));
    const ssize_t n = Sys().read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return true;
}

FileReader::~FileReader() {
  if (handle_ >= 0)
    Sys().close(static_cast<int>(handle_));
}

bool FileReader::Open(const std::u16string &path) {
  std::string native;
  if (handle_ >= 0 || !ToNativePath(path, native))
    return false;
  const int fd = Sys().open(native.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0)
    return false;
  struct stat st;
  if (Sys().fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    Sys().close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

long long FileReader::Read(char *data, size_t size) {
  if (handle_ < 0)
    return -1;
  for (;;) {
    const ssize_t n = Sys().read(static_cast<int>(handle_), data, size);
    if (n < 0 && errno == EINTR)
      continue;
    return n;
  }
}

uint64_t FileReader::Size() const {
  struct stat st;
  if (handle_ < 0 || Sys().fstat(static_cast<int>(handle_), &st) != 0 ||
      !S_ISREG(st.st_mode) || st.st_size < 0)
    return 0;
  return static_cast<uint64_t>(st.st_size);
}

CreateResult ReplaceWith(const std::u16string &temp, const std::u16string &path,
                         std::string_view bytes, bool durable,
                         std::string &reason) {
  std::string nativeTemp, native;
  if (!ToNativePath(temp, nativeTemp) || !ToNativePath(path, native)) {
    reason = "the name has no form on this system";
    return CreateResult::Failed;
  }
  const std::string folder = durable ? FolderOf(native) : std::string();

  // A file that replaces another starts private and then takes the other's
  // permissions, so its content is never more exposed than the original's.
  struct stat original;
  const bool replaces =
      stat(native.c_str(), &original) == 0 && S_ISREG(original.st_mode);
  const int fd =
      Sys().open(nativeTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 replaces ? 0600 : 0666);
  if (fd < 0) {
    const int error = errno;
    reason = Reason(error);
    if (error == EEXIST)
      return CreateResult::Exists;
    return error == ENAMETOOLONG ? CreateResult::NameTooLong
                                 : CreateResult::Failed;
  }
  bool ok = true;
  if (replaces) {
    // Owner and group only where the system lets us; the mode always.
    if (Sys().fchown(fd, original.st_uid, original.st_gid) != 0 &&
        Sys().fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) {
      // Another owner is for root to give; the file stays ours.
    }
    ok = Sys().fchmod(fd, original.st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(fd, bytes);
  ok = ok && (!durable || Sys().fdatasync(fd) == 0);
  int error = ok ? 0 : errno;
  if (Sys().close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && Sys().rename(nativeTemp.c_str(), native.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    Sys().unlink(nativeTemp.c_str());
    reason = Reason(error);
    return CreateResult::Failed;
  }
  if (durable) {
    // The new name lives in the folder: without this, a power cut can
    // bring back the old file, or none. A folder that cannot be opened for
    // reading (write and search rights only) or a file system that cannot
    // flush folders (EINVAL) gives no guarantee to ask for; any other
    // failure is one.
    const int dir =
        Sys().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
      const bool flushed = Sys().fsync(dir) == 0 || errno == EINVAL;
      error = errno;
      Sys().close(dir);
      if (!flushed) {
        reason = "the folder was not flushed: " + Reason(error);
        return CreateResult::NotDurable;
      }
    }
  }
  return CreateResult::Ok;
}

namespace {

constexpr const char *kNotPlainFile =
    "not a plain file (a link, a device, a pipe or a folder)";

/// Opens path for writing in place without following a link and without
/// waiting on a FIFO, and only when it is a regular file (created when
/// create and it is missing): the in-place fallbacks act on the file in the
/// folder, never on what a link points at. -1 with reason on failure.
int OpenPlainForWriting(const std::string &native, bool create,
                        std::string &reason) {
  const int fd = Sys().open(native.c_str(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                                (create ? O_CREAT : 0),
                            0666);
  if (fd < 0) {
    const int error = errno;
    reason = error == ELOOP || error == ENXIO ? kNotPlainFile : Reason(error);
    return -1;
  }
  struct stat st;
  if (Sys().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Sys().close(fd);
    reason = kNotPlainFile;
    return -1;
  }
  return fd;
}

} // namespace

bool OverwriteFile(const std::u16string &path, std::string_view bytes,
                   std::string &reason) {
  std::string native;
  if (!ToNativePath(path, native)) {
    reason = "the name has no form on this system";
    return false;
  }
  const int fd = OpenPlainForWriting(native, true, reason);
  if (fd < 0)
    return false;
  // Cut only now that the file is known to be a plain one.
  bool ok = Sys().ftruncate(fd, 0) == 0 && WriteAll(fd, bytes) &&
            Sys().fdatasync(fd) == 0;
  int error = ok ? 0 : errno;
  if (!ok && Sys().ftruncate(fd, 0) != 0) {
    // Nothing more to try here; the caller deletes the file.
  }
  if (Sys().close(fd) != 0 && ok) {
    ok = false;
    error = errno;
    // The data may be incomplete on disk; the reader must not take it.
    TruncateFile(path);
  }
  if (!ok)
    reason = Reason(error);
  return ok;
}

bool TruncateFile(const std::u16string &path) {
  std::string native, reason;
  if (!ToNativePath(path, native))
    return false;
  const int fd = OpenPlainForWriting(native, false, reason);
  if (fd < 0)
    return false;
  const bool cut = Sys().ftruncate(fd, 0) == 0;
  return Sys().close(fd) == 0 && cut;
}

bool RandomBytes(void *out, size_t n) {
  auto *p = static_cast<unsigned char *>(out);
  while (n > 0) {
    const ssize_t got = getrandom(p, n, 0);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

uint32_t ProcessId() { return static_cast<uint32_t>(getpid()); }

namespace {

/// The target of /proc/self/exe: the running file itself, links resolved.
std::string RunningFile() {
  // The link's target may be longer than any fixed buffer: grow until the
  // name fits.
  std::string path(4096, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0)
      return {};
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

/// path without its "." components ("/a/./b" is "/a/b"). ".." stays: past
/// a link it names another folder than the text before it.
std::string WithoutDots(const std::string &path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    const size_t slash = path.find('/', i);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string_view part(path.data() + i, end - i);
    if (part != "." && !(part.empty() && i > 0)) {
      out.append(part);
      if (end < path.size())
        out.push_back('/');
    }
    i = end + 1;
  }
  return out;
}

/// The path the program was started by (execve's name, which the kernel
/// keeps as AT_EXECFN), made absolute against the working directory it
/// was started in; empty when there is none or it no longer names the
/// running file.
std::string StartedPath() {
  const auto *name = reinterpret_cast<const char *>(getauxval(AT_EXECFN));
  if (name == nullptr || *name == '\0')
    return {};
  std::string path = name;
  if (path[0] != '/') {
    std::string cwd(4096, '\0');
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE)
        return {};
      cwd.resize(cwd.size() * 2);
    }
    cwd.resize(std::strlen(cwd.c_str()));
    path = cwd + (cwd.back() == '/' ? "" : "/") + path;
  }
  // Started through a loader or a binfmt handler, AT_EXECFN names that.
  struct stat started, running;
  if (stat(path.c_str(), &started) != 0 ||
      stat("/proc/self/exe", &running) != 0 ||
      started.st_dev != running.st_dev || started.st_ino != running.st_ino)
    return {};
  return WithoutDots(path);
}

} // namespace

std::u16string ExecutableFile() {
  // The host writes its file beside the path it starts, which may be a
  // link to the program elsewhere: that path's folder is the program's.
  std::string path = StartedPath();
  if (path.empty())
    path = RunningFile();
  return path.empty() ? std::u16string() : NativeToPath(path);
}

void AppendAnsiAsUtf16(std::string_view bytes, std::u16string &out) {
  AppendCp932AsUtf16(bytes, out);
}

void AppendUtf16AsAnsi(std::u16string_view text, std::string &out) {
  AppendUtf16AsCp932(text, out);
}

} // namespace k726::detail

#endif // _WIN32
