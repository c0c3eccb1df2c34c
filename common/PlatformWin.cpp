//===- common/PlatformWin.cpp - Operating system access on Windows --------===//
//
// Wide Win32 calls only. wchar_t is 16 bits here, so a UTF-16 path is handed
// to the API as it is; a path with an embedded NUL is refused, because the
// API would read only the part before it and reach another file.
//
// Every file operation goes through the table of SystemCalls.h.
//
// The ANSI code page is the system's (CP_ACP). Decoding tries the whole text
// in one call and falls back to a character-by-character walk only when the
// text holds an undecodable byte, so that each bad byte or sequence becomes
// exactly one U+FFFD.
//
//===----------------------------------------------------------------------===//
#ifdef _WIN32

#include "common/Platform.h"
#include "common/SystemCalls.h"

#include <climits>
#include <cstdint>

#include <windows.h>

#include <string>

// RtlGenRandom: the system's random source, exported by advapi32 under this
// name; it needs no further DLL (bcrypt) in the executable's imports.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "UTF-16 text is passed to the wide API as it is");

namespace k726::detail {

namespace {

const SystemCalls kRealCalls = {
    ::CreateFileW,      ::ReadFile,     ::WriteFile,
    ::FlushFileBuffers, ::SetEndOfFile, ::MoveFileExW,
    ::DeleteFileW,      ::CloseHandle,  ::GetFileInformationByHandle,
    ::GetFileSizeEx,
};

SystemCalls liveCalls = kRealCalls;

} // namespace

SystemCalls &Sys() { return liveCalls; }

const SystemCalls &RealSystemCalls() { return kRealCalls; }

namespace {

const wchar_t *Wide(const std::u16string &s) {
  return reinterpret_cast<const wchar_t *>(s.c_str());
}

const wchar_t *Wide(const char16_t *s) {
  return reinterpret_cast<const wchar_t *>(s);
}

bool IsUsablePath(const std::u16string &path) {
  return !path.empty() && path.find(u'\0') == std::u16string::npos;
}

std::string Reason(DWORD error) {
  return "system error " + std::to_string(error);
}

/// Writes all of bytes to h in pieces the API can take.
bool WriteAll(HANDLE h, std::string_view bytes);

/// The longest name of one folder entry, in UTF-16 units.
constexpr size_t kMaxComponent = 255;

/// Largest piece handed to one conversion call.
constexpr size_t kChunk = 1u << 20;

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

/// Decodes one character of 1 or 2 bytes; false when it is undecodable.
bool DecodeAnsiChar(const char *p, int length, std::u16string &out) {
  wchar_t units[2];
  const int n =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, p, length, units, 2);
  if (n <= 0)
    return false;
  out.append(reinterpret_cast<const char16_t *>(units), n);
  return true;
}

void AppendAnsiSlowly(std::string_view bytes, std::u16string &out) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (IsDBCSLeadByteEx(CP_ACP, b)) {
      if (i + 1 < bytes.size() && DecodeAnsiChar(bytes.data() + i, 2, out)) {
        i += 2;
        continue;
      }
      // A bad pair swallows its non-ASCII second byte; an ASCII byte
      // behind a lead byte is read on its own.
      out.push_back(u'\uFFFD');
      const bool pair = i + 1 < bytes.size() &&
                        static_cast<unsigned char>(bytes[i + 1]) >= 0x80;
      i += pair ? 2 : 1;
      continue;
    }
    if (!DecodeAnsiChar(bytes.data() + i, 1, out))
      out.push_back(u'\uFFFD');
    ++i;
  }
}

/// Encodes a run free of surrogates; every code unit is one character.
void AppendRunAsAnsi(const char16_t *run, size_t length, std::string &out) {
  static const char kDefault[] = "?";
  while (length > 0) {
    const int n = static_cast<int>(length < kChunk ? length : kChunk);
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide(run), n, nullptr,
                            0, kDefault, nullptr);
    if (size > 0) {
      const size_t used = out.size();
      out.resize(used + static_cast<size_t>(size));
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide(run), n,
                          out.data() + used, size, kDefault, nullptr);
    } else {
      out.append(static_cast<size_t>(n), '?');
    }
    run += n;
    length -= static_cast<size_t>(n);
  }
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t left = bytes.size() - done;
    DWORD written = 0;
    if (!Sys().WriteFile(h, bytes.data() + done,
                         static_cast<DWORD>(left < kChunk ? left : kChunk),
                         &written, nullptr))
      return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT); // no progress: do not spin
      return false;
    }
    done += written;
  }
  return true;
}

} // namespace

