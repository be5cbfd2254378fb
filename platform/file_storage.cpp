#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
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
  std::filesystem::path temp = target;
  temp += ".tmp-XXXXXX";
  std::string pattern = temp.string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  const std::filesystem::path tempPath(pattern);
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
  // mkstemp creates the file 0600; the save keeps the usual file mode.
  ::fchmod(fd, 0644);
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
