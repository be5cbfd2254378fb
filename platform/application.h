#pragma once

namespace harvest::platform {

// What the game asks of the application around it.
class Application {
 public:
  virtual ~Application() = default;
  // Display updates per second: 24 in the foreground, 1 in the background.
  virtual void setDisplayRate(int perSecond) = 0;
  virtual int displayRate() const = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  // A hint only; runtimes without a collector ignore it.
  virtual void collectGarbage() {}
};

// Records what was asked; used by headless runs and tests.
class RecordingApplication final : public Application {
 public:
  void setDisplayRate(int perSecond) override { rate_ = perSecond; }
  int displayRate() const override { return rate_; }
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  void collectGarbage() override { ++gcRequests_; }
  int gcRequests() const { return gcRequests_; }

 private:
  int rate_ = 24;
  bool quit_ = false;
  int gcRequests_ = 0;
};

}  // namespace harvest::platform
