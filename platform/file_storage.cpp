#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>

namespace harvest::platform {

namespace {

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The temporary file of a write is the target's name, ".tmp-" and six
// letters or digits, as mkstemp would make it.
constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::string_view kTempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempSuffixLength = 6;

bool isTempNameOf(std::string_view candidate, std::string_view target) {
  if (candidate.size() != target.size() + kTempInfix.size() + kTempSuffixLength) return false;
  if (candidate.substr(0, target.size()) != target) return false;
  if (candidate.substr(target.size(), kTempInfix.size()) != kTempInfix) return false;
  return candidate.substr(target.size() + kTempInfix.size()).find_first_not_of(kTempLetters) == std::string_view::npos;
}

// Creates a fresh temporary file beside `target`, as mkstemp does, but
// with mode 0666 so that the kernel applies the user's umask.
int createTemp(const std::filesystem::path& target, std::filesystem::path& made) {
  static std::minstd_rand letters(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target.filename().string();
    name += kTempInfix;
    for (size_t i = 0; i < kTempSuffixLength; ++i) name.push_back(kTempLetters[letters() % kTempLetters.size()]);
    made = target.parent_path() / name;
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary files a write cut short (by a kill) left: regular
// files of the target's temporary form, in its own folder only. A link is
// never followed, and its target is never touched.
void removeStaleTemps(const std::filesystem::path& target) {
  std::error_code ec;
  const std::string targetName = target.filename().string();
  std::filesystem::directory_iterator it(target.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& e = *it;
    if (!isTempNameOf(e.path().filename().string(), targetName)) continue;
    std::error_code statEc;
    if (!e.is_regular_file(statEc) || e.is_symlink(statEc)) continue;
    std::error_code rmEc;
    std::filesystem::remove(e.path(), rmEc);
  }
}

void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path dir) : dir_(std::move(dir)) {}

bool FileStorage::isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::filesystem::path FileStorage::pathFor(const std::string& name) const { return dir_ / name; }

bool FileStorage::exists(const std::string& name) const {
  if (!isPlainName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(pathFor(name), ec);
}

Storage::ReadResult FileStorage::read(const std::string& name) const {
  ReadResult result;
  if (!exists(name)) return result;
  if (readFault_) {
    result.status = ReadStatus::IoError;
    return result;
  }
  std::ifstream in(pathFor(name), std::ios::binary);
  if (!in) {
    result.status = ReadStatus::IoError;
    return result;
  }
  result.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    result.text.clear();
    result.status = ReadStatus::IoError;
    return result;
  }
  result.status = ReadStatus::Ok;
  return result;
}

bool FileStorage::write(const std::string& name, std::string_view text) {
  if (!isPlainName(name) || fault_ == WriteFault::Refuse) return false;
  const std::filesystem::path target = pathFor(name);
  removeStaleTemps(target);
  // The save keeps the mode of the file it replaces; a new one is made as
  // the user's umask says.
  struct stat old {};
  const bool hadFile = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::filesystem::path tempPath;
  int fd = createTemp(target, tempPath);
  if (fd < 0) return false;
  auto fail = [&] {
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(tempPath, ec);
    return false;
  };
  if (fault_ == WriteFault::AfterTempBegun) {
    writeAll(fd, text.data(), text.size() / 2);
    return fail();
  }
  if (!writeAll(fd, text.data(), text.size())) return fail();
  if (::fsync(fd) != 0) return fail();
  if (hadFile && ::fchmod(fd, old.st_mode & 0777) != 0) return fail();
  if (::close(fd) != 0) {
    std::error_code ec;
    std::filesystem::remove(tempPath, ec);
    return false;
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    std::error_code ec;
    std::filesystem::remove(tempPath, ec);
    return false;
  }
  syncDirectory(dir_);
  return true;
}

}  // namespace harvest::platform