bool IsExistingFile(const std::u16string &path) {
  if (!IsUsablePath(path))
    return false;
  const DWORD attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return true;
  // A link counts only when its target exists and is not a folder.
  HANDLE h = Sys().CreateFileW(
      Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool isFile = Sys().GetFileInformationByHandle(h, &info) &&
                      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  Sys().CloseHandle(h);
  return isFile;
}

bool RemoveFile(const std::u16string &path) {
  return IsUsablePath(path) && Sys().DeleteFileW(Wide(path)) != 0;
}

bool IsEscapeKeyDown() {
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000) !=
         0;
}

bool ReadFileBytes(const std::u16string &path, std::string &bytes, size_t limit,
                   bool *cut, bool *notPlain) {
  if (cut)
    *cut = false;
  if (notPlain)
    *notPlain = false;
  if (!IsUsablePath(path))
    return false;
  HANDLE h = Sys().CreateFileW(Wide(path), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  // Closed however the function is left: an open handle would keep the
  // file from being replaced or deleted after a failed allocation.
  const struct Closer {
    HANDLE h;
    ~Closer() { Sys().CloseHandle(h); }
  } closer{h};
  // A disk file only: a pipe or a device in its place is never waited on.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    if (notPlain)
      *notPlain = true;
    return false;
  }
  LARGE_INTEGER size;
  const size_t most = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
  size_t capacity = 64 * 1024 < most ? 64 * 1024 : most;
  if (Sys().GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    if (static_cast<uint64_t>(size.QuadPart) > limit && !cut)
      return false;
    capacity = (static_cast<uint64_t>(size.QuadPart) > limit
                    ? limit
                    : static_cast<size_t>(size.QuadPart)) +
               1; // +1 sees the end
  }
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
      bytes.resize(bytes.size() * 2 < most ? bytes.size() * 2 : most);
    const size_t want = bytes.size() - used;
    DWORD got = 0;
    if (!Sys().ReadFile(h, bytes.data() + used,
                        static_cast<DWORD>(want < kChunk ? want : kChunk), &got,
                        nullptr))
      return false;
    if (got == 0)
      break;
    used += got;
  }
  bytes.resize(used);
  return true;
}

