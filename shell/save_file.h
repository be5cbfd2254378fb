#pragma once

#include <string>

namespace harvest {

class Game;

// The save file "userdata.txt" in the private storage directory.
class SaveFile {
 public:
  static constexpr const char* kFileName = "userdata.txt";

  explicit SaveFile(Game& game) : game_(game) {}

  // Position 1: nothing may be written until the read of position 2 ends.
  void arrivedAtPositionOne() { startupReadEnded_ = false; }
  // Position 2: sets the file's place and starts the start-up read.
  void locateAndReadAtStartup();
  bool startupReadEnded() const { return startupReadEnded_; }

  // Starts a read of the whole file; it is applied once the handler that
  // started it has ended. Nothing happens when the file does not exist.
  void readData();
  // Writes every stored field at once, stamping `timhouti`.
  void saveData();
  // Empties the file.
  void saveDatainit();

  // For the event loop: applies a read started by the handler just ended.
  bool readPending() const { return readPending_; }
  void finishPendingRead();

 private:
  Game& game_;
  std::string userFile_;
  bool readPending_ = false;
  bool startupReadPending_ = false;
  bool startupReadEnded_ = false;
};

}  // namespace harvest
