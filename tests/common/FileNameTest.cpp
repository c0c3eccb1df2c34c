//===- tests/common/FileNameTest.cpp - Folder and extension of a path -----===//
//
// The folder and the settings-file name the program derives from its own
// path, on the paths it meets: Japanese folders, dots in folder names, no
// folder at all.
//
//===----------------------------------------------------------------------===//
#include "common/FileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
  std::u16string path, folder, dat;
};

void ExpectCases(std::initializer_list<PathCase> cases) {
  for (const PathCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "case of " << c.path.size() << " units");
    EXPECT_EQ(k726::ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(k726::ChangeFileExt(c.path, u".dat"), c.dat);
  }
}

TEST(FileName, FolderAndSettingsFileOfTheExecutable) {
  ExpectCases({
      {u"/opt/k726/k726", u"/opt/k726/", u"/opt/k726/k726.dat"},
      {u"/opt/作図.v2/k726.bin", u"/opt/作図.v2/", u"/opt/作図.v2/k726.dat"},
      {u"/opt/k.d/k726", u"/opt/k.d/", u"/opt/k.d/k726.dat"}, // dot in a folder
      {u"k726", u"", u"k726.dat"},
      {u"/x/.k726", u"/x/", u"/x/.dat"},
      {u"/x/", u"/x/", u"/x/.dat"},
      {u"", u"", u".dat"},
  });
}

#ifdef _WIN32
TEST(FileName, WindowsSeparatorsAndDrives) {
  ExpectCases({
      {u"C:\\Tools\\k726.exe", u"C:\\Tools\\", u"C:\\Tools\\k726.dat"},
      {u"C:k726.exe", u"C:", u"C:k726.dat"},
      {u"C:\\a.b/k726", u"C:\\a.b/", u"C:\\a.b/k726.dat"},
  });
}
#endif

} // namespace