FileReader::~FileReader() {
  if (handle_ != -1)
    Sys().CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool FileReader::Open(const std::u16string &path) {
  if (handle_ != -1 || !IsUsablePath(path))
    return false;
  HANDLE h = Sys().CreateFileW(Wide(path), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

long long FileReader::Read(char *data, size_t size) {
  if (handle_ == -1)
    return -1;
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(size < kChunk ? size : kChunk);
  if (!Sys().ReadFile(reinterpret_cast<HANDLE>(handle_), data, want, &got,
                      nullptr))
    return -1;
  return got;
}

uint64_t FileReader::Size() const {
  LARGE_INTEGER size;
  if (handle_ == -1 ||
      !Sys().GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size) ||
      size.QuadPart < 0)
    return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

CreateResult ReplaceWith(const std::u16string &temp, const std::u16string &path,
                         std::string_view bytes, bool durable,
                         std::string &reason) {
  // The new file takes the folder's inherited permissions, as the replaced
  // one normally did; there is no mode to copy.
  if (!IsUsablePath(temp) || !IsUsablePath(path)) {
    reason = "the name has no form on this system";
    return CreateResult::Failed;
  }
  HANDLE h = Sys().CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    reason = Reason(error);
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
      return CreateResult::Exists;
    // The error for a name beyond the limit of a component (255 units)
    // differs between systems (Wine: file not found), so its length says.
    const size_t slash = temp.find_last_of(u"\\/");
    const size_t name =
        temp.size() - (slash == std::u16string::npos ? 0 : slash + 1);
    return error == ERROR_FILENAME_EXCED_RANGE || name > kMaxComponent
               ? CreateResult::NameTooLong
               : CreateResult::Failed;
  }
  bool ok = WriteAll(h, bytes) && (!durable || Sys().FlushFileBuffers(h));
  DWORD error = ok ? 0 : GetLastError();
  if (!Sys().CloseHandle(h) && ok) {
    ok = false;
    error = GetLastError();
  }
  const DWORD flags =
      MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  if (ok && !Sys().MoveFileExW(Wide(temp), Wide(path), flags)) {
    ok = false;
    error = GetLastError();
  }
  if (ok)
    return CreateResult::Ok;
  Sys().DeleteFileW(Wide(temp));
  reason = Reason(error);
  return CreateResult::Failed;
}

namespace {

/// Opens path for writing in place, the link itself when it is one
/// (FILE_FLAG_OPEN_REPARSE_POINT), and keeps it only when it is a plain
/// disk file: the in-place fallbacks never write through a reparse point
/// into another folder, nor into a device or a folder.
HANDLE OpenPlainForWriting(const std::u16string &path, DWORD disposition,
                           DWORD &error) {
  HANDLE h = Sys().CreateFileW(
      Wide(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return h;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK ||
      !Sys().GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes &
       (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    Sys().CloseHandle(h);
    error = ERROR_CANT_ACCESS_FILE;
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

} // namespace

bool OverwriteFile(const std::u16string &path, std::string_view bytes,
                   std::string &reason) {
  if (!IsUsablePath(path)) {
    reason = "the name has no form on this system";
    return false;
  }
  // OPEN_ALWAYS keeps the file's attributes, which CREATE_ALWAYS resets.
  DWORD error = 0;
  HANDLE h = OpenPlainForWriting(path, OPEN_ALWAYS, error);
  if (h == INVALID_HANDLE_VALUE) {
    reason = error == ERROR_CANT_ACCESS_FILE
                 ? "not a plain file (a link, a device or a folder)"
                 : Reason(error);
    return false;
  }
  bool ok =
      Sys().SetEndOfFile(h) && WriteAll(h, bytes) && Sys().FlushFileBuffers(h);
  error = ok ? 0 : GetLastError();
  if (!ok) {
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    Sys().SetEndOfFile(h);
  }
  if (!Sys().CloseHandle(h) && ok) {
    ok = false;
    error = GetLastError();
    TruncateFile(path); // the reader must not take what may be incomplete
  }
  if (!ok)
    reason = Reason(error);
  return ok;
}

bool TruncateFile(const std::u16string &path) {
  if (!IsUsablePath(path))
    return false;
  DWORD error = 0;
  HANDLE h = OpenPlainForWriting(path, OPEN_EXISTING, error);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  const bool cut = Sys().SetEndOfFile(h) != 0;
  return Sys().CloseHandle(h) != 0 && cut;
}

bool RandomBytes(void *out, size_t n) {
  return n <= ULONG_MAX && SystemFunction036(out, static_cast<ULONG>(n));
}

uint32_t ProcessId() { return static_cast<uint32_t>(GetCurrentProcessId()); }

std::u16string ExecutableFile() {
  // The buffer grows until the name fits, so a path beyond MAX_PATH (a
  // long-path folder) is not cut off.
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0)
      return {};
    // Truncated when the result filled the whole buffer.
    if (n < buf.size() || buf.size() >= 32768 * 2)
      return std::u16string(reinterpret_cast<const char16_t *>(buf.data()), n);
    buf.resize(buf.size() * 2);
  }
}

void AppendAnsiAsUtf16(std::string_view bytes, std::u16string &out) {
  if (bytes.empty())
    return;
  if (GetACP() == CP_UTF8) {
    AppendUtf8AsUtf16(bytes, out);
    return;
  }
  if (bytes.size() <= static_cast<size_t>(INT_MAX)) {
    const int n = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS,
                                         bytes.data(), n, nullptr, 0);
    if (size > 0) {
      const size_t used = out.size();
      out.resize(used + static_cast<size_t>(size));
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), n,
                          reinterpret_cast<wchar_t *>(out.data() + used), size);
      return;
    }
  }
  out.reserve(out.size() + bytes.size());
  AppendAnsiSlowly(bytes, out);
}

void AppendUtf16AsAnsi(std::u16string_view text, std::string &out) {
  if (GetACP() == CP_UTF8) {
    AppendUtf16AsUtf8(text, out);
    return;
  }
  // No legacy code page holds a character beyond the basic plane, nor an
  // unpaired surrogate: those become "?" here, one per character, and the
  // runs between them go to the system in one call each.
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsSurrogate(text[i])) {
      ++i;
      continue;
    }
    AppendRunAsAnsi(text.data() + start, i - start, out);
    out.push_back('?');
    const bool pair = text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    i += pair ? 2 : 1;
    start = i;
  }
  AppendRunAsAnsi(text.data() + start, i - start, out);
}

} // namespace k726::detail

#endif // _WIN32
