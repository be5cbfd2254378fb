/*
 * Turns cast and scene text into C++ source for a table of scene lines whose columns are all
 * strings. The cast must be parsed first, because scene parsing looks speakers up in it; each
 * scene line is then cut into a Statement and fed to a SceneBuilder made for that file. The
 * builder carries background, sprite and face from line to line and resolves labels to line
 * indices when a scene ends. Problems go to a shared error list and parsing continues, so one run
 * can report many. The finished scenes are checked for repeated ids, then sorted and printed.
 */
#include "tools/scene_compiler/scene_compiler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace scene_compiler {

namespace {

// Pads a speaker's name to four characters in speakerText. parseCast refuses this character inside
// a name, so padding and name cannot be confused.
constexpr std::string_view kIdeographicSpace = "\u3000";

// Returns a view into the caller's text, which must outlive it. Only spaces and tabs are stripped;
// callers remove a carriage return themselves.
std::string_view trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> splitWords(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // After trailing blanks i and j both stand at the end, and this test keeps an empty word out.
    // Callers rely on that when they read the first character of a word.
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// A plain decimal without sign or leading zero, within [lo, hi].
std::optional<int64_t> number(std::string_view s, int64_t lo, int64_t hi) {
  // Ten digits at most keep v below 10^10, far from overflowing int64_t. A single "0" passes here
  // and is left to the range check, while "07" is refused.
  if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Covers the C0 range, DEL and the C1 range. emitTable escapes only quotes and backslashes, so
// text with such characters has to be refused before it gets there.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The cast to unsigned char is needed because isalnum is undefined for negative values, which the
// bytes of non-ASCII text may have as plain char.
bool validName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// The error text for a bad scene id in statement() spells out the same ids, so change both
// together.
bool isSceneId(int64_t id) { return (id >= 1 && id <= 212) || id == 230 || id == 500; }

// What each kind of line may carry after its keyword.
struct Allowed {
  bool pictures = false;   // bg=, show=, face=, hide
  bool textLook = false;   // colour=, icon=
  bool lineCodes = false;  // music=, code=, slotN=, fade=
  // Also admits the keys music=, code=, colour= and bg=, so "open" needs no other member set.
  bool openFlags = false;  // wait, nofade (open)
};

// Kept beside each line while a scene is built. Label is the one value tested later: push() uses
// it to keep a choice open, copyOfPrevious() to drop the label's text.
enum class Kind { Opening, Text, Label, Separator, Copy, CutIn };

// One statement of a scene file: what stands before the first ':' and the
// words after it.
struct Statement {
  int lineNo = 0;
  std::vector<std::string> head;
  // Tells "hide:" from "hide". Both leave words empty, but the first has a colon and is refused by
  // statements that take no words.
  bool hasWords = false;
  std::string words;
};

// Keeps references to the cast, the scenes and the errors, which must outlive it. Statements have
// to arrive in file order, and finish() must follow the last one, or the scene still open is never
// handed over.
class SceneBuilder {
 public:
  SceneBuilder(const Cast& cast, std::string file, std::vector<Scene>& out, std::vector<Error>& errors)
      : cast_(cast), file_(std::move(file)), out_(out), errors_(errors) {}

  void statement(const Statement& st);
  void finish();

 private:
  struct Attrs {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::string target;
    int targetLine = 0;
    // Points into the cast's speaker list, so it holds only as long as that list is not changed.
    const Speaker* speaker = nullptr;
  };

  void error(int lineNo, std::string message) { errors_.push_back({file_, lineNo, std::move(message)}); }
  bool inScene(const Statement& st);
  std::optional<Attrs> attrs(const Statement& st, size_t from, const Allowed& allowed, bool speakerAllowed);
  bool pictures(const Statement& st, const Attrs& a);
  std::optional<std::string> value(const Statement& st, const Attrs& a, const std::string& key, int64_t lo, int64_t hi);
  // The words with every {key} replaced by that speaker's name.
  std::optional<std::string> expand(const Statement& st);
  bool speakerText(const Statement& st, const Attrs& a, Line& line);
  bool copyOfPrevious(const Statement& st, Line& line);
  void push(Line line, Kind kind, int lineNo);
  // Ends the open choice; `next` is the line after it.
  void closeBlock(size_t next);
  void reference(size_t line, const std::string& label, int lineNo);

  const Cast& cast_;
  std::string file_;
  std::vector<Scene>& out_;
  std::vector<Error>& errors_;

  bool active_ = false;
  Scene scene_;
  // Parallel to scene_.lines: push() appends to both and finish() resets both.
  std::vector<Kind> kinds_;
  // The picture state for the next line, as column text; empty means none. After a statement that
  // pictures() accepts, sprite_ and face_ are either both set or both empty.
  std::string bg_, sprite_, face_;
  // Labels waiting for the next pushed line, with the file line for messages. Several may wait at
  // once and then name the same line.
  std::vector<std::pair<std::string, int>> pendingLabels_;
  std::map<std::string, std::pair<size_t, int>> labels_;  // name -> line, file line
  std::set<std::string> used_;
  struct Ref {
    size_t line;
    std::string label;
    int lineNo;
  };
  std::vector<Ref> refs_;
  std::vector<size_t> block_;        // option lines of the open choice
  std::vector<size_t> blockToNext_;  // of them, those that lead to the line after the choice
  // File line of the first option of the open choice, used when "next" turns out to lead nowhere.
  int blockLineNo_ = 0;
};

// Sorts the words from index from onwards into values, flags and possibly a speaker. A bad word is
// reported and the loop goes on, so two mistakes on a line give two errors before the nullopt.
// Values stay raw text here; value() checks their ranges.
std::optional<SceneBuilder::Attrs> SceneBuilder::attrs(const Statement& st, size_t from, const Allowed& allowed,
                                                       bool speakerAllowed) {
  static const std::set<std::string> pictureKeys = {"bg", "show", "face"};
  static const std::set<std::string> lookKeys = {"colour", "icon"};
  static const std::set<std::string> codeKeys = {"music", "code", "slot1", "slot2", "slot3", "slot4", "fade"};
  static const std::set<std::string> openKeys = {"music", "code", "colour", "bg"};
  Attrs a;
  bool ok = true;
  for (size_t i = from; i < st.head.size(); ++i) {
    const std::string& t = st.head[i];
    size_t eq = t.find('=');
    if (eq != std::string::npos) {
      std::string key = t.substr(0, eq);
      bool known = (allowed.pictures && pictureKeys.count(key)) || (allowed.textLook && lookKeys.count(key)) ||
                   (allowed.lineCodes && codeKeys.count(key)) || (allowed.openFlags && openKeys.count(key));
      if (!known) {
        error(st.lineNo, "\"" + key + "\" is not allowed here");
        ok = false;
      } else if (a.values.count(key)) {
        error(st.lineNo, "\"" + key + "\" given twice");
        ok = false;
      } else {
        a.values[key] = t.substr(eq + 1);
      }
    } else if (!t.empty() && t[0] == '@') {
      error(st.lineNo, "a target is not allowed here: " + t);
      ok = false;
    } else if ((t == "hide" && allowed.pictures) || ((t == "wait" || t == "nofade") && allowed.openFlags)) {
      // Flags form a set, so a repeated flag is accepted, whereas a repeated key is an error.
      a.flags.insert(t);
    } else if (speakerAllowed && !a.speaker && cast_.find(t)) {
      a.speaker = cast_.find(t);
      // What follows the speaker describes the words.
      Allowed look;
      look.textLook = true;
      // The nested call takes all the words after the speaker, hence the break below. It admits no
      // second speaker, so it goes one level deep. In "cut-in bg=3 KEY icon=none", bg is read by
      // the outer call and icon by this one.
      auto rest = attrs(st, i + 1, look, false);
      if (!rest) return std::nullopt;
      // Nothing is overwritten: the calls that allow a speaker do not themselves admit colour= or
      // icon=, the two keys that can come back here.
      for (auto& [k, v] : rest->values) a.values[k] = v;
      break;
    } else {
      error(st.lineNo, "unknown word \"" + t + "\"" + (speakerAllowed ? " (not a speaker of the cast)" : ""));
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  if (a.values.count("show") && a.flags.count("hide")) {
    error(st.lineNo, "show and hide on one line");
    return std::nullopt;
  }
  return a;
}

// Has three outcomes: an empty string when the key is absent, the number as text when it is in
// range, and nullopt after reporting an error. Callers therefore test the optional first and
// emptiness second. A key with nothing after the equals sign counts as a bad number, not as
// absent.
std::optional<std::string> SceneBuilder::value(const Statement& st, const Attrs& a, const std::string& key, int64_t lo,
                                               int64_t hi) {
  auto it = a.values.find(key);
  if (it == a.values.end()) return std::string();
  if (auto v = number(it->second, lo, hi)) return std::to_string(*v);
  error(st.lineNo, key + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
                       it->second + "\"");
  return std::nullopt;
}

// Applies bg=, hide, show= and face= to what the following lines show.
bool SceneBuilder::pictures(const Statement& st, const Attrs& a) {
  // All three are read before the test, so each bad number is reported and the picture state is
  // untouched if one fails.
  auto bg = value(st, a, "bg", 1, 29);
  auto show = value(st, a, "show", 1, 30);
  auto face = value(st, a, "face", 1, 8);
  if (!bg || !show || !face) return false;
  if (!bg->empty()) bg_ = *bg;
  // Hiding comes before show= and face=, whatever their order on the line. So "hide face=2" finds
  // no sprite and is refused, even if one was on screen before.
  if (a.flags.count("hide")) sprite_.clear(), face_.clear();
  if (!show->empty()) sprite_ = *show;
  if (!face->empty()) {
    if (sprite_.empty()) {
      error(st.lineNo, "a face needs a sprite on screen (show N face=F)");
      return false;
    }
    face_ = *face;
  }
  // A new sprite inherits the face already set: after "show 3 face=2", "show 5" gives sprite 5
  // with face 2. With nothing on screen, "show 5" alone ends here.
  if (!sprite_.empty() && face_.empty()) {
    error(st.lineNo, "a sprite needs a face: show " + sprite_ + " face=F");
    return false;
  }
  return true;
}

std::optional<std::string> SceneBuilder::expand(const Statement& st) {
  std::string out;
  for (size_t i = 0; i < st.words.size();) {
    size_t open = st.words.find('{', i);
    if (open == std::string::npos) {
      out += st.words.substr(i);
      break;
    }
    size_t close = st.words.find('}', open);
    // An unclosed brace gives an empty key. parseCast accepts no empty key, so the lookup fails
    // and the line is reported as "{}".
    std::string key = close == std::string::npos ? "" : st.words.substr(open + 1, close - open - 1);
    const Speaker* sp = cast_.find(key);
    if (!sp || sp->name.empty()) {
      error(st.lineNo, "{" + key + "} is no name of the cast");
      return std::nullopt;
    }
    // The name goes straight to the output and i moves past the brace, so braces are searched for
    // in the written words only, not in inserted names.
    out += st.words.substr(i, open - i) + sp->name;
    i = close + 1;
  }
  return out;
}

// Fills the text, colour and icon columns and leaves the others to the caller, which must have set
// a.speaker. On failure the line may be half filled, so callers drop it.
bool SceneBuilder::speakerText(const Statement& st, const Attrs& a, Line& line) {
  const Speaker& sp = *a.speaker;
  if (!st.hasWords || st.words.empty()) {
    error(st.lineNo, "a line of " + sp.key + " needs words after ':'");
    return false;
  }
  auto words = expand(st);
  if (!words) return false;
  std::u32string cps;
  if (!decodeUtf8(*words, cps)) {
    error(st.lineNo, "the words are not valid UTF-8");
    return false;
  }
  if (std::any_of(cps.begin(), cps.end(), isControl)) {
    error(st.lineNo, "the words hold a control character");
    return false;
  }
  // cps[0] exists: the words are not empty, and expand() replaces a key only with a name that is
  // not empty. Speakers without a name may begin with any character.
  if (!sp.name.empty() && cps[0] != U'\u300E' && cps[0] != U'\uFF08') {
    error(st.lineNo, "the words of " + sp.key + " begin with \u300E (spoken) or \uFF08 (thought)");
    return false;
  }
  std::string text;
  if (!sp.name.empty()) {
    std::u32string name;
    // The result can be ignored because parseCast keeps only names that decode. Decoding is needed
    // to count characters, since a byte count would be larger for non-ASCII names.
    decodeUtf8(sp.name, name);
    text = sp.name;
    // A name of two characters gets two spaces and one of four gets none, so the words start at
    // the fifth character either way.
    for (size_t n = name.size(); n < 4; ++n) text += kIdeographicSpace;
  }
  line[kText] = text + *words;
  auto colour = value(st, a, "colour", 1, 2);
  if (!colour) return false;
  line[kMojiiro] = colour->empty() ? sp.colour : *colour;
  line[kZerufa] = sp.icon;
  // Without icon= the cast's icon stays. "none" must be tested before value(), which would report
  // it as a bad number.
  if (auto it = a.values.find("icon"); it != a.values.end()) {
    if (it->second == "none") {
      line[kZerufa].clear();
    } else if (auto icon = value(st, a, "icon", 1, 7)) {
      line[kZerufa] = *icon;
    } else {
      return false;
    }
  }
  return true;
}

bool SceneBuilder::copyOfPrevious(const Statement& st, Line& line) {
  if (scene_.lines.empty()) {
    error(st.lineNo, "nothing before this line to repeat");
    return false;
  }
  const Line& prev = scene_.lines.back();
  // The columns not listed stay empty, so a fade, a jump target or a code of the previous line is
  // not repeated. Callers then set what they need.
  for (Column c : {kHaikei, kHuku, kHyoujou, kText, kMojiiro, kZerufa}) line[c] = prev[c];
  // A choice label is never in the message text, so there is none to repeat.
  if (kinds_.back() == Kind::Label) line[kText].clear();
  return true;
}

// Only notes the wish, because the label may stand further down. finish() fills in the index once
// the whole scene is known.
void SceneBuilder::reference(size_t line, const std::string& label, int lineNo) {
  refs_.push_back({line, label, lineNo});
}

void SceneBuilder::closeBlock(size_t next) {
  if (block_.empty()) return;
  for (size_t i : block_) scene_.lines[i][kDousa] = "3";
  scene_.lines[block_.back()][kDousa] = "2";
  for (size_t i : blockToNext_) {
    // True only when finish() closes the choice at the end of the scene. push() appends its line
    // before calling, so there the index exists.
    if (next >= scene_.lines.size())
      error(blockLineNo_, "nothing follows the choice that \"next\" leads to");
    else
      scene_.lines[i][kSentaku] = std::to_string(next);
  }
  block_.clear();
  blockToNext_.clear();
}

void SceneBuilder::push(Line line, Kind kind, int lineNo) {
  // The index the new line will have. Waiting labels are bound to it, which is why they name the
  // line after them.
  size_t at = scene_.lines.size();
  for (auto& [name, ln] : pendingLabels_) {
    if (labels_.count(name)) error(ln, "label @" + name + " is defined twice");
    labels_[name] = {at, ln};
  }
  pendingLabels_.clear();
  scene_.lines.push_back(std::move(line));
  kinds_.push_back(kind);
  // Any line that is not an option ends the open choice and is itself the line that "next" leads
  // to. It must already be appended, or closeBlock() would report that nothing follows.
  if (kind != Kind::Label) {
    closeBlock(at);
    return;
  }
  if (block_.empty()) blockLineNo_ = lineNo;
  block_.push_back(at);
}

bool SceneBuilder::inScene(const Statement& st) {
  if (active_) return true;
  error(st.lineNo, "\"" + st.head[0] + "\" before the first \"scene N\"");
  return false;
}

void SceneBuilder::statement(const Statement& st) {
  // The head is not empty, since parseScenes reports such lines itself, and splitWords gives no
  // empty words, so kw[0] is valid too.
  const std::string& kw = st.head[0];
  auto noWords = [&] {
    if (!st.hasWords) return true;
    error(st.lineNo, "\"" + kw + "\" takes no words after ':'");
    return false;
  };
  auto expectCount = [&](size_t n, const char* usage) {
    if (st.head.size() == n) return true;
    error(st.lineNo, std::string("usage: ") + usage);
    return false;
  };

  if (kw == "scene") {
    if (!noWords() || !expectCount(2, "scene N")) return;
    auto id = number(st.head[1], 1, 500);
    if (!id || !isSceneId(*id)) {
      error(st.lineNo, "no such scene id: " + st.head[1] + " (the ids are 1-212, 230 and 500)");
      return;
    }
    // Must come before scene_ is replaced, because it moves the previous scene out and clears the
    // labels and picture state that belong to it.
    finish();
    active_ = true;
    scene_ = Scene{static_cast<int32_t>(*id), file_, st.lineNo, {}};
    return;
  }
  if (!inScene(st)) return;

  bool first = scene_.lines.empty();
  if (first && kw != "open" && kw != "bg" && kw[0] != '@')
    return error(st.lineNo, "a scene begins with its opening line (\"open\")");

  if (kw == "bg") {
    if (!noWords() || !expectCount(2, "bg N")) return;
    if (auto v = number(st.head[1], 1, 29))
      bg_ = std::to_string(*v);
    else
      error(st.lineNo, "bg must be a number from 1 to 29, not \"" + st.head[1] + "\"");
    return;
  }
  if (kw == "show") {
    if (!noWords()) return;
    if (st.head.size() < 2) return error(st.lineNo, "usage: show N [face=F]");
    // Rewrites the statement into key=value form so that attrs() and pictures() apply the same
    // checks as on a text line: "show 5 face=2" becomes the words show, show=5, face=2. Index 1
    // below skips the keyword.
    Statement s = st;
    s.head = {"show", "show=" + st.head[1]};
    s.head.insert(s.head.end(), st.head.begin() + 2, st.head.end());
    Allowed al;
    al.pictures = true;
    if (auto a = attrs(s, 1, al, false)) pictures(s, *a);
    return;
  }
  if (kw == "face") {
    if (!noWords() || !expectCount(2, "face F")) return;
    Statement s = st;
    s.head = {"face", "face=" + st.head[1]};
    Allowed al;
    al.pictures = true;
    if (auto a = attrs(s, 1, al, false)) pictures(s, *a);
    return;
  }
  if (kw == "hide") {
    if (!noWords() || !expectCount(1, "hide")) return;
    sprite_.clear();
    face_.clear();
    return;
  }
  if (kw[0] == '@') {
    if (!noWords() || !expectCount(1, "@label")) return;
    if (!validName(kw.substr(1))) return error(st.lineNo, "a label is @ and letters, digits, _ or -: " + kw);
    pendingLabels_.push_back({kw.substr(1), st.lineNo});
    return;
  }
  if (kw == "---") {
    if (!noWords()) return;
    if (st.head.size() > 2) return error(st.lineNo, "usage: --- [@label]");
    Line line{};
    line[kHaikei] = bg_;
    line[kHuku] = sprite_;
    line[kHyoujou] = face_;
    // The separator is pushed before its label is queued, so the label names the line after it:
    // with the separator at index 4, the label means 5. Being no option, it also ends an open
    // choice.
    push(line, Kind::Separator, st.lineNo);
    if (st.head.size() == 2) {
      const std::string& t = st.head[1];
      if (t.size() < 2 || t[0] != '@' || !validName(t.substr(1)))
        return error(st.lineNo, "after --- only a label may stand: " + t);
      pendingLabels_.push_back({t.substr(1), st.lineNo});
    }
    return;
  }

  // Once an opening line is accepted, bg_ is only ever replaced by another valid number until the
  // scene ends, so "open" is where this can fail.
  auto needBg = [&] {
    if (!bg_.empty()) return true;
    error(st.lineNo, "no background yet: write \"bg N\" first");
    return false;
  };

  if (kw == "open") {
    if (!noWords()) return;
    if (!first) return error(st.lineNo, "only the first line of a scene is its opening line");
    Allowed al;
    al.openFlags = true;
    auto a = attrs(st, 1, al, false);
    if (!a) return;
    auto bg = value(st, *a, "bg", 1, 29);
    auto music = value(st, *a, "music", 1, 6);
    auto code = value(st, *a, "code", 1, 30);
    auto colour = value(st, *a, "colour", 1, 2);
    if (!bg || !music || !code || !colour) return;
    if (!bg->empty()) bg_ = *bg;
    if (!needBg()) return;
    if (!sprite_.empty()) return error(st.lineNo, "the opening line shows no sprite; show it on a later line");
    if (a->flags.count("wait") && music->empty()) return error(st.lineNo, "\"wait\" goes with music=T");
    Line line{};
    line[kHaikei] = bg_;
    line[kMojiiro] = *colour;
    line[kEnsyutu] = a->flags.count("nofade") ? "" : "4";
    // With wait, music 1 to 6 becomes 7 to 12, otherwise 13 to 18: music=2 gives 8 or 14. stoi
    // cannot throw here, because value() returned a number in range or an empty string.
    line[kDousa] = music->empty() ? "3" : std::to_string(std::stoi(*music) + (a->flags.count("wait") ? 6 : 12));
    line[kKoukando] = *code;
    push(line, Kind::Opening, st.lineNo);
    return;
  }
  if (first) return error(st.lineNo, "a scene begins with its opening line (\"open\")");

  if (kw == "option") {
    if (st.head.size() < 2 || (st.head[1] != "next" && st.head[1][0] != '@'))
      return error(st.lineNo, "usage: option @target: label words (or option next: ...)");
    if (!st.hasWords || st.words.empty()) return error(st.lineNo, "an option needs its label after ':'");
    // block_ holds the options before this one, so a size of 3 means this would be the fourth.
    if (block_.size() == 3) return error(st.lineNo, "a choice has at most three options");
    auto words = expand(st);
    if (!words) return;
    std::u32string cps;
    if (!decodeUtf8(*words, cps) || std::any_of(cps.begin(), cps.end(), isControl))
      return error(st.lineNo, "the label is not clean UTF-8 text");
    Allowed al;
    al.pictures = true;
    auto a = attrs(st, 2, al, false);
    if (!a || !pictures(st, *a)) return;
    Line line{};
    line[kHaikei] = bg_;
    line[kHuku] = sprite_;
    line[kHyoujou] = face_;
    line[kText] = *words;
    // The option is not in block_ yet, so the first gets 5, the second 6 and the third 7.
    line[kEnsyutu] = std::to_string(5 + block_.size());
    // Must be read before push(), while the size is still the index this option will take.
    size_t at = scene_.lines.size();
    if (st.head[1] == "next")
      blockToNext_.push_back(at);
    else
      reference(at, st.head[1].substr(1), st.lineNo);
    push(line, Kind::Label, st.lineNo);
    return;
  }
  if (kw == "jump") {
    if (st.head.size() < 2 || st.head[1].size() < 2 || st.head[1][0] != '@')
      return error(st.lineNo, "usage: jump @target [speaker: words]");
    // An empty Allowed leaves a speaker, with its colour= and icon=, as all that may follow the
    // target.
    auto a = attrs(st, 2, Allowed{}, true);
    if (!a) return;
    Line line{};
    if (!copyOfPrevious(st, line)) return;
    // New words replace the text, colour and icon copied from the previous line, while its
    // pictures stay. Without a speaker the previous text is repeated.
    if (a->speaker) {
      if (!speakerText(st, *a, line)) return;
    } else if (!noWords()) {
      return;
    }
    line[kEnsyutu] = "8";
    line[kDousa] = "3";
    reference(scene_.lines.size(), st.head[1].substr(1), st.lineNo);
    push(line, Kind::Copy, st.lineNo);
    return;
  }
  if (kw == "cut-out") {
    if (!noWords() || !expectCount(1, "cut-out")) return;
    Line line{};
    if (!copyOfPrevious(st, line)) return;
    line[kEnsyutu] = "3";
    line[kDousa] = "3";
    push(line, Kind::Copy, st.lineNo);
    return;
  }
  if (kw == "cut-in") {
    Allowed al;
    al.pictures = true;
    auto a = attrs(st, 1, al, true);
    if (!a || !pictures(st, *a) || !needBg()) return;
    // Starts from the current picture state instead of copying the previous line, so without a
    // speaker the text stays empty.
    Line line{};
    line[kHaikei] = bg_;
    line[kHuku] = sprite_;
    line[kHyoujou] = face_;
    if (a->speaker) {
      if (!speakerText(st, *a, line)) return;
    } else if (!noWords()) {
      return;
    }
    line[kEnsyutu] = "4";
    line[kDousa] = "3";
    push(line, Kind::CutIn, st.lineNo);
    return;
  }
  if (kw == "close") {
    // Maps each ending to its value in kDousa. The usage message below lists the same words, so
    // extend both together.
    static const std::map<std::string, std::string> ends = {
        {"commit", "1"}, {"jump", "4"}, {"field", "5"}, {"council", "6"}, {"reset", "19"}};
    if (!noWords()) return;
    if (st.head.size() < 2 || !ends.count(st.head[1]))
      return error(st.lineNo, "usage: close commit|jump|field|council|reset [nofade]");
    bool nofade = false;
    for (size_t i = 2; i < st.head.size(); ++i) {
      if (st.head[i] != "nofade") return error(st.lineNo, "unknown word \"" + st.head[i] + "\"");
      nofade = true;
    }
    Line line{};
    if (!copyOfPrevious(st, line)) return;
    line[kEnsyutu] = nofade ? "" : "3";
    line[kDousa] = ends.at(st.head[1]);
    push(line, Kind::Copy, st.lineNo);
    return;
  }

  // A text line: speaker, what the line carries, then the words.
  if (!cast_.find(kw))
    return error(st.lineNo, "unknown statement or speaker \"" + kw + "\" (the speakers are in the cast file)");
  // Keywords are matched above, so a cast key spelled like one, such as "show", cannot begin a
  // text line.
  Allowed al;
  al.pictures = al.textLook = al.lineCodes = true;
  Statement s = st;
  // The speaker is already known from the keyword, so it is removed and attrs() starts at index 0
  // with no speaker allowed. A second speaker is then an unknown word.
  s.head.erase(s.head.begin());
  auto a = attrs(s, 0, al, false);
  if (!a || !pictures(st, *a) || !needBg()) return;
  a->speaker = cast_.find(kw);
  Line line{};
  line[kHaikei] = bg_;
  line[kHuku] = sprite_;
  line[kHyoujou] = face_;
  if (!speakerText(st, *a, line)) return;
  auto music = value(st, *a, "music", 1, 6);
  auto code = value(st, *a, "code", 1, 30);
  if (!music || !code) return;
  line[kDousa] = music->empty() ? "" : std::to_string(std::stoi(*music) + 6);
  line[kKoukando] = *code;
  // Counts slots and fades together, because both write kEnsyutu and a second one would silently
  // overwrite the first. The check after them refuses the line before it is pushed.
  int slots = 0;
  for (int k = 1; k <= 4; ++k) {
    auto target = value(st, *a, "slot" + std::to_string(k), 1, INT32_MAX);
    if (!target) return;
    if (target->empty()) continue;
    ++slots;
    // slot1 to slot4 give 9 to 12. The target goes into the column as the number written, not as a
    // label to resolve.
    line[kEnsyutu] = std::to_string(8 + k);
    line[kSentaku] = *target;
  }
  if (auto it = a->values.find("fade"); it != a->values.end()) {
    if (it->second != "in" && it->second != "out") return error(st.lineNo, "fade is in or out");
    ++slots;
    line[kEnsyutu] = it->second == "in" ? "4" : "3";
  }
  if (slots > 1) return error(st.lineNo, "one line sets one slot or one fade, not several");
  push(line, Kind::Text, st.lineNo);
}

void SceneBuilder::finish() {
  // Makes the call harmless when no scene is open, as at the end of a file without a scene or
  // before the first one.
  if (!active_) return;
  active_ = false;
  // The choice is closed with an index one past the end, so an option "next" on the last lines is
  // reported.
  closeBlock(scene_.lines.size());
  for (auto& [name, ln] : pendingLabels_) error(ln, "label @" + name + " names no line: nothing follows it");
  pendingLabels_.clear();
  for (const Ref& r : refs_) {
    auto it = labels_.find(r.label);
    if (it == labels_.end()) {
      error(r.lineNo, "no label @" + r.label + " in scene " + std::to_string(scene_.id));
      continue;
    }
    used_.insert(r.label);
    // Indices count from 0 within the scene, so a label on its third line is written as "2".
    scene_.lines[r.line][kSentaku] = std::to_string(it->second.first);
  }
  for (auto& [name, at] : labels_)
    if (!used_.count(name)) error(at.second, "label @" + name + " is never used");
  if (scene_.lines.empty()) error(scene_.fileLine, "scene " + std::to_string(scene_.id) + " has no lines");
  // The scene is handed over even after errors, so checkTable can still see its id. The members
  // are reset below because a builder may read several scenes, and nothing should carry over.
  out_.push_back(std::move(scene_));
  scene_ = Scene{};
  kinds_.clear();
  bg_.clear(), sprite_.clear(), face_.clear();
  labels_.clear();
  used_.clear();
  refs_.clear();
}

}  // namespace

// Searches in order and gives nullptr for an unknown key. The pointer becomes invalid when the
// speaker list grows, so it should not be kept while a cast is being parsed.
const Speaker* Cast::find(std::string_view key) const {
  for (const auto& s : speakers)
    if (s.key == key) return &s;
  return nullptr;
}

// Strict decoding: the first malformed sequence ends it with false, and out then holds just the
// characters before it.
bool decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length. A stray continuation byte or one from 0xF8 up gives 0 and is
    // refused, as is a sequence cut off by the end of the text.
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) {
      auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb >> 6) != 0x2) return false;
      // Each continuation byte adds six bits. E3 80 80 starts as 3, becomes 0xC0 and ends as
      // 0x3000.
      c = (c << 6) | (cb & 0x3F);
    }
    // Indexed by length, with entry 0 unused. It refuses overlong forms: C0 80 decodes to 0, below
    // the 0x80 that two bytes require. Surrogates and values above 0x10FFFF fail as well.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += n;
  }
  return true;
}

