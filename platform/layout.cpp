/*
 * Turns layout text into screens with their elements, giving up at the first mistake with a
 * message that names source and line. Each line is cut into tokens, and its first word decides
 * whether it opens a screen, poses an element or declares one. Elements and poses belong to the
 * screen opened last, and a parent must be declared before its children. Poses wait in a list
 * until their screen is complete, so they may stand before the element they move. Once parsed, a
 * screen is looked up by position.
 */
#include "platform/layout.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace harvest::platform {

namespace {

struct Token {
  std::string key;    // empty for a bare word
  std::string value;
};

// Splits a line into words and key=value pairs; values may be "quoted".
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A '#' starts a comment only where a word would begin; inside a word, as in a#b, it is an
    // ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    std::string word;
    bool sawEquals = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      char c = line[i];
      // Only the first '=' splits, so text=a=b gives the key "text" and the value "a=b".
      if (c == '=' && !sawEquals) {
        sawEquals = true;
        t.key = word;
        word.clear();
        ++i;
        continue;
      }
      // Quotes may open anywhere in a word and are dropped: text="a b"c gives "a bc". Spaces, '#'
      // and '=' between them lose their meaning, and there is no escape for a quote itself.
      if (c == '"') {
        size_t end = line.find('"', i + 1);
        if (end == std::string_view::npos) {
          error = "unterminated quote";
          return false;
        }
        word.append(line.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      word.push_back(c);
      ++i;
    }
    if (sawEquals && t.key.empty()) {
      error = "missing key before '='";
      return false;
    }
    t.value = word;
    out.push_back(std::move(t));
  }
  return true;
}

bool toInt(std::string_view s, int& v) {
  // Decimal, or hexadecimal after 0x: "0x1F" gives 31. The end check refuses trailing characters,
  // so "12a" is an error and not 12.
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && p == s.data() + s.size();
}

bool toColor(std::string_view s, uint32_t& v) {
  // The 0x prefix is required, so a plain decimal number is refused. Fewer than six digits are
  // fine: 0xFF is 0x0000FF.
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  s.remove_prefix(2);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return ec == std::errc() && p == s.data() + s.size() && v <= 0xFFFFFF;
}

// State 0 is accepted here, while ranges of positions and pose states start at 1.
bool toState(std::string_view s, int& v) { return toInt(s, v) && v >= 0 && v <= kLastState; }

// A finite number no further from zero than any layout needs; "nan",
// "inf" and 1e308 are mistakes.
bool toDouble(std::string_view s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && std::fabs(v) <= kLargestCoordinate;
}

// "A-B" or "A" within lo..hi.
bool toRange(std::string_view part, int& a, int& b, int lo, int hi) {
  // The first dash is taken as the separator, so a negative number cannot be written: "-3" has an
  // empty left side and fails.
  size_t dash = part.find('-');
  if (dash == std::string_view::npos) {
    if (!toInt(part, a)) return false;
    b = a;
  } else if (!toInt(part.substr(0, dash), a) || !toInt(part.substr(dash + 1), b)) {
    return false;
  }
  return a >= lo && b <= hi && a <= b;
}

// "5", "3-8" or "1,4,9-10", each within lo..hi.
bool toPositions(std::string_view s, std::set<int>& out, int lo = 1, int hi = kLastState) {
  // Ranges may overlap, as the set merges them. Results are added to what `out` already holds, so
  // a key given twice on a line collects both lists.
  while (!s.empty()) {
    size_t comma = s.find(',');
    int a = 0, b = 0;
    if (!toRange(s.substr(0, comma), a, b, lo, hi)) return false;
    for (int p = a; p <= b; ++p) out.insert(p);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return !out.empty();
}

bool kindFromWord(std::string_view w, ElementKind& k) {
  static const std::map<std::string_view, ElementKind> kinds = {
      {"picture", ElementKind::Picture}, {"button", ElementKind::Button},
      {"target", ElementKind::Target},   {"text", ElementKind::Text},
      {"bar", ElementKind::Bar},         {"fade", ElementKind::Fade},
  };
  auto it = kinds.find(w);
  if (it == kinds.end()) return false;
  k = it->second;
  return true;
}

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isNameChar(c)) return false;
  return true;
}

