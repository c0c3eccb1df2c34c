//===- tests/support/Files.h - Files and scratch folders of tests -*- C++
//-*-===//
//
// Reading and writing a whole file's bytes, and a fresh scratch folder that
// goes with everything in it: what every test that touches files needs,
// without GoogleTest, so that the fuzz targets take them too.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace k726::test {

/// The bytes of file p; nullopt when it cannot be opened.
inline std::optional<std::string> ReadBytes(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The bytes of file p, or ifAbsent when it cannot be opened.
inline std::string FileBytes(const std::filesystem::path &p,
                             std::string_view ifAbsent = "") {
  return ReadBytes(p).value_or(std::string(ifAbsent));
}

/// Creates or replaces file p with bytes.
inline void WriteBytes(const std::filesystem::path &p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A folder of its own under the system's temporary folder, named prefix
/// and a random number so that parallel runs never meet, removed with
/// everything in it when the object goes. Characters that no file name may
/// hold become '_' (a parameterised test's name has a '/').
class ScratchDir {
public:
  explicit ScratchDir(std::string prefix) {
    for (char &c : prefix)
      if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
          c == '"' || c == '<' || c == '>' || c == '|')
        c = '_';
    std::random_device random;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    std::error_code ec;
    do
      path_ = tmp / (prefix + "-" + std::to_string(random()));
    while (!std::filesystem::create_directory(path_, ec) && !ec);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  const std::filesystem::path &path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace k726::test