// A bad line is reported and left out of the cast, so scene lines that use its key will give
// errors too.
Cast parseCast(std::string_view text, const std::string& file, std::vector<Error>& errors) {
  Cast cast;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string_view line = trim(raw);
    if (!line.empty() && line.back() == '\r') line = trim(line.substr(0, line.size() - 1));
    if (line.empty() || line[0] == '#') continue;
    auto f = splitWords(line);
    auto fail = [&](const std::string& m) { errors.push_back({file, lineNo, m}); };
    if (f.size() != 4) {
      fail("a cast line is: key name colour icon (\"-\" for no name or no icon)");
      continue;
    }
    Speaker s{f[0], f[1] == "-" ? "" : f[1], f[2], f[3] == "-" ? "" : f[3]};
    // Filled by decodeUtf8 in the third test below and read by the later ones, so the order of the
    // chain matters. The limit of 2 to 4 counts characters, not bytes.
    std::u32string name;
    // A lone "-" passes validName, so it needs its own test.
    if (!validName(s.key) || s.key[0] == '@' || s.key == "-") {
      fail("a speaker's key is letters, digits, _ or -: " + s.key);
    } else if (cast.find(s.key)) {
      fail("speaker " + s.key + " is listed twice");
    } else if (!decodeUtf8(s.name, name) || (!s.name.empty() && (name.size() < 2 || name.size() > 4))) {
      fail("a name has 2 to 4 characters: " + f[1]);
    } else if (std::any_of(name.begin(), name.end(), [](char32_t c) { return isControl(c) || c == U'\u3000'; })) {
      fail("a name holds no spaces or control characters: " + f[1]);
    } else if (s.colour != "1" && s.colour != "2") {
      fail("a speaker's colour is 1 or 2: " + s.colour);
    } else if (!s.icon.empty() && !number(s.icon, 1, 7)) {
      fail("a speaker's icon is 1 to 7 or -: " + s.icon);
    } else {
      cast.speakers.push_back(s);
    }
  }
  return cast;
}

