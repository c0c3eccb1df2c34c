//===- common/PlatformPosix.cpp - Operating system access on POSIX --------===//
//
// Paths are bytes on disk, converted losslessly (NativePath.h): a UTF-16
// path with no byte form (a lone surrogate that stands for no byte, an
// embedded NUL) is refused rather than approximated, because an
// approximation could name, and delete, another file.
//
// Writes retry interrupted and short writes until every byte is written or
// the system reports an error; a close that fails counts as a failed write.
//
// The ANSI code page is code page 932, converted by iconv over the whole
// text at once; after an undecodable byte the conversion resumes behind it.
//
//===----------------------------------------------------------------------===//
#ifndef _WIN32

#include "common/Platform.h"

#include "common/NativePath.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <iconv.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k726::detail {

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
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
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

const char *NativeUtf16() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

constexpr const char *kAnsiCodePage = "CP932";

/// Owns an iconv descriptor; invalid when the conversion is unavailable.
class IconvHandle {
public:
  IconvHandle(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid())
      iconv_close(cd_);
  }
  IconvHandle(const IconvHandle &) = delete;
  IconvHandle &operator=(const IconvHandle &) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

private:
  iconv_t cd_;
};

bool IsLeadByte932(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

/// Bytes an undecodable sequence at p spans: a lead byte takes a non-ASCII
/// byte behind it along, an ASCII byte behind it is decoded on its own.
size_t BadSequenceLength(const char *p, size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  if (left >= 2 && IsLeadByte932(lead) &&
      static_cast<unsigned char>(p[1]) >= 0x80)
    return 2;
  return 1;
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
  return unlink(native.c_str()) == 0;
}

bool IsEscapeKeyDown() { return false; }

bool ReadFileBytes(const std::u16string &path, std::string &bytes) {
  std::string native;
  if (!ToNativePath(path, native))
    return false;
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  // Closed however the function is left, a failed allocation included.
  const struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st;
  size_t capacity = 64 * 1024;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    capacity = static_cast<size_t>(st.st_size) + 1; // +1 sees the end at once
  bytes.clear();
  bytes.resize(capacity);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size())
      bytes.resize(bytes.size() * 2);
    const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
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
      open(nativeTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
           replaces ? 0600 : 0666);
  if (fd < 0) {
    const int error = errno;
    reason = Reason(error);
    return error == EEXIST ? CreateResult::Exists : CreateResult::Failed;
  }
  bool ok = true;
  if (replaces) {
    // Owner and group only where the system lets us; the mode always.
    if (fchown(fd, original.st_uid, original.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) {
      // Another owner is for root to give; the file stays ours.
    }
    ok = fchmod(fd, original.st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(fd, bytes);
  ok = ok && (!durable || fdatasync(fd) == 0);
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(nativeTemp.c_str(), native.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(nativeTemp.c_str());
    reason = Reason(error);
    return CreateResult::Failed;
  }
  if (durable) {
    // The new name lives in the folder: without this, a power cut can
    // bring back the old file, or none.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  return CreateResult::Ok;
}

bool OverwriteFile(const std::u16string &path, std::string_view bytes,
                   std::string &reason) {
  std::string native;
  if (!ToNativePath(path, native)) {
    reason = "the name has no form on this system";
    return false;
  }
  const int fd =
      open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && fdatasync(fd) == 0;
  int error = ok ? 0 : errno;
  if (!ok && ftruncate(fd, 0) != 0) {
    // Nothing more to try here; the caller deletes the file.
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
    // The data may be incomplete on disk; the reader must not take it.
    const int again = open(native.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (again >= 0)
      close(again);
  }
  if (!ok)
    reason = Reason(error);
  return ok;
}

bool TruncateFile(const std::u16string &path) {
  std::string native;
  if (!ToNativePath(path, native))
    return false;
  const int fd = open(native.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0)
    return false;
  return close(fd) == 0;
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

void AppendAnsiAsUtf16(std::string_view bytes, std::u16string &out) {
  IconvHandle cd(NativeUtf16(), kAnsiCodePage);
  if (!cd.valid()) {
    // Without the converter only ASCII can be read with certainty.
    out.reserve(out.size() + bytes.size());
    for (char b : bytes)
      out.push_back(static_cast<unsigned char>(b) < 0x80
                        ? static_cast<char16_t>(b)
                        : u'\uFFFD');
    return;
  }

  // Every byte yields at most one code unit (code page 932 lies in the
  // basic plane, a bad byte becomes one U+FFFD), so one reservation of
  // bytes.size() units normally suffices.
  size_t used = out.size();
  out.resize(used + bytes.size() + 1);
  char *in = const_cast<char *>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char *outPtr = reinterpret_cast<char *>(out.data() + used);
    size_t outLeft = (out.size() - used) * sizeof(char16_t);
    const size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    used = out.size() - outLeft / sizeof(char16_t);
    if (rc != static_cast<size_t>(-1))
      break;
    if (errno == E2BIG) {
      out.resize(out.size() + inLeft + 16);
      continue;
    }
    // EILSEQ, EINVAL (cut off at the end) or anything else: step over the
    // offending input so that the conversion always advances.
    if (used == out.size())
      out.resize(out.size() + inLeft + 16);
    out[used++] = u'\uFFFD';
    const size_t skip = BadSequenceLength(in, inLeft);
    in += skip;
    inLeft -= skip;
  }
  out.resize(used);
}

void AppendUtf16AsAnsi(std::u16string_view text, std::string &out) {
  IconvHandle cd(kAnsiCodePage, NativeUtf16());
  if (!cd.valid()) {
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
    }
    return;
  }

  // At most two bytes per code unit; an unrepresentable character shrinks
  // to one "?".
  size_t used = out.size();
  out.resize(used + text.size() * 2 + 1);
  char *in = reinterpret_cast<char *>(const_cast<char16_t *>(text.data()));
  size_t inLeft = text.size() * sizeof(char16_t);
  while (inLeft > 0) {
    char *outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    used = out.size() - outLeft;
    if (rc != static_cast<size_t>(-1))
      break;
    if (errno == E2BIG) {
      out.resize(out.size() + inLeft + 16);
      continue;
    }
    if (used == out.size())
      out.resize(out.size() + inLeft + 16);
    out[used++] = '?';
    // One "?" per character: a surrogate pair is skipped as a whole.
    char16_t unit, next;
    std::memcpy(&unit, in, sizeof unit);
    size_t skip = sizeof(char16_t);
    if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 2 * sizeof(char16_t)) {
      std::memcpy(&next, in + sizeof unit, sizeof next);
      if (next >= 0xDC00 && next <= 0xDFFF)
        skip = 2 * sizeof(char16_t);
    }
    in += skip;
    inLeft -= skip;
  }
  out.resize(used);
}

} // namespace k726::detail

#endif // _WIN32
