//===- tests/common/TempDir.h - A fresh folder per test ---------*- C++ -*-===//
//
// Each test gets its own folder under the system's temporary folder, named
// after the test and a random number so that parallel runs never meet, and
// removed with everything in it afterwards.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

class TempDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("k726-") + info->name() + "-" +
            std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// The UTF-16 name of an entry of the folder.
  std::u16string Name(const std::u16string &name) const {
    return (dir_ / std::filesystem::path(name)).u16string();
  }

  /// Creates a file holding bytes and returns its UTF-16 name.
  std::u16string MakeFile(const std::u16string &name,
                          std::string_view bytes = "content") {
    const std::filesystem::path p = dir_ / std::filesystem::path(name);
    std::ofstream(p, std::ios::binary).write(bytes.data(), bytes.size());
    return p.u16string();
  }

  /// The number of entries in the folder.
  size_t EntryCount() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator(dir_))
      ++n;
    return n;
  }

  std::filesystem::path dir_;
};
