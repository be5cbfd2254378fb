#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "driver/session.h"

namespace harvest::driver {

// Runs the command language of `harvest-script` on a session, one command
// a line. Output goes to `out`; a rejected command writes "error: ..." to
// `err` and ends the run with status 2, before it has changed anything.
class ScriptRunner {
 public:
  // Writes the frame shown to a PNG; only the desktop's script mode has one.
  using Screenshot = std::function<bool(const std::string& path, std::string& error)>;

  ScriptRunner(Session& session, std::ostream& out, std::ostream& err) : s_(session), out_(out), err_(err) {}
  void setScreenshot(Screenshot shot) { screenshot_ = std::move(shot); }

  // Returns the exit status: 0, or 2 after a rejected command.
  int run(std::istream& in);
  // Runs one line; false when it was rejected (the message is written).
  bool runLine(const std::string& line, int lineNo);
  bool finished() const { return finished_; }

 private:
  Session& s_;
  std::ostream& out_;
  std::ostream& err_;
  Screenshot screenshot_;
  bool finished_ = false;
};

}  // namespace harvest::driver
