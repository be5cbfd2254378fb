#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/game_state.h"

namespace harvest {

class Game;

// The text of the save, apart from any file. A save text is "key=value"
// pairs joined by "&", names and values percent-decoded ("+" is not a
// space); the last pair of a name wins and other names are ignored.

// Sets every stored field from the text, a missing key giving 0 (reals:
// unset). A text that is empty or has a piece without "=" is rejected:
// nothing changes and the result is false.
bool applySaveText(GameState& s, std::string_view text);

// Every stored field as a save text, in the reader's key order.
std::string buildSaveText(const GameState& s);

// One value converted for a whole-number key: read as a decimal real,
// the fraction dropped, wrapped to 32 bits; no finite number gives 0.
int32_t wholeFromSaveValue(std::string_view value);
// One value converted for `hun` or `timhouti`: empty gives 0, a text that
// is not a number gives unset.
double realFromSaveValue(std::string_view value);

// The save file "userdata.txt" in the private storage directory.
class SaveFile {
 public:
  static constexpr const char* kFileName = "userdata.txt";

  explicit SaveFile(Game& game) : game_(game) {}

  // Position 1: nothing may be written until the read of position 2 ends,
  // and the state in memory is no longer newer than the file.
  void arrivedAtPositionOne();
  // Position 2: sets the file's place and starts the start-up read.
  void locateAndReadAtStartup();
  bool startupReadEnded() const { return startupReadEnded_; }

  // Whether going to the background may save now: not before the start-up
  // read has ended, and not over a save that exists but could not be read
  // while no game is loaded (the title's retry may still read it).
  bool backgroundMaySave() const;

  // Starts a read of the whole file; it is made and applied once the
  // handler that started it has ended. Nothing happens when the file does
  // not exist then.
  void readData();
  // Writes every stored field at once, stamping `timhouti`.
  void saveData();
  // Empties the file.
  void saveDatainit();

  // For the event loop: applies a read started by the handler just ended.
  bool readPending() const { return readPending_; }
  void finishPendingRead();

 private:
  void onReadComplete(std::string_view text);
  void onIOError();
  void markLoaded();
  void writeData(std::string_view txt);

  Game& game_;
  std::string userFile_;
  bool readPending_ = false;
  bool startupReadPending_ = false;
  bool startupReadEnded_ = false;
  // The last write failed: the file is older than the state in memory, so
  // a read must not roll the game back to it.
  bool lastWriteFailed_ = false;
  // The last read found a file but could not read it.
  bool lastReadFailed_ = false;
};

}  // namespace harvest
