#pragma once

#include "platform/stage.h"

namespace harvest::platform {

// Shows the stage after each display update.
class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const Stage& stage) = 0;
};

// Shows nothing; headless runs read the stage directly.
class NullDisplay final : public Display {
 public:
  void present(const Stage&) override {}
};

}  // namespace harvest::platform
