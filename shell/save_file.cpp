#include "shell/save_file.h"

#include "shell/game.h"

namespace harvest {

void SaveFile::locateAndReadAtStartup() {
  userFile_ = kFileName;
  startupReadPending_ = true;
  readData();
  if (!readPending_) {
    // No file: the attempt has ended at once.
    startupReadPending_ = false;
    startupReadEnded_ = true;
  }
}

void SaveFile::readData() {
  if (userFile_.empty() || !game_.platform.storage.exists(userFile_)) return;
  readPending_ = true;
}

void SaveFile::finishPendingRead() {
  readPending_ = false;
  // Stand-in until the reader lands: nothing is applied.
  if (startupReadPending_) {
    startupReadPending_ = false;
    startupReadEnded_ = true;
  }
}

void SaveFile::saveData() {}

void SaveFile::saveDatainit() {}

}  // namespace harvest
