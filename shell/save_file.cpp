#include "shell/save_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "shell/field_registry.h"
#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

constexpr double kTwoTo32 = 4294967296.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" without two hex digits stays as it is, and
// so does "+", since every value is a plain number anyway.
std::string percentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  size_t from = s.find_first_not_of(kSpace);
  if (from == std::string_view::npos) return {};
  size_t to = s.find_last_not_of(kSpace);
  return s.substr(from, to - from + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// A decimal number: an optional sign, digits with an optional fraction
// (one side may be empty, not both), an optional exponent; or an infinity.
// Anything else, surrounding white space aside, is not a number.
std::optional<double> parseNumber(std::string_view text) {
  std::string_view t = trimSpace(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (equalsNoCase(t, "inf") || equalsNoCase(t, "infinity")) return negative ? -kInfinity : kInfinity;

  size_t i = 0;
  while (i < t.size() && isDigit(t[i])) ++i;
  const std::string_view intPart = t.substr(0, i);
  std::string_view fracPart;
  if (i < t.size() && t[i] == '.') {
    const size_t fracFrom = ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
    fracPart = t.substr(fracFrom, i - fracFrom);
  }
  if (intPart.empty() && fracPart.empty()) return std::nullopt;
  int64_t exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    if (i == t.size() || !isDigit(t[i])) return std::nullopt;
    for (; i < t.size() && isDigit(t[i]); ++i)
      exponent = std::min<int64_t>(exponent * 10 + (t[i] - '0'), 1'000'000'000);
    if (expNegative) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;

  // from_chars takes no "+" of its own and the sign is already off.
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a real: the decimal magnitude decides.
    size_t lead = intPart.find_first_not_of('0');
    int64_t magnitude = lead != std::string_view::npos
                            ? exponent + static_cast<int64_t>(intPart.size() - lead)
                            : exponent - static_cast<int64_t>(fracPart.find_first_not_of('0'));
    value = magnitude > 0 ? kInfinity : 0.0;
  } else if (ec != std::errc() || end != t.data() + t.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

int32_t wholeFromSaveValue(std::string_view value) {
  std::optional<double> v = parseNumber(value);
  if (!v || !std::isfinite(*v)) return 0;
  // Modulo 2^32 on the whole part; fmod is exact, so nothing is rounded.
  double m = std::fmod(std::trunc(*v), kTwoTo32);
  if (m < 0) m += kTwoTo32;
  return wrap32(saturatingInt64(m));
}

double realFromSaveValue(std::string_view value) {
  if (value.empty()) return 0.0;
  std::optional<double> v = parseNumber(value);
  return v ? *v : kUnset;
}

bool applySaveText(GameState& s, std::string_view text) {
  if (text.empty()) return false;
  std::unordered_map<std::string, std::string> pairs;
  size_t from = 0;
  for (;;) {
    size_t amp = text.find('&', from);
    std::string_view piece = text.substr(from, amp == std::string_view::npos ? std::string_view::npos : amp - from);
    size_t eq = piece.find('=');
    if (eq == std::string_view::npos) return false;
    pairs.insert_or_assign(percentDecode(piece.substr(0, eq)), percentDecode(piece.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    from = amp + 1;
  }
  // Accepted: from here every stored field is replaced.
  for (const std::string& key : saveKeys()) {
    FieldRef f = *findField(s, key);
    auto it = pairs.find(key);
    if (f.isReal())
      *f.real = it == pairs.end() ? kUnset : realFromSaveValue(it->second);
    else
      *f.whole = it == pairs.end() ? 0 : wholeFromSaveValue(it->second);
  }
  return true;
}

std::string buildSaveText(const GameState& state) {
  // findField hands out pointers for writing too; here they are only read.
  GameState& s = const_cast<GameState&>(state);
  std::string out;
  out.reserve(4096);
  for (const std::string& key : saveKeys()) {
    FieldRef f = *findField(s, key);
    if (!out.empty()) out.push_back('&');
    out += key;
    out.push_back('=');
    // An unset real is written "nan", which reads back unset; never empty.
    out += f.isReal() ? formatReal(*f.real) : std::to_string(*f.whole);
  }
  return out;
}

void SaveFile::arrivedAtPositionOne() {
  startupReadEnded_ = false;
  // Position 1 sets the start-up values: what failed to reach the file
  // was given up, and the file is again the newest game.
  lastWriteFailed_ = false;
}

void SaveFile::locateAndReadAtStartup() {
  userFile_ = kFileName;
  startupReadPending_ = true;
  readData();
}

bool SaveFile::backgroundMaySave() const {
  if (!startupReadEnded_) return false;
  return !(lastReadFailed_ && game_.state.yomikomikannryou == 0);
}

// Whether the file exists is asked when the read is made, after the
// handler, so a save later in the same handler is what the read finds.
void SaveFile::readData() {
  if (!userFile_.empty()) readPending_ = true;
}

void SaveFile::finishPendingRead() {
  readPending_ = false;
  if (lastWriteFailed_) {
    // The file is older than the state in memory: the read stands in for
    // reading back the write that failed, and keeps the memory.
    markLoaded();
    lastReadFailed_ = false;
  } else {
    platform::Storage::ReadResult r = game_.platform.storage.read(userFile_);
    switch (r.status) {
      case platform::Storage::ReadStatus::Ok:
        onReadComplete(r.text);
        break;
      case platform::Storage::ReadStatus::IoError:
        onIOError();
        break;
      case platform::Storage::ReadStatus::Absent:
        // No file: nothing at all happens.
        lastReadFailed_ = false;
        break;
    }
  }
  if (startupReadPending_) {
    startupReadPending_ = false;
    startupReadEnded_ = true;
  }
}

void SaveFile::onReadComplete(std::string_view text) {
  lastReadFailed_ = false;
  if (applySaveText(game_.state, text)) markLoaded();
}

void SaveFile::onIOError() { lastReadFailed_ = true; }

void SaveFile::markLoaded() {
  game_.state.haneiflg = 1;
  game_.state.yomikomikannryou = 1;
}

void SaveFile::saveData() {
  game_.state.timhouti = game_.now();
  writeData(buildSaveText(game_.state));
}

void SaveFile::saveDatainit() { writeData(""); }

void SaveFile::writeData(std::string_view txt) {
  // The storage replaces the file whole or leaves the old one as it was.
  lastWriteFailed_ = !game_.platform.storage.write(userFile_, txt);
}

}  // namespace harvest
