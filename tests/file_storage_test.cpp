/*
 * Runs FileStorage against real temporary folders and checks both its answers and what is left on
 * disk. Writes are tried with and without an injected fault, over old files and none, and with
 * stale temporary files lying about. Further tests cover absent and unreadable files, names that
 * leave the folder, and file permissions. Whole folder listings are compared, so a stray file
 * fails a test as surely as a missing one.
 */
#include "platform/file_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace harvest {
namespace {

using platform::FileStorage;
using ReadStatus = platform::Storage::ReadStatus;

// Sorted because directory iteration has no fixed order. Folders are listed by name but not
// entered.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Binary mode keeps zero bytes and line ends as they are. A missing file and an empty one both
// give an empty string, so presence is checked through filesIn.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FileStorage, AFailedWriteLeavesTheOldFileByteForByteAndNoTemporaryFile) {
  // The zero byte is added as a string of its own, because a literal passed as a char pointer
  // would end there.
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
      // AfterTempBegun fails once the temporary file has been started, so that case also shows
      // that it is removed again.
      storage.setWriteFault(c.fault);
      const std::string text(5000, '7');
      EXPECT_EQ(storage.write("userdata.txt", text), c.ok);
      if (c.ok) {
        EXPECT_EQ(bytesOf(file), text);
      } else if (existed) {
        EXPECT_EQ(bytesOf(file), old);
      }
      const bool present = c.ok || existed;
      // A failed write with no file before must leave the folder empty, not hold a partial save.
      EXPECT_EQ(filesIn(dir.path()), present ? std::vector<std::string>{"userdata.txt"} : std::vector<std::string>{});
    }
  }
}

TEST(FileStorage, AnEmptyTextLeavesAnEmptyFile) {
  testing::TempDir dir;
  FileStorage storage(dir.path());
  ASSERT_TRUE(storage.write("userdata.txt", "k1=5"));
  // The second write must replace the old text, and the read must then say Ok with no text rather
  // than Absent.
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
  // A folder of that name is no file to read, so it counts as Absent, not as an error.
  EXPECT_EQ(storage.read("adir").status, ReadStatus::Absent);
  ASSERT_TRUE(storage.write("userdata.txt", "k1=5"));
  // Set after a successful write: the file exists, so the failure must be told apart from Absent.
  storage.setReadFault(true);
  auto r = storage.read("userdata.txt");
  EXPECT_EQ(r.status, ReadStatus::IoError);
  EXPECT_EQ(r.text, "");
}

TEST(FileStorage, NamesOutsideTheDirectoryAreRefused) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "inner");
  // The storage sits one level down so that a write through ../ would show up in the listing of
  // the outer folder.
  FileStorage storage(dir.path() / "inner");
  for (const char* name : {"", ".", "..", "../userdata.txt", "a/b"}) {
    EXPECT_FALSE(storage.write(name, "x")) << name;
    EXPECT_FALSE(storage.exists(name)) << name;
  }
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"inner"});
}

// Temporary files a kill left behind are removed by the next write: only
// those of the save's own name and form, only in the data folder, and
// nothing a link points at.
TEST(FileStorage, AWriteRemovesStaleTemporaryFilesOfTheSave) {
  testing::TempDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::create_directories(data / "sub");
  std::ofstream(dir.path() / "outside") << "keep";
  // The form is the save's name, .tmp- and six letters or digits.
  const char* stale[] = {"userdata.txt.tmp-abc123", "userdata.txt.tmp-ZZ09zz"};
  const char* kept[] = {
      "userdata.txt.tmp-abc12",    // too short
      "userdata.txt.tmp-abc1234",  // too long
      "userdata.txt.tmp-ab.c12",   // not a character of the form
      "other.txt.tmp-abc123",      // another file's
      "xuserdata.txt.tmp-abc123",
      "userdata.txt.bak",
  };
  for (const char* n : stale) std::ofstream(data / n) << "half";
  for (const char* n : kept) std::ofstream(data / n) << "keep";
  std::ofstream(data / "sub" / "userdata.txt.tmp-abc123") << "keep";
  std::filesystem::create_directory(data / "userdata.txt.tmp-dir123");
  // dir123 and lnk123 also have six characters, so these two match by name and are spared only for
  // not being regular files. The link's target is checked too.
  std::filesystem::create_symlink(dir.path() / "outside", data / "userdata.txt.tmp-lnk123");

  FileStorage storage(data);
  ASSERT_TRUE(storage.write("userdata.txt", "k1=5"));

  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  for (const char* n : {"sub", "userdata.txt", "userdata.txt.tmp-dir123", "userdata.txt.tmp-lnk123"})
    expected.push_back(n);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesIn(data), expected);
  EXPECT_EQ(bytesOf(dir.path() / "outside"), "keep");
  EXPECT_EQ(filesIn(data / "sub"), std::vector<std::string>{"userdata.txt.tmp-abc123"});
  EXPECT_EQ(bytesOf(data / "userdata.txt"), "k1=5");
}

mode_t modeOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  // Keeps the nine permission bits and drops the file type.
  return st.st_mode & 0777;
}

// The save keeps the mode of the file it replaces; a new one takes the
// user's umask.
TEST(FileStorage, AWriteKeepsTheOldModeOrFollowsTheUmask) {
  const struct {
    int oldMode;  // -1: no file before
    mode_t umask, expected;
  } cases[] = {
      {0600, 022, 0600}, {0640, 077, 0640}, {0644, 077, 0644},
      {-1, 022, 0644},   {-1, 077, 0600},   {-1, 002, 0664},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    const auto file = dir.path() / "userdata.txt";
    if (c.oldMode >= 0) {
      std::ofstream(file) << "old";
      // Set explicitly, because the mode the stream creates depends on the umask the tests run
      // under.
      std::filesystem::permissions(file, static_cast<std::filesystem::perms>(c.oldMode));
    }
    // The umask belongs to the whole process, so it is put back before anything is checked.
    const mode_t saved = ::umask(c.umask);
    FileStorage storage(dir.path());
    // The second write replaces the file made by the first, so a new save must keep its mode as
    // well. New files get 0666 without the umask's bits: 022 gives 0644, 077 gives 0600.
    const bool ok = storage.write("userdata.txt", "k1=5") && storage.write("userdata.txt", "k1=6");
    ::umask(saved);
    EXPECT_TRUE(ok);
    EXPECT_EQ(modeOf(file), c.expected) << std::oct << c.oldMode << " umask " << c.umask;
    EXPECT_EQ(bytesOf(file), "k1=6");
  }
}

}  // namespace
}  // namespace harvest
