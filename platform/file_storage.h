#pragma once

#include <filesystem>

#include "platform/storage.h"

namespace harvest::platform {

// Files in one directory. A write goes to a temporary file beside the target,
// is flushed to disk and then renamed over it, so a failure at any step
// leaves the previous file as it was. The new file keeps the old one's mode
// (or takes the umask's), and each write first removes the temporary files
// of that name left by a write that was killed.
class FileStorage final : public Storage {
 public:
  explicit FileStorage(std::filesystem::path dir);

  bool exists(const std::string& name) const override;
  ReadResult read(const std::string& name) const override;
  bool write(const std::string& name, std::string_view text) override;

  const std::filesystem::path& directory() const { return dir_; }

  // Test hooks: make every write fail, either before anything is touched or
  // after the temporary file has been partly written.
  enum class WriteFault { None, Refuse, AfterTempBegun };
  void setWriteFault(WriteFault f) { fault_ = f; }
  WriteFault writeFault() const { return fault_; }
  // Test hook: make reads of an existing file end with an I/O error.
  void setReadFault(bool on) { readFault_ = on; }

 private:
  std::filesystem::path pathFor(const std::string& name) const;
  static bool isPlainName(const std::string& name);

  std::filesystem::path dir_;
  WriteFault fault_ = WriteFault::None;
  bool readFault_ = false;
};

}  // namespace harvest::platform