// "parent.child.grandchild"
bool isFullName(std::string_view s) {
  for (;;) {
    // A leading, trailing or doubled dot leaves an empty part, which isName refuses.
    size_t dot = s.find('.');
    if (!isName(s.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    s.remove_prefix(dot + 1);
  }
}

// "A" or "A:B": a pose's value at the first and last state of its range.
bool toSpan(std::string_view s, double& from, double& to) {
  size_t colon = s.find(':');
  // The comma expression copies the value and yields true whatever it is, so a single "0" is not
  // taken for a failure.
  if (colon == std::string_view::npos) return toDouble(s, from) && (to = from, true);
  return toDouble(s.substr(0, colon), from) && toDouble(s.substr(colon + 1), to);
}

// A pose line as it was read. It keeps its line number because a missing element or animation is
// noticed only later, when the reader is already past it. Keys left out mean no shift and visible.
struct PendingPose {
  int line = 0;
  std::string element;
  int first = 0, last = 0;
  double dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  bool visible = true;
};

// True when `name` is `prefix` followed by one or more digits.
bool matchesFamily(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

bool applyKey(ElementSpec& e, const Token& t, std::string& error) {
  const std::string& k = t.key;
  const std::string& v = t.value;
  // Sets the message and returns false, so that `check || bad()` gives true for a good value and
  // reports a bad one.
  auto bad = [&] {
    error = "bad value for " + k + ": " + v;
    return false;
  };
  if (k == "state") return toState(v, e.state) || bad();
  // Flags written 0 or 1.
  auto flag = [&](bool& out) {
    if (v != "0" && v != "1") return bad();
    out = v == "1";
    return true;
  };
  if (k == "visible") return flag(e.visible);
  if (k == "under") return flag(e.under);
  if (k == "withparent") return flag(e.withParent);
  if (k == "align") {
    if (v != "left" && v != "centre") return bad();
    e.centred = v == "centre";
    return true;
  }
  if (k == "play") return flag(e.playing);
  if (k == "at") return toPositions(v, e.at) || bad();
  if (k == "blank") return toPositions(v, e.blank) || bad();
  // A count above 0 makes the element an animation that poses of its descendants can refer to.
  if (k == "frames") return toState(v, e.anim.frames) || bad();
  // Stops from several keys add up. A separate set is used so that an empty value is refused even
  // when earlier stops exist.
  if (k == "stop") {
    std::set<int> s;
    if (!toPositions(v, s)) return bad();
    e.anim.stops.insert(s.begin(), s.end());
    return true;
  }
  // The name follows the six characters of "label." and must not be empty: label.open=12 stores 12
  // under "open".
  if (k.rfind("label.", 0) == 0) {
    int f = 0;
    if (!toState(v, f) || k.size() <= 6) return bad();
    e.anim.labels[k.substr(6)] = f;
    return true;
  }
  // The source state is part of the key: jump.10=3 maps state 10 to 3. A second jump from the same
  // state replaces the first.
  if (k.rfind("jump.", 0) == 0) {
    int from = 0, to = 0;
    if (!toState(k.substr(5), from) || !toState(v, to)) return bad();
    e.anim.jumps[from] = to;
    return true;
  }
  if (k == "color") return toColor(v, e.color) || bad();
  if (k == "size") return (toInt(v, e.fontSize) && e.fontSize > 0 && e.fontSize <= 400) || bad();
  if (k == "text") {
    e.text = v;
    return true;
  }
  if (k == "caption") {
    e.caption = v;
    return true;
  }
  error = "unknown key " + k;
  return false;
}

// Gives each pose line of a screen to its element, once the whole screen
// has been read.
bool resolvePoses(ScreenSpec& screen, std::vector<PendingPose>& poses, const std::string& source,
                  std::string& error) {
  auto fail = [&](int line, const std::string& msg) {
    error = source + ":" + std::to_string(line) + ": " + msg;
    return false;
  };
  // The pointer stays good throughout this function because no element is added or removed here.
  auto element = [&](const std::string& name) -> ElementSpec* {
    for (auto& e : screen.elements)
      if (e.name == name) return &e;
    return nullptr;
  };
  for (const PendingPose& pose : poses) {
    ElementSpec* e = element(pose.element);
    if (!e) return fail(pose.line, "pose of " + pose.element + ", which screen " + screen.name + " does not have");
    const ElementSpec* anim = nullptr;
    // Climbs from the parent to the nearest ancestor with frames. The element's own frames do not
    // count, since a pose places it within the animation around it.
    for (std::string up = e->parent; !up.empty() && !anim;) {
      const ElementSpec* a = element(up);
      if (!a) break;
      if (a->anim.frames > 0) anim = a;
      up = a->parent;
    }
    if (!anim) return fail(pose.line, "pose of " + pose.element + ", which is inside no animation (frames=)");
    if (pose.last > anim->anim.frames)
      return fail(pose.line, "pose states beyond the " + std::to_string(anim->anim.frames) + " of " + anim->name);
    e->poseAnimation = anim->name;
    // One entry more than there are states, so that a state number is its own index; entry 0 stays
    // unposed. A further pose line for the same element finds the same size, and the resize keeps
    // what earlier lines wrote.
    e->poses.resize(static_cast<size_t>(anim->anim.frames) + 1);
    e->posed.resize(e->poses.size());
    const int span = pose.last - pose.first;
    for (int st = pose.first; st <= pose.last; ++st) {
      // Moves in equal steps from the first value to the last: states 5-9 with dx=0:8 have a span
      // of 4, so state 6 gets 2 and state 9 gets 8. A single state takes the first value, which
      // also avoids dividing by zero.
      const double t = span > 0 ? static_cast<double>(st - pose.first) / span : 0;
      // Where pose lines overlap, the later one replaces the whole entry, so a dx it leaves out
      // becomes 0 again.
      PoseAt& at = e->poses[static_cast<size_t>(st)];
      at.dx = pose.dx0 + (pose.dx1 - pose.dx0) * t;
      at.dy = pose.dy0 + (pose.dy1 - pose.dy0) * t;
      at.visible = pose.visible;
      // Tells a state that was posed without a shift from one that no pose line covers.
      e->posed[static_cast<size_t>(st)] = true;
    }
  }
  // The caller uses one list for all screens, so it must be empty before the next screen's poses
  // are read.
  poses.clear();
  return true;
}

}  // namespace

// On failure the result is empty and `error` is set; on success `error` is left as it was.
std::optional<Layout> Layout::parse(std::string_view text, std::string& error, const LayoutRules& rules) {
  Layout layout;
  std::vector<PendingPose> poses;  // of the screen being read
  int lineNo = 0;
  size_t pos = 0;
  // The `<=` lets empty text, or text ending in a newline, yield one last empty line, which ends
  // the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Accepts files with CRLF line ends; otherwise the '\r' would become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++lineNo;
    std::vector<Token> tokens;
    std::string why;
    auto fail = [&](const std::string& msg) {
      error = rules.source + ":" + std::to_string(lineNo) + ": " + msg;
      return std::nullopt;
    };
    if (!tokenize(line, tokens, why)) return fail(why);
    if (tokens.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (!tokens[0].key.empty()) return fail("line starts with a key");
    const std::string& head = tokens[0].value;
    if (head == "screen") {
      if (tokens.size() != 3 || !isName(tokens[1].value) || !tokens[2].key.empty())
        return fail("expected: screen NAME POSITIONS");
      // The previous screen is complete at this point. Its poses must be given out before the new
      // screen is added, or they would be looked up among the wrong elements.
      if (!layout.screens_.empty() && !resolvePoses(layout.screens_.back(), poses, rules.source, error))
        return std::nullopt;
      ScreenSpec s;
      s.name = tokens[1].value;
      s.line = lineNo;
      if (!toRange(tokens[2].value, s.first, s.last, 1, rules.lastPosition))
        return fail("bad positions " + tokens[2].value + ": one range within 1-" + std::to_string(rules.lastPosition));
      for (const auto& other : layout.screens_) {
        if (other.name == s.name) return fail("screen " + s.name + " declared twice");
        // Both ends are inclusive, so 3-8 and 8-10 overlap. Keeping the ranges apart leaves at
        // most one screen for a position.
        if (!(s.last < other.first || s.first > other.last)) return fail("screen " + s.name + " overlaps " + other.name);
      }
      layout.screens_.push_back(std::move(s));
      if (end == text.size()) break;
      continue;
    }
    if (head == "pose") {
      if (layout.screens_.empty()) return fail("pose before any screen");
      const char* usage = "expected: pose ELEMENT STATES [dx=A[:B]] [dy=A[:B]] [visible=0|1]";
      if (tokens.size() < 3 || !tokens[1].key.empty() || !tokens[2].key.empty() || !isFullName(tokens[1].value))
        return fail(usage);
      PendingPose pose;
      pose.line = lineNo;
      // Only the form of the name is checked here; whether the screen has such an element is
      // settled in resolvePoses.
      pose.element = tokens[1].value;
      if (!toRange(tokens[2].value, pose.first, pose.last, 1, kLastState))
        return fail("bad pose states " + tokens[2].value);
      for (size_t i = 3; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        bool ok = false;
        if (t.key == "dx") {
          ok = toSpan(t.value, pose.dx0, pose.dx1);
        } else if (t.key == "dy") {
          ok = toSpan(t.value, pose.dy0, pose.dy1);
        } else if (t.key == "visible") {
          ok = t.value == "0" || t.value == "1";
          pose.visible = t.value == "1";
        } else {
          return fail(t.key.empty() ? "unexpected word " + t.value : "unknown pose key " + t.key);
        }
        if (!ok) return fail("bad value for " + t.key + ": " + t.value);
      }
      poses.push_back(std::move(pose));
      if (end == text.size()) break;
      continue;
    }
    ElementKind kind;
    if (!kindFromWord(head, kind)) return fail("unknown kind " + head);
    if (layout.screens_.empty()) return fail("element before any screen");
    ScreenSpec& screen = layout.screens_.back();
    if (tokens.size() < 6) return fail("expected: KIND NAME X Y W H [key=value ...]");
    // The name and the rectangle go by place, so a key=value pair among them is refused rather
    // than shifting the rest.
    for (size_t i = 1; i < 6; ++i)
      if (!tokens[i].key.empty()) return fail("expected: KIND NAME X Y W H [key=value ...]");
    ElementSpec e;
    e.kind = kind;
    e.line = lineNo;
    // A dot is refused here, because the full name is built below from the parent's.
    if (!isName(tokens[1].value)) return fail("bad name " + tokens[1].value);
    if (!toDouble(tokens[2].value, e.x) || !toDouble(tokens[3].value, e.y) || !toDouble(tokens[4].value, e.w) ||
        !toDouble(tokens[5].value, e.h) || e.w < 0 || e.h < 0)
      return fail("bad rectangle: X Y W H must be numbers within +-" +
                  std::to_string(static_cast<int>(kLargestCoordinate)) + ", W and H not negative");
    // Set before the keys are read, so that a color= on the line still replaces the black.
    if (kind == ElementKind::Text) e.color = 0x000000;
    std::string parent;
    for (size_t i = 6; i < tokens.size(); ++i) {
      if (tokens[i].key.empty()) return fail("unexpected word " + tokens[i].value);
      // Kept out of applyKey because a parent may stand for several elements and decides how many
      // copies are made.
      if (tokens[i].key == "parent") {
        parent = tokens[i].value;
        continue;
      }
      if (!applyKey(e, tokens[i], why)) return fail(why);
    }
    // Checked after all keys, when `at` is complete; an element without at= passes.
    for (int p : e.at)
      if (!screen.covers(p)) return fail("at= outside the screen's positions");
    const std::string local = tokens[1].value;
    // Holds names rather than pointers, since adding the copies below can move the elements in
    // memory.
    std::vector<std::string> parents;
    if (parent.empty()) {
      parents.push_back("");
    } else if (parent.back() == '*') {
      // With slot1 and slot2 declared, parent=slot* gives the line to both. Only top-level
      // elements already read are matched, so the family must come first.
      std::string prefix = parent.substr(0, parent.size() - 1);
      for (const auto& other : screen.elements)
        if (other.parent.empty() && matchesFamily(other.name, prefix)) parents.push_back(other.name);
      if (parents.empty()) return fail("no element matches parent=" + parent);
    } else {
      bool found = false;
      // A nested parent is given by its full name, such as a.b.
      for (const auto& other : screen.elements) found = found || other.name == parent;
      if (!found) return fail("unknown parent " + parent);
      parents.push_back(parent);
    }
    for (const auto& p : parents) {
      // Each parent gets its own copy with the same keys: a line named "pic" under slot1 and slot2
      // becomes slot1.pic and slot2.pic.
      ElementSpec copy = e;
      copy.parent = p;
      copy.name = p.empty() ? local : p + "." + local;
      // Names need to be unique within one screen only; another screen may use the same name.
      for (const auto& other : screen.elements)
        if (other.name == copy.name) return fail("element " + copy.name + " declared twice");
      screen.elements.push_back(std::move(copy));
    }
    if (end == text.size()) break;
  }
  if (layout.screens_.empty()) {
    error = rules.source + ": holds no screen";
    return std::nullopt;
  }
  // No further screen line follows the last screen, so its poses are given out here.
  if (!resolvePoses(layout.screens_.back(), poses, rules.source, error)) return std::nullopt;
  return layout;
}

std::optional<Layout> Layout::load(const std::filesystem::path& file, std::string& error, LayoutRules rules) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // `rules` is a copy, so the caller's source stays as it was. Messages then show the file name
  // without its folder.
  rules.source = file.filename().string();
  return parse(text, error, rules);
}

// Returns null when no screen covers the position. The pointer leads into this layout and must not
// outlive it.
const ScreenSpec* Layout::screenAt(int position) const {
  for (const auto& s : screens_)
    if (s.covers(position)) return &s;
  return nullptr;
}

}  // namespace harvest::platform
