#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace harvest {
namespace {

using platform::FileStorage;
using ReadStatus = platform::Storage::ReadStatus;

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FileStorage, AFailedWriteLeavesTheOldFileByteForByteAndNoTemporaryFile) {
  const std::string old = std::string("k1=5&point=3\xE3\x81\x82") + std::string(1, '\0') + "tail";
  const struct {
    FileStorage::WriteFault fault;
    bool ok;
  } cases[] = {
      {FileStorage::WriteFault::None, true},
      {FileStorage::WriteFault::Refuse, false},
      {FileStorage::WriteFault::AfterTempBegun, false},
  };
  for (const auto& c : cases) {
    for (bool existed : {true, false}) {
      testing::TempDir dir;
      const auto file = dir.path() / "userdata.txt";
      if (existed) std::ofstream(file, std::ios::binary) << old;
      FileStorage storage(dir.path());
      storage.setWriteFault(c.fault);
      const std::string text(5000, '7');
      EXPECT_EQ(storage.write("userdata.txt", text), c.ok);
      if (c.ok) {
        EXPECT_EQ(bytesOf(file), text);
      } else if (existed) {
        EXPECT_EQ(bytesOf(file), old);
      }
      const bool present = c.ok || existed;
      EXPECT_EQ(filesIn(dir.path()), present ? std::vector<std::string>{"userdata.txt"} : std::vector<std::string>{});
    }
  }
}

TEST(FileStorage, AnEmptyTextLeavesAnEmptyFile) {
  testing::TempDir dir;
  FileStorage storage(dir.path());
  ASSERT_TRUE(storage.write("userdata.txt", "k1=5"));
  ASSERT_TRUE(storage.write("userdata.txt", ""));
  auto r = storage.read("userdata.txt");
  EXPECT_EQ(r.status, ReadStatus::Ok);
  EXPECT_EQ(r.text, "");
}

TEST(FileStorage, ReadsTellAbsentFromUnreadable) {
  testing::TempDir dir;
  FileStorage storage(dir.path());
  EXPECT_EQ(storage.read("userdata.txt").status, ReadStatus::Absent);
  std::filesystem::create_directory(dir.path() / "adir");
  EXPECT_EQ(storage.read("adir").status, ReadStatus::Absent);
  ASSERT_TRUE(storage.write("userdata.txt", "k1=5"));
  storage.setReadFault(true);
  auto r = storage.read("userdata.txt");
  EXPECT_EQ(r.status, ReadStatus::IoError);
  EXPECT_EQ(r.text, "");
}

TEST(FileStorage, NamesOutsideTheDirectoryAreRefused) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "inner");
  FileStorage storage(dir.path() / "inner");
  for (const char* name : {"", ".", "..", "../userdata.txt", "a/b"}) {
    EXPECT_FALSE(storage.write(name, "x")) << name;
    EXPECT_FALSE(storage.exists(name)) << name;
  }
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"inner"});
}

}  // namespace
}  // namespace harvest
