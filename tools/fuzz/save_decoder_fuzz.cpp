// libFuzzer target for the save text: no input may crash the decoder or
// reach undefined behaviour, and a text is applied whole or not at all.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "shell/field_registry.h"
#include "shell/game_state.h"
#include "shell/save_file.h"

namespace {

using harvest::FieldRef;
using harvest::GameState;

// A state with every field the registry names, and those fields split
// into the stored ones and the rest, found once.
struct Probe {
  GameState state;
  std::vector<FieldRef> stored, unstored;

  Probe() {
    std::unordered_set<std::string> keys(harvest::saveKeys().begin(), harvest::saveKeys().end());
    for (const std::string& name : harvest::allFieldNames())
      (keys.count(name) ? stored : unstored).push_back(*harvest::findField(state, name));
  }
};

bool sameValue(const FieldRef& a, const FieldRef& b) {
  if (a.isReal()) return std::memcmp(a.real, b.real, sizeof(double)) == 0;  // NaN equals NaN
  return *a.whole == *b.whole;
}

// The same number: the writer gives "0" for minus zero, so a real that
// went through a save compares by value, and NaN (unset) equals NaN.
bool sameNumber(const FieldRef& a, const FieldRef& b) {
  if (a.isReal()) return (std::isnan(*a.real) && std::isnan(*b.real)) || *a.real == *b.real;
  return *a.whole == *b.whole;
}

bool same(const std::vector<FieldRef>& a, const std::vector<FieldRef>& b, bool (*equal)(const FieldRef&, const FieldRef&) = sameValue) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!equal(a[i], b[i])) return false;
  return true;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// Two starting points that share no value: the start-up values, and junk.
GameState startupState() {
  GameState s;
  harvest::applyStartupValues(s);
  return s;
}

GameState junkState() {
  Probe p;
  auto fill = [](std::vector<FieldRef>& fields, double real, int32_t whole) {
    for (FieldRef& f : fields) {
      if (f.isReal())
        *f.real = real;
      else
        *f.whole = whole;
    }
  };
  fill(p.stored, -123.25, 0x5A5A5A5A);
  fill(p.unstored, 77.5, -0x3C3C3C3C);
  return p.state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const GameState startup = startupState();
  static const GameState junk = junkState();
  static Probe a, b, before, roundTrip;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  a.state = startup;
  b.state = junk;
  const bool okA = harvest::applySaveText(a.state, text);
  const bool okB = harvest::applySaveText(b.state, text);
  check(okA == okB);

  // Nothing that is not stored ever changes.
  before.state = startup;
  check(same(a.unstored, before.unstored));
  if (!okA) {
    check(same(a.stored, before.stored));
    before.state = junk;
    check(same(b.stored, before.stored));
    return 0;
  }
  before.state = junk;
  check(same(b.unstored, before.unstored));
  // Every stored field was replaced: what was there before shows nowhere.
  check(same(a.stored, b.stored));

  // What was read writes back as plain numbers and reads back the same.
  const std::string written = harvest::buildSaveText(a.state);
  roundTrip.state = junk;
  check(harvest::applySaveText(roundTrip.state, written));
  check(same(roundTrip.stored, a.stored, sameNumber));
  return 0;
}
