#include "platform/layout.h"

#include <charconv>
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
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    std::string word;
    bool sawEquals = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      char c = line[i];
      if (c == '=' && !sawEquals) {
        sawEquals = true;
        t.key = word;
        word.clear();
        ++i;
        continue;
      }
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
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && p == s.data() + s.size();
}

bool toColor(std::string_view s, uint32_t& v) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  s.remove_prefix(2);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return ec == std::errc() && p == s.data() + s.size() && v <= 0xFFFFFF;
}

bool toDouble(std::string_view s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// "5", "3-8" or "1,4,9-10".
bool toPositions(std::string_view s, std::set<int>& out) {
  while (!s.empty()) {
    size_t comma = s.find(',');
    std::string_view part = s.substr(0, comma);
    size_t dash = part.find('-');
    int a = 0, b = 0;
    if (dash == std::string_view::npos) {
      if (!toInt(part, a)) return false;
      b = a;
    } else if (!toInt(part.substr(0, dash), a) || !toInt(part.substr(dash + 1), b) || b < a) {
      return false;
    }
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
  auto bad = [&] {
    error = "bad value for " + k + ": " + v;
    return false;
  };
  if (k == "state") return toInt(v, e.state) || bad();
  if (k == "visible") {
    if (v != "0" && v != "1") return bad();
    e.visible = v == "1";
    return true;
  }
  if (k == "under") {
    if (v != "0" && v != "1") return bad();
    e.under = v == "1";
    return true;
  }
  if (k == "play") {
    if (v != "0" && v != "1") return bad();
    e.playing = v == "1";
    return true;
  }
  if (k == "at") return toPositions(v, e.at) || bad();
  if (k == "blank") return toPositions(v, e.blank) || bad();
  if (k == "frames") return (toInt(v, e.anim.frames) && e.anim.frames >= 0) || bad();
  if (k == "stop") {
    std::set<int> s;
    if (!toPositions(v, s)) return bad();
    e.anim.stops.insert(s.begin(), s.end());
    return true;
  }
  if (k.rfind("label.", 0) == 0) {
    int f = 0;
    if (!toInt(v, f) || k.size() <= 6) return bad();
    e.anim.labels[k.substr(6)] = f;
    return true;
  }
  if (k.rfind("jump.", 0) == 0) {
    int from = 0, to = 0;
    if (!toInt(k.substr(5), from) || !toInt(v, to)) return bad();
    e.anim.jumps[from] = to;
    return true;
  }
  if (k == "color") return toColor(v, e.color) || bad();
  if (k == "size") return (toInt(v, e.fontSize) && e.fontSize > 0) || bad();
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

}  // namespace

std::optional<Layout> Layout::parse(std::string_view text, std::string& error) {
  Layout layout;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++lineNo;
    std::vector<Token> tokens;
    std::string why;
    auto fail = [&](const std::string& msg) {
      error = "layout line " + std::to_string(lineNo) + ": " + msg;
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
      if (tokens.size() != 3 || !isName(tokens[1].value)) return fail("expected: screen NAME POSITIONS");
      std::set<int> ps;
      if (!toPositions(tokens[2].value, ps)) return fail("bad positions");
      ScreenSpec s;
      s.name = tokens[1].value;
      s.first = *ps.begin();
      s.last = *ps.rbegin();
      if (static_cast<int>(ps.size()) != s.last - s.first + 1) return fail("screen positions must be one range");
      for (const auto& other : layout.screens_) {
        if (other.name == s.name) return fail("screen " + s.name + " declared twice");
        if (!(s.last < other.first || s.first > other.last)) return fail("screen " + s.name + " overlaps " + other.name);
      }
      layout.screens_.push_back(std::move(s));
      if (end == text.size()) break;
      continue;
    }
    ElementKind kind;
    if (!kindFromWord(head, kind)) return fail("unknown kind " + head);
    if (layout.screens_.empty()) return fail("element before any screen");
    ScreenSpec& screen = layout.screens_.back();
    if (tokens.size() < 6) return fail("expected: KIND NAME X Y W H [key=value ...]");
    for (size_t i = 1; i < 6; ++i)
      if (!tokens[i].key.empty()) return fail("expected: KIND NAME X Y W H [key=value ...]");
    ElementSpec e;
    e.kind = kind;
    e.line = lineNo;
    if (!isName(tokens[1].value)) return fail("bad name " + tokens[1].value);
    if (!toDouble(tokens[2].value, e.x) || !toDouble(tokens[3].value, e.y) || !toDouble(tokens[4].value, e.w) ||
        !toDouble(tokens[5].value, e.h) || e.w < 0 || e.h < 0)
      return fail("bad rectangle");
    if (kind == ElementKind::Text) e.color = 0x000000;
    std::string parent;
    for (size_t i = 6; i < tokens.size(); ++i) {
      if (tokens[i].key.empty()) return fail("unexpected word " + tokens[i].value);
      if (tokens[i].key == "parent") {
        parent = tokens[i].value;
        continue;
      }
      if (!applyKey(e, tokens[i], why)) return fail(why);
    }
    for (int p : e.at)
      if (!screen.covers(p)) return fail("at= outside the screen's positions");
    const std::string local = tokens[1].value;
    std::vector<std::string> parents;
    if (parent.empty()) {
      parents.push_back("");
    } else if (parent.back() == '*') {
      std::string prefix = parent.substr(0, parent.size() - 1);
      for (const auto& other : screen.elements)
        if (other.parent.empty() && matchesFamily(other.name, prefix)) parents.push_back(other.name);
      if (parents.empty()) return fail("no element matches parent=" + parent);
    } else {
      bool found = false;
      for (const auto& other : screen.elements) found = found || other.name == parent;
      if (!found) return fail("unknown parent " + parent);
      parents.push_back(parent);
    }
    for (const auto& p : parents) {
      ElementSpec copy = e;
      copy.parent = p;
      copy.name = p.empty() ? local : p + "." + local;
      for (const auto& other : screen.elements)
        if (other.name == copy.name) return fail("element " + copy.name + " declared twice");
      screen.elements.push_back(std::move(copy));
    }
    if (end == text.size()) break;
  }
  return layout;
}

std::optional<Layout> Layout::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, error);
}

const ScreenSpec* Layout::screenAt(int position) const {
  for (const auto& s : screens_)
    if (s.covers(position)) return &s;
  return nullptr;
}

}  // namespace harvest::platform
