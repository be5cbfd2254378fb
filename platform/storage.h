#pragma once

#include <string>
#include <string_view>

namespace harvest::platform {

// The application's private storage directory. Names are plain file names.
class Storage {
 public:
  virtual ~Storage() = default;
  enum class ReadStatus { Ok, Absent, IoError };
  struct ReadResult {
    ReadStatus status = ReadStatus::Absent;
    std::string text;
  };
  virtual bool exists(const std::string& name) const = 0;
  virtual ReadResult read(const std::string& name) const = 0;
  // Replaces the whole file or leaves the old one untouched; false on failure.
  virtual bool write(const std::string& name, std::string_view text) = 0;
};

}  // namespace harvest::platform
