//===- tests/support/TempDir.h - A fresh folder per test --------*- C++ -*-===//
//
// Each test gets its own folder under the system's temporary folder, named
// after its suite and its name (a ScratchDir), and removed with everything
// in it afterwards.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class TempDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::make_unique<k726::test::ScratchDir>(
        std::string("k726-") + info->test_suite_name() + "-" + info->name());
    dir_ = scratch_->path();
  }
  void TearDown() override { scratch_.reset(); }

  /// The UTF-16 name of an entry of the folder.
  std::u16string Name(const std::u16string &name) const {
    return (dir_ / std::filesystem::path(name)).u16string();
  }

  /// Creates a file holding bytes and returns its UTF-16 name.
  std::u16string MakeFile(const std::u16string &name,
                          std::string_view bytes = "content") {
    const std::filesystem::path p = dir_ / std::filesystem::path(name);
    k726::test::WriteBytes(p, bytes);
    return p.u16string();
  }

  /// Creates or replaces the folder's file name with bytes.
  void Write(const std::filesystem::path &name, std::string_view bytes) {
    k726::test::WriteBytes(dir_ / name, bytes);
  }
  /// The bytes of the folder's file name, "<absent>" when there is none.
  std::string Read(const std::filesystem::path &name) const {
    return k726::test::FileBytes(dir_ / name, "<absent>");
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

private:
  std::unique_ptr<k726::test::ScratchDir> scratch_;
};
