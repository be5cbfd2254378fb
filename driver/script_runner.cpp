/*
 * Splits a script line into words, picks the command by the first word and applies it to the
 * session and its game. run() feeds lines to runLine() until quit, the end of input or a
 * rejection. The helpers and the command branches throw Rejected, which runLine() turns into one
 * error message and a false result. Commands that hand the game an input event or a scene drain
 * the session's queue afterwards, except for move. What carries over from line to line is held by
 * the session and finished_.
 */
#include "driver/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "scenes/scene_table.h"
#include "scenes/serihu.h"
#include "shell/field_registry.h"
#include "shell/save_file.h"
#include "shell/sound_bank.h"

namespace harvest::driver {

namespace {

// Thrown by value from the helpers and branches and caught at the end of runLine(); `why` becomes
// the text after the line number.
struct Rejected {
  std::string why;
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

int64_t wholeArg(const std::string& s, const char* what) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end test refuses trailing text: "12x" parses as 12 but stops at the x. A number too large
  // for 64 bits sets ec.
  if (ec != std::errc() || p != s.data() + s.size()) throw Rejected{std::string("bad ") + what + ": " + s};
  return v;
}

double realArg(const std::string& s, const char* what) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also accepts "inf" and "nan", so callers must check the range themselves.
  if (ec != std::errc() || p != s.data() + s.size()) throw Rejected{std::string("bad ") + what + ": " + s};
  return v;
}

// Points far off the 480 x 800 screen are refused, as are NaN and infinities.
constexpr double kFarthestPoint = 10000;

void expectArgs(const std::vector<std::string>& w, size_t lo, size_t hi) {
  // The command word isn't counted: "frames 60" gives n = 1. `w` must hold at least that word, or
  // the subtraction wraps round.
  size_t n = w.size() - 1;
  if (n < lo || n > hi) throw Rejected{w[0] + ": wrong number of arguments"};
}

// Looks through the whole layout rather than the current screen, so tap rejects a misspelled name
// but still passes on a button of another screen.
bool anyScreenHas(const platform::Layout& layout, const std::string& name) {
  for (const platform::ScreenSpec& screen : layout.screens())
    for (const platform::ElementSpec& e : screen.elements)
      if (e.name == name) return true;
  return false;
}

std::string hexColor(uint32_t c) {
  char buf[16];
  // Only the low 24 bits are printed: 0xFF00FF00 gives 0x00FF00.
  std::snprintf(buf, sizeof buf, "0x%06X", c & 0xFFFFFFu);
  return buf;
}

std::string quotedText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Quotes and backslashes are escaped so that the closing quote stays unambiguous; a line break
    // in the text is printed as it is.
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

int ScriptRunner::run(std::istream& in) {
  std::string line;
  int lineNo = 0;
  while (!finished_ && std::getline(in, line)) {
    // Blank lines and comments count too, so the number in an error matches the script as an
    // editor shows it.
    ++lineNo;
    if (!runLine(line, lineNo)) return 2;
  }
  return 0;
}

bool ScriptRunner::runLine(const std::string& rawLine, int lineNo) {
  std::string line = rawLine;
  // getline strips only the newline, so a script with CRLF line ends would otherwise keep a '\r'
  // on its last word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return true;
  std::vector<std::string> w = words(line);
  const std::string& cmd = w[0];
  Game& g = s_.game();
  try {
    auto needStarted = [&] {
      if (!s_.started()) throw Rejected{cmd + ": the game has not started"};
    };
    // Every move of the wall clock is checked before anything changes.
    auto needTimeFor = [&](int64_t ms) {
      if (!s_.canMoveWallClock(ms)) throw Rejected{cmd + ": the clock would run out of 64-bit time"};
    };
    // One word from `from` on is a picture, aimed at its centre: left 100 and width 40 give x =
    // 120. Two words are coordinates. Any other count is rejected, so callers need no
    // expectArgs().
    auto pointAt = [&](size_t from) -> std::pair<double, double> {
      if (w.size() == from + 1) {
        platform::Picture* p = g.picture(w[from]);
        if (!p) throw Rejected{"no picture " + w[from] + " on this screen"};
        platform::Rect r = g.stage.bounds(*p);
        return {r.left + r.width / 2, r.top + r.height / 2};
      }
      if (w.size() == from + 2) {
        const double x = realArg(w[from], "x"), y = realArg(w[from + 1], "y");
        // Written as a negated "inside" test because comparisons with NaN are false; testing for
        // "outside" would let NaN through.
        if (!(std::fabs(x) <= kFarthestPoint && std::fabs(y) <= kFarthestPoint))
          throw Rejected{cmd + ": coordinates lie in [-10000, 10000]: " + w[from] + " " + w[from + 1]};
        return {x, y};
      }
      throw Rejected{cmd + ": expected NAME or X Y"};
    };

    if (cmd == "clock") {
      expectArgs(w, 1, 1);
      const int64_t ms = wholeArg(w[1], "time");
      if (!s_.canSetWallClock(ms)) throw Rejected{"clock: this time is out of 64-bit time now: " + w[1]};
      s_.setWallClock(ms);
    } else if (cmd == "rand") {
      // The upper limit can't be reached, as w.size() also counts the command; this only demands
      // at least one value.
      expectArgs(w, 1, w.size());
      std::vector<double> values;
      for (size_t i = 1; i < w.size(); ++i) {
        double r = realArg(w[i], "random value");
        if (!(r >= 0.0 && r < 1.0)) throw Rejected{"random values lie in [0, 1): " + w[i]};
        values.push_back(r);
      }
      // Queued only after the whole list has passed, so a bad value at the end leaves the random
      // source untouched.
      for (double r : values) s_.random().queue(r);
    } else if (cmd == "write-save") {
      // The text is cut from the line, not from the words, so its inner spacing survives. Just one
      // separator is dropped: two spaces before the text leave one in the file. Without text the
      // file becomes empty.
      size_t at = line.find("write-save") + std::string("write-save").size();
      std::string text = at < line.size() ? line.substr(at + 1) : std::string();
      // Writes to the directory directly instead of through storage(), so a fault set by
      // fail-writes doesn't apply here.
      std::ofstream f(s_.dataDir() / SaveFile::kFileName, std::ios::binary | std::ios::trunc);
      f << text;
      if (!f) throw Rejected{"cannot write the save file"};
    } else if (cmd == "delete-save") {
      expectArgs(w, 0, 0);
      std::error_code ec;
      // The error_code overload doesn't throw filesystem_error, which the handler for Rejected
      // would not catch; deleting a file that is absent is accepted.
      std::filesystem::remove(s_.dataDir() / SaveFile::kFileName, ec);
    } else if (cmd == "fail-writes") {
      expectArgs(w, 1, 1);
      if (w[1] == "on")
        s_.storage().setWriteFault(platform::FileStorage::WriteFault::Refuse);
      else if (w[1] == "off")
        s_.storage().setWriteFault(platform::FileStorage::WriteFault::None);
      else
        throw Rejected{"fail-writes takes on or off"};
    } else if (cmd == "fail-reads") {
      expectArgs(w, 1, 1);
      // Checked first because the call below would take any word other than "on" as off.
      if (w[1] != "on" && w[1] != "off") throw Rejected{"fail-reads takes on or off"};
      s_.storage().setReadFault(w[1] == "on");
    } else if (cmd == "start") {
      expectArgs(w, 0, 0);
      if (s_.started()) throw Rejected{"start: already started"};
      s_.start();
    } else if (cmd == "frames") {
      expectArgs(w, 1, 1);
      int64_t n = wholeArg(w[1], "count");
      // The limit also keeps the cast to int and the product n * 1000 in range: at most
      // 10,000,000,000 ms.
      if (n < 0 || n > 10'000'000) throw Rejected{"frames: count out of range"};
      needStarted();
      // No display update moves time on by more than a second.
      needTimeFor(n * 1000);
      s_.runUpdates(static_cast<int>(n));
    } else if (cmd == "wait" || cmd == "skip") {
      expectArgs(w, 1, 1);
      int64_t ms = wholeArg(w[1], "milliseconds");
      // The limit is 100 years of 365 days, 3,153,600,000,000 ms; the LL suffix keeps the product
      // in 64 bits.
      if (ms < 0 || ms > 100LL * 365 * 24 * 3600 * 1000) throw Rejected{cmd + ": milliseconds out of range"};
      if (cmd == "wait") {
        needStarted();
        // wait runs each display update in its span, so its cost grows with the time. skip only
        // shifts the wall clock, which is also why it works before the start.
        if (ms > 7LL * 24 * 3600 * 1000) throw Rejected{"wait: at most a week; use skip for longer"};
        needTimeFor(ms);
        s_.wait(ms);
      } else {
        needTimeFor(ms);
        s_.skip(ms);
      }
    } else if (cmd == "tap") {
      expectArgs(w, 1, 1);
      needStarted();
      if (!anyScreenHas(g.platform.layout, w[1])) throw Rejected{"tap: no button " + w[1] + " on any screen"};
      g.tapButton(w[1]);
      s_.drain();
    } else if (cmd == "press") {
      needStarted();
      auto [x, y] = pointAt(1);
      g.pointerDown(x, y);
      s_.drain();
    } else if (cmd == "move") {
      needStarted();
      auto [x, y] = pointAt(1);
      g.pointerMove(x, y);
    } else if (cmd == "release") {
      expectArgs(w, 0, 0);
      needStarted();
      // A release takes no point of its own: it happens where the game last had the pointer.
      g.pointerUp(g.pointerX(), g.pointerY());
      s_.drain();
    } else if (cmd == "background") {
      expectArgs(w, 0, 0);
      needStarted();
      g.goBackground();
      s_.drain();
    } else if (cmd == "foreground") {
      expectArgs(w, 0, 0);
      needStarted();
      g.goForeground();
      s_.drain();
    } else if (cmd == "scene" || cmd == "serihu") {
      expectArgs(w, 1, 1);
      int64_t id = wholeArg(w[1], "scene id");
      // Must come before the cast below, or 4294967297 would wrap round to scene 1.
      if (id < INT32_MIN || id > INT32_MAX) throw Rejected{cmd + ": id out of range"};
      needStarted();
      // Goes through dispatch, the same way in which the session delivers timer ticks to the game.
      g.dispatch([&] { serihu(g, static_cast<int32_t>(id)); });
      s_.drain();
    } else if (cmd == "quit") {
      expectArgs(w, 0, 0);
      finished_ = true;
    } else if (cmd == "print") {
      expectArgs(w, 1, 1000);
      // Collected first and written at the end, so an unknown name late in the list leaves no
      // partial output.
      std::ostringstream text;
      for (size_t i = 1; i < w.size(); ++i) {
        const std::string& name = w[i];
        if (name == "position") {
          text << name << '=' << g.sequence.position() << '\n';
        } else if (name == "label") {
          text << name << '=' << labelOfPosition(g.sequence.position()) << '\n';
        } else if (name == "rate") {
          text << name << '=' << s_.application().displayRate() << '\n';
        } else if (auto f = findField(g.state, name)) {
          // A field points to either a real or a whole number; isReal() tells which of the two
          // pointers may be followed.
          text << name << '=' << (f->isReal() ? formatReal(*f->real) : std::to_string(*f->whole)) << '\n';
        } else {
          throw Rejected{"unknown name " + name};
        }
      }
      out_ << text.str();
    } else if (cmd == "picture") {
      expectArgs(w, 1, 1);
      platform::Picture* p = g.picture(w[1]);
      if (!p) throw Rejected{"no picture " + w[1] + " on this screen"};
      // These are the picture's own stored values; place reports the bounds that the stage works
      // out from them.
      out_ << p->name() << " state=" << p->state << " x=" << formatReal(p->x) << " visible=" << (p->visible ? 1 : 0)
           << " width=" << formatReal(p->width);
      if (p->kind() == platform::ElementKind::Text)
        out_ << " text=" << quotedText(p->text) << " color=" << hexColor(p->color);
      out_ << '\n';
    } else if (cmd == "place") {
      // Where the stage puts it, poses included: what a tap hits and the screen shows.
      expectArgs(w, 1, 1);
      platform::Picture* p = g.picture(w[1]);
      if (!p) throw Rejected{"no picture " + w[1] + " on this screen"};
      const platform::Rect r = g.stage.bounds(*p);
      out_ << p->name() << " left=" << formatReal(r.left) << " top=" << formatReal(r.top)
           << " width=" << formatReal(r.width) << " height=" << formatReal(r.height)
           << " shown=" << (g.stage.shown(*p) ? 1 : 0) << '\n';
    } else if (cmd == "sounds") {
      expectArgs(w, 0, 0);
      for (const auto& e : s_.audio().takeEvents()) {
        using K = platform::RecordingAudio::Event::Kind;
        if (e.kind == K::Play) out_ << "play " << e.file << '\n';
        if (e.kind == K::Music) out_ << "music " << musicTrackOfFile(e.file) << '\n';
        if (e.kind == K::Stop) out_ << "music-stop\n";
      }
    } else if (cmd == "show-save") {
      expectArgs(w, 0, 0);
      std::ifstream f(s_.dataDir() / SaveFile::kFileName, std::ios::binary);
      // A missing file prints a marker, while an empty one prints a blank line, so a script can
      // tell them apart.
      if (!f) {
        out_ << "<absent>\n";
      } else {
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        out_ << text << '\n';
      }
    } else if (cmd == "dump") {
      expectArgs(w, 0, 0);
      for (const std::string& key : saveKeys()) {
        // The result is used without a test, so each key from saveKeys() must be known to
        // findField(): a new save key needs its registered field too.
        auto f = findField(g.state, key);
        out_ << key << '=' << (f->isReal() ? formatReal(*f->real) : std::to_string(*f->whole)) << '\n';
      }
    } else if (cmd == "scene-columns") {
      expectArgs(w, 1, 1);
      int64_t id = wholeArg(w[1], "scene id");
      // An id beyond 32 bits skips the lookup and is rejected with the same message as a scene
      // that isn't in the table.
      const scenes::SceneScriptData* scene =
          id >= INT32_MIN && id <= INT32_MAX ? scenes::findScene(static_cast<int32_t>(id)) : nullptr;
      if (!scene) throw Rejected{"scene-columns: no scene " + w[1] + " in the scene table"};
      std::ostringstream text;
      for (const scenes::SceneLine& l : scene->lines) {
        text << l.evhaikei << '\t' << l.evhuku << '\t' << l.evhyoujou << '\t' << l.evtext << '\t' << l.evmojiiro << '\t'
             << l.evzerufa << '\t' << l.evensyutu << '\t' << l.evsentaku << '\t' << l.evdousa << '\t' << l.evkoukando
             << '\n';
      }
      out_ << text.str();
    } else if (cmd == "screenshot") {
      expectArgs(w, 1, 1);
      // An unset std::function tests false; setScreenshot() has to be called before this command
      // can work.
      if (!screenshot_) throw Rejected{"screenshot: only the desktop game (harvest --script) takes screenshots"};
      std::string why;
      if (!screenshot_(w[1], why)) throw Rejected{"screenshot: " + why};
    } else {
      throw Rejected{"unknown command " + cmd};
    }
  } catch (const Rejected& r) {
    err_ << "error: line " << lineNo << ": " << r.why << '\n';
    return false;
  }
  out_.flush();
  // A quit asked for by the game ends the run like the quit command, with status 0.
  if (s_.application().quitRequested()) finished_ = true;
  return true;
}

}  // namespace harvest::driver