void parseScenes(std::string_view text, const std::string& file, const Cast& cast, std::vector<Scene>& scenes,
                 std::vector<Error>& errors) {
  SceneBuilder builder(cast, file, scenes, errors);
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets the empty piece after a final newline, or an empty text, go through once. Each
  // path leaves the loop when end reaches the size of the text.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = trim(raw);
    // "#" starts a comment only as the first character of a line; further along it is part of the
    // words.
    if (line.empty() || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    Statement st;
    st.lineNo = lineNo;
    // The first colon divides the line, so later colons remain in the words.
    size_t colon = line.find(':');
    std::string_view head = colon == std::string_view::npos ? line : line.substr(0, colon);
    if (colon != std::string_view::npos) {
      st.hasWords = true;
      st.words = std::string(trim(line.substr(colon + 1)));
    }
    st.head = splitWords(head);
    if (st.head.empty()) {
      errors.push_back({file, lineNo, "words without a speaker"});
    } else {
      builder.statement(st);
    }
    if (end == text.size()) break;
  }
  // No keyword ends a scene, so the last one in the file is closed here. This also keeps a scene
  // from running on into the next file.
  builder.finish();
}

// emplace keeps the first scene of an id, so each later one is reported against that first place.
// The generated source depends on unique ids, for its array names and for the search in findScene.
void checkTable(const std::vector<Scene>& scenes, std::vector<Error>& errors) {
  std::map<int32_t, const Scene*> seen;
  for (const Scene& s : scenes) {
    auto [it, fresh] = seen.emplace(s.id, &s);
    if (!fresh)
      errors.push_back({s.file, s.fileLine,
                        "scene " + std::to_string(s.id) + " is also written at " + it->second->file + ":" +
                            std::to_string(it->second->fileLine)});
  }
}

std::string emitTable(std::vector<Scene> scenes) {
  // The generated findScene uses lower_bound, which needs ascending ids. The vector is taken by
  // value, so the sort does not disturb a caller's copy.
  std::sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.id < b.id; });
  auto literal = [](const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      // Quotes and backslashes would end or alter the literal. Other bytes, UTF-8 included, go out
      // unchanged.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  std::ostringstream o;
  o << "// Written by scene_compiler from the files in scenes/script; change those, not this.\n"
       "#include <algorithm>\n#include <array>\n\n#include \"scenes/scene_table.h\"\n\n"
       "namespace harvest::scenes {\n\nnamespace {\n\n";
  for (const Scene& s : scenes) {
    o << "// " << s.file << ":" << s.fileLine << "\n";
    o << "constexpr SceneLine kScene" << s.id << "[] = {\n";
    for (const Line& l : s.lines) {
      o << "    {";
      // Columns are printed in index order to initialise a SceneLine, so its members must stand in
      // the same order as the Column values.
      for (size_t c = 0; c < l.size(); ++c) o << (c ? ", " : "") << literal(l[c]);
      o << "},\n";
    }
    o << "};\n\n";
  }
  o << "constexpr std::array<SceneScriptData, " << scenes.size() << "> kScenes{{\n";
  for (const Scene& s : scenes) o << "    {" << s.id << ", kScene" << s.id << "},\n";
  o << "}};\n\n}  // namespace\n\n"
       "const SceneScriptData* findScene(int32_t id) {\n"
       "  auto it = std::lower_bound(kScenes.begin(), kScenes.end(), id,\n"
       "                             [](const SceneScriptData& s, int32_t v) { return s.id < v; });\n"
       "  return it != kScenes.end() && it->id == id ? &*it : nullptr;\n"
       "}\n\n"
       "std::span<const SceneScriptData> allScenes() { return kScenes; }\n\n"
       "}  // namespace harvest::scenes\n";
  return o.str();
}

}  // namespace scene_compiler
