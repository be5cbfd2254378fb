#include "scene_rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/scene_compiler/scene_compiler.h"

namespace harvest::scenecheck {

namespace {

// The ideographic space pads a speaker's name to four characters, which puts the opening bracket
// of a spoken line at index 4.
constexpr char32_t kSpace = U'\u3000';
constexpr char32_t kOpenQuote = U'\u300E', kCloseQuote = U'\u300F';
constexpr char32_t kOpenParen = U'\uFF08', kCloseParen = U'\uFF09';

// loadCast uses this map in both directions: to reject a key that is not here, and to report a
// role the cast file left out.
const std::map<std::string, Role>& roleOfKey() {
  static const std::map<std::string, Role> m = {
      {"hero", Role::Protagonist},      {"kanopi", Role::Kanopi},         {"tuzu", Role::Tuzu},
      {"hoseri", Role::Hoseri},         {"stranger", Role::Stranger},     {"clerk", Role::Clerk},
      {"sister", Role::Sister},         {"shopkeeper", Role::Shopkeeper}, {"teacher", Role::Teacher},
      {"announce", Role::Announcement}, {"narr", Role::Narration},
  };
  return m;
}

// The result means nothing until ok has been read, since a failed conversion is reported through
// that flag alone.
std::u32string decode(std::string_view s, bool& ok) {
  std::u32string out;
  ok = scene_compiler::decodeUtf8(s, out);
  return out;
}

// Covers the C0 range, DEL and the C1 range, so tabs and line breaks inside a text count as
// control characters too.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Pool scenes: first id of each pool.
constexpr int32_t kPools[] = {5, 34, 60, 85, 143};

// The numbers have gaps, so a range test would not do. The -1 and -2 that entry returns are not in
// the set either.
const std::set<int>& spriteNumbers() {
  static const std::set<int> s = {1, 2, 3, 4, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 23, 24, 29, 30};
  return s;
}

// These actions end a path in walk. classify also uses them to tell a closing line from other
// lines.
bool isEndAction(int a) { return a == 1 || a == 4 || a == 5 || a == 6 || a == 19; }

// Finds the speaker by comparing the start of the text with each cast name padded to four
// characters. A two-character name thus needs two ideographic spaces after it. The padding also
// keeps a short name from matching a longer one that begins with the same characters. If two roles
// share a name, the first in map order wins.
LineInfo textInfo(const std::u32string& t, const Cast& cast) {
  LineInfo info;
  if (t.empty()) return info;
  for (const auto& [role, name] : cast.names) {
    if (role == Role::Narration || name.empty()) continue;
    std::u32string prefix = name;
    while (prefix.size() < 4) prefix.push_back(kSpace);
    if (t.compare(0, prefix.size(), prefix) != 0) continue;
    info.role = role;
    std::u32string rest = t.substr(prefix.size());
    // Two characters are the minimum, so that the last character looked at below is not the
    // opening bracket itself. A lone bracket after a name is malformed.
    if (rest.size() >= 2 && rest[0] == kOpenQuote) {
      info.form = Form::Spoken;
      // A missing closing bracket is recorded in the analysis but is not reported as a problem
      // here.
      info.closesBracket = rest.back() == kCloseQuote;
    } else if (rest.size() >= 2 && rest[0] == kOpenParen) {
      info.form = Form::Thought;
      info.closesBracket = rest.back() == kCloseParen;
    } else {
      info.form = Form::Malformed;
    }
    return info;
  }
  info.role = Role::Narration;
  // Looks for padding at indexes 1 to 3, which would mean a short name that matched nobody. Index
  // 0 is left out, so a text that merely starts with a space stays narration. For a text of one
  // character the range is empty and the result is false.
  bool spaceInName = std::find(t.begin() + 1, t.begin() + std::min<size_t>(4, t.size()), kSpace) !=
                     t.begin() + std::min<size_t>(4, t.size());
  // An unmatched name of four characters has no padding to give it away, but its quote at index 4
  // does.
  if (spaceInName || t[0] == kOpenQuote || (t.size() > 4 && t[4] == kOpenQuote)) {
    info.form = Form::Malformed;  // a name prefix of nobody in the cast
  } else if (t[0] == kOpenParen) {
    info.form = Form::Thought;
    info.closesBracket = t.back() == kCloseParen;
  } else {
    info.form = Form::Narration;
  }
  return info;
}

// Keeps references to the scene, the context and the result, so these must outlive the checker.
// Problems pile up in the object, which is why checkScene builds a new one per call.
class SceneChecker {
 public:
  SceneChecker(const Scene& s, const Context& ctx, Analysis& out) : s_(s), ctx_(ctx), a_(out) {}
  std::vector<std::string> run();

 private:
  // Line numbers in messages count from 0, like the targets in the table. A negative line leaves
  // the number out, for problems of the whole scene.
  template <typename... T>
  void fail(int line, const T&... parts) {
    std::ostringstream o;
    o << "scene " << s_.id;
    if (line >= 0) o << " line " << line;
    o << ": ";
    (o << ... << parts);
    problems_.push_back(o.str());
  }
  const scenes::SceneLine& L(int i) const { return s_.lines[static_cast<size_t>(i)]; }
  int n() const { return static_cast<int>(s_.lines.size()); }
  // Valid only once run has filled the kinds; domains and classify work from the raw columns
  // instead.
  Kind kind(int i) const { return a_.lines[static_cast<size_t>(i)].kind; }

  void domains(int i);
  Kind classify(int i);
  void kinds(int i);
  void texts(int i);
  void choices();
  void walk();
  void presentation(int i);

  const Scene& s_;
  const Context& ctx_;
  Analysis& a_;
  std::vector<std::string> problems_;
};

// Tests the columns without regard to the line's kind. A bad value does not stop the check, so
// later passes must themselves guard against targets that are negative or out of range.
void SceneChecker::domains(int i) {
  const auto& l = L(i);
  // entry gives -1 for an empty cell and -2 for one that is no number. As lo is at least 1 in
  // these calls, -2 fails the range test and is reported with the cell's text.
  auto inRange = [&](std::string_view v, int lo, int hi, const char* col, bool required) {
    int x = entry(v);
    if (x == -1 && !required) return;
    if (x == -1) return fail(i, col, " is empty");
    if (x < lo || x > hi) fail(i, col, " \"", v, "\" is not a number from ", lo, " to ", hi);
  };
  inRange(l.evhaikei, 1, 29, "evhaikei", true);
  if (!l.evhuku.empty() && !spriteNumbers().count(entry(l.evhuku))) fail(i, "evhuku \"", l.evhuku, "\" is no sprite");
  inRange(l.evhyoujou, 1, 8, "evhyoujou", false);
  inRange(l.evmojiiro, 1, 2, "evmojiiro", false);
  inRange(l.evzerufa, 1, 7, "evzerufa", false);
  int st = entry(l.evensyutu);
  if (st != -1 && (st < 3 || st > 12)) fail(i, "evensyutu \"", l.evensyutu, "\" is no staging code of the table");
  int act = entry(l.evdousa);
  // 7 and 12 are absent, so a plain test from 1 to 19 would let them through.
  static const std::set<int> actions = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
  if (act != -1 && !actions.count(act)) fail(i, "evdousa \"", l.evdousa, "\" is no line action of the table");
  inRange(l.evkoukando, 1, 30, "evkoukando", false);
  int target = entry(l.evsentaku);
  // For staging 5 to 8 the target is a line index in this scene. It must point forward, which
  // keeps paths from looping. An empty cell gives -1 and is caught by the lower bound.
  if (st >= 5 && st <= 8) {
    if (target < 0 || target >= n())
      fail(i, "target \"", l.evsentaku, "\" is no line of the scene");
    else if (target <= i)
      fail(i, "target ", target, " is not later in the scene");
  } else if (st >= 9 && st <= 12) {
    // For staging 9 to 12 the target is a scene id, not a line. Whether that scene exists is
    // tested only when the context says its set of ids is complete.
    bool allowed = (target >= 8 && target <= 166) || target == 230 || target == 500;
    if (!allowed)
      fail(i, "slot target \"", l.evsentaku, "\" is not a scene a random jump may reach");
    else if (ctx_.complete && !ctx_.ids.count(target))
      fail(i, "slot target ", target, " is not in the table");
  } else if (!l.evsentaku.empty()) {
    fail(i, "a target on a line without staging 5 to 12");
  }
}

Kind SceneChecker::classify(int i) {
  const auto& l = L(i);
  int st = entry(l.evensyutu), act = entry(l.evdousa);
  if (i == 0) return Kind::Opening;
  if (st >= 5 && st <= 7) return Kind::Label;
  if (st == 8) return Kind::Jump;
  if (st >= 9 && st <= 12) return Kind::Slot;
  // Staging 3 alone is ambiguous: with action 3 the scene goes on, with an ending action it
  // closes, and with anything else the line has no kind.
  if (st == 3) return act == 3 ? Kind::CutOut : isEndAction(act) ? Kind::Closing : Kind::Unknown;
  if (st == 4) return Kind::CutIn;
  if (isEndAction(act)) return Kind::Closing;
  // An empty text makes a separator only if the action and code are empty as well; otherwise the
  // line is unknown. The background is still required by domains.
  if (l.evtext.empty()) return act == -1 && l.evkoukando.empty() ? Kind::Separator : Kind::Unknown;
  return Kind::Text;
}

// Whether line i repeats what line i-1 shows.
bool repeatsLineBefore(const Scene& s, int i, bool withText) {
  const auto& a = s.lines[static_cast<size_t>(i)];
  const auto& b = s.lines[static_cast<size_t>(i - 1)];
  bool pictures = a.evhaikei == b.evhaikei && a.evhuku == b.evhuku && a.evhyoujou == b.evhyoujou;
  bool look = a.evmojiiro == b.evmojiiro && a.evzerufa == b.evzerufa;
  return pictures && look && (!withText || a.evtext == b.evtext);
}

// Applies the rules of the line's kind, then the rules on actions that hold across kinds. It may
// look at the neighbouring lines, so the kinds must already be stored.
void SceneChecker::kinds(int i) {
  const auto& l = L(i);
  Kind k = kind(i);
  int act = entry(l.evdousa);
  bool empty = l.evtext.empty();
  bool code = !l.evkoukando.empty();
  switch (k) {
    case Kind::Opening: {
      if (!empty) fail(i, "the opening line shows no text");
      if (!l.evhuku.empty() || !l.evhyoujou.empty() || !l.evzerufa.empty())
        fail(i, "the opening line names no sprite, face or icon");
      bool fades = l.evensyutu == "4" || (s_.id == 500 && l.evensyutu.empty());
      if (!fades) fail(i, "the opening line fades in (staging 4)");
      bool waitsForMusic = act == 11 && (s_.id == 187 || s_.id == 191);
      if (act != 3 && !(act >= 13 && act <= 18) && !waitsForMusic)
        fail(i, "the opening line advances at once (action 3 or 13 to 18), not \"", l.evdousa, "\"");
      bool namesColour = s_.id == 4 || s_.id == 11 || s_.id == 19 || s_.id == 27;
      if (l.evmojiiro != (namesColour ? "2" : "")) fail(i, "opening colour \"", l.evmojiiro, "\"");
      break;
    }
    case Kind::Text:
    case Kind::Slot:
      if (act != -1 && !(act >= 8 && act <= 10)) fail(i, "a text line waits, or starts a heroine's track (8 to 10)");
      break;
    case Kind::Label:
      if (code || !l.evmojiiro.empty() || !l.evzerufa.empty())
        fail(i, "a choice label carries no code, colour or icon");
      break;
    case Kind::Separator:
      if (!l.evensyutu.empty() || !l.evsentaku.empty()) fail(i, "a separator carries no staging or target");
      break;
    case Kind::Jump: {
      if (act != 3) fail(i, "a jump line advances at once (action 3)");
      // These four jump lines carry a text of their own, so only their pictures, colour and icon
      // are compared with the line before.
      bool ownText = (s_.id == 105 && (i == 18 || i == 33)) || (s_.id == 106 && (i == 19 || i == 33));
      if (!repeatsLineBefore(s_, i, !ownText)) fail(i, "a jump line repeats the line before it");
      if (code && s_.id != 71) fail(i, "a jump line carries no code");
      break;
    }
    case Kind::CutOut:
      if (!repeatsLineBefore(s_, i, true)) fail(i, "a cut-out line repeats the line before it");
      if (code) fail(i, "a cut-out line carries no code");
      // The bounds test comes first, so that a cut-out on the last line is reported instead of
      // reading past the end.
      if (i + 1 >= n() || classify(i + 1) != Kind::CutIn)
        fail(i, "a cut-out line is followed at once by a cut-in line");
      break;
    case Kind::CutIn: {
      bool wakes = s_.id == 4 && i == 8;  // fades in on a text line that waits
      if (act != 3 && !(wakes && act == -1)) fail(i, "a cut-in line advances at once (action 3)");
      if (code) fail(i, "a cut-in line carries no code");
      // In scene 133 a cut-in may already show the text of the line after it, provided the two are
      // identical.
      bool previews = s_.id == 133 && i + 1 < n() && l.evtext == L(i + 1).evtext;
      if (!empty && !wakes && !previews) fail(i, "a cut-in line shows no text of its own");
      if (empty && (!l.evzerufa.empty() || !l.evmojiiro.empty()))
        fail(i, "an empty cut-in line names no colour or icon");
      break;
    }
    case Kind::Closing: {
      if (code) fail(i, "a closing line carries no code");
      if (l.evensyutu.empty() && s_.id != 500) fail(i, "a closing line fades out (staging 3)");
      // A branch can consist of nothing but a closing line right below the labels. It then keeps
      // their picture but must not repeat the words of the last label.
      bool afterLabel = kind(i - 1) == Kind::Label;
      bool ok = afterLabel ? repeatsLineBefore(s_, i, false) && empty : repeatsLineBefore(s_, i, true);
      if (!ok)
        fail(i, afterLabel ? "a closing line after a choice is empty" : "a closing line repeats the line before it");
      break;
    }
    case Kind::Unknown:
      fail(i, "a line of no kind (staging \"", l.evensyutu, "\", action \"", l.evdousa, "\", text \"", l.evtext, "\")");
      break;
  }
  // walk takes action 2 as the point where the player chooses, so on another kind of line it would
  // find no block of labels to branch into.
  if (act == 2 && k != Kind::Label) fail(i, "action 2 shows choice buttons only on a label line");
  // Only opening, text and slot lines start music.
  if (act >= 7 && act <= 18 && k != Kind::Opening && k != Kind::Text && k != Kind::Slot)
    fail(i, "a ", kindName(k), " line starts no music");
  if (act >= 7 && act <= 18 && reachedOnlyByJump(s_.id)) fail(i, "a scene reached by a random jump starts no music");
}

// Stores the speaker and form that presentation reads, so it must run before it for the same line.
// A text that is not valid UTF-8 leaves them unset.
void SceneChecker::texts(int i) {
  const auto& l = L(i);
  LineInfo& info = a_.lines[static_cast<size_t>(i)];
  bool ok = true;
  std::u32string t = decode(l.evtext, ok);
  if (!ok) return fail(i, "the text is not valid UTF-8");
  if (std::any_of(t.begin(), t.end(), isControl)) fail(i, "the text holds a control character");
  // Counts code points, not bytes, and includes the name and brackets: a spoken line uses 4 + 2
  // for these, which leaves 55 for the words.
  if (t.size() > 61) fail(i, "the text has ", t.size(), " characters, more than 61");
  if (info.kind == Kind::Label) {
    info.form = Form::LabelText;
    // The label is parsed as if it were a normal text, and only the plain narration form passes.
    // The parsed role is not stored.
    LineInfo as = textInfo(t, ctx_.cast);
    if (t.size() < 2 || t.size() > 20) fail(i, "a choice label has 2 to 20 characters, not ", t.size());
    if (as.form != Form::Narration) fail(i, "a choice label is the words alone, without a name or brackets");
    return;
  }
  LineInfo as = textInfo(t, ctx_.cast);
  info.role = as.role;
  info.form = as.form;
  info.closesBracket = as.closesBracket;
  if (as.form == Form::Malformed) fail(i, "the text is not in a form of the table: \"", l.evtext, "\"");
  if (as.role == Role::Stranger && s_.id != 1 && s_.id != 4 && s_.id != 211)
    fail(i, "the not-yet-introduced name stands only in scenes 1, 4 and 211");
  if (as.form == Form::Thought && as.role == Role::Narration && l.evmojiiro != "2")
    fail(i, "a thought without a name is in colour 2");
}

// Narrows step by step: separators are exempt from everything, labels and openings from the
// speaker rules, and empty lines from all but the icon rule.
void SceneChecker::presentation(int i) {
  const auto& l = L(i);
  const LineInfo& info = a_.lines[static_cast<size_t>(i)];
  if (info.kind == Kind::Separator) return;
  if (l.evhuku.empty() != l.evhyoujou.empty()) fail(i, "a sprite and its face come together");
  if (seasonal(s_.id) && !l.evhuku.empty() && l.evhuku != "3" && l.evhuku != "17" && l.evhuku != "23")
    fail(i, "a scene shown in either season uses only sprites 3, 17 and 23, not ", l.evhuku);
  bool shownText = !l.evtext.empty() && info.kind != Kind::Label;
  if (shownText && l.evmojiiro.empty()) fail(i, "a shown text names its colour");
  if (info.kind == Kind::Label || info.kind == Kind::Opening) return;
  if (!shownText) {
    if (!l.evzerufa.empty()) fail(i, "an empty line shows no icon");
    return;
  }
  // Narration is not listed, so the lookup finds nothing and either colour is accepted for it.
  static const std::map<Role, std::string> colours = {
      {Role::Protagonist, "2"}, {Role::Kanopi, "1"},       {Role::Tuzu, "1"},   {Role::Hoseri, "1"},
      {Role::Stranger, "1"},    {Role::Clerk, "1"},        {Role::Sister, "1"}, {Role::Shopkeeper, "2"},
      {Role::Teacher, "2"},     {Role::Announcement, "2"},
  };
  if (auto c = colours.find(info.role); c != colours.end() && l.evmojiiro != c->second)
    fail(i, roleName(info.role), " speaks in colour ", c->second, ", not \"", l.evmojiiro, "\"");
  bool heroine =
      info.role == Role::Kanopi || info.role == Role::Tuzu || info.role == Role::Hoseri || info.role == Role::Stranger;
  if (heroine && !l.evzerufa.empty()) fail(i, "a heroine's line shows no protagonist icon");
}

// Treats each unbroken run of label lines as one choice and stores it in the analysis, where walk
// looks it up by its last line.
void SceneChecker::choices() {
  for (int i = 0; i < n();) {
    if (kind(i) != Kind::Label) {
      ++i;
      continue;
    }
    std::vector<int> block;
    int j = i;
    while (j < n() && kind(j) == Kind::Label) block.push_back(j++);
    // The loop header has no increment; this moves past the whole block.
    i = j;
    for (size_t k = 0; k < block.size(); ++k) {
      int b = block[k];
      // The first label needs staging 5, the second 6, the third 7. A fourth fails through the k
      // >= 3 test.
      if (k >= 3 || entry(L(b).evensyutu) != 5 + static_cast<int>(k))
        fail(b, "the labels of a choice have staging 5, then 6, then 7");
      // Three labels carry the actions 3, 3 and 2: the first two advance at once, so a path runs
      // down to the last, which waits for the choice.
      int want = k + 1 == block.size() ? 2 : 3;
      if (entry(L(b).evdousa) != want) fail(b, "label line ", k + 1, " of ", block.size(), " has action ", want);
    }
    // 31-33 go on with the question that scene 30 asked.
    Kind asker = kind(block[0] - 1);
    bool askedBefore = s_.id >= 31 && s_.id <= 33 && asker == Kind::Opening;
    if (asker != Kind::Text && asker != Kind::Slot && !askedBefore)
      fail(block[0], "a choice comes right after the text line that asks it");
    int after = block.back() + 1;
    for (int b : block) {
      int t = entry(L(b).evsentaku);
      // Past this test t - 1 is a valid index for the separator test below.
      if (t <= b || t >= n()) continue;  // reported with the domains
      if (block.size() == 1) {
        if (t != after) fail(b, "a single option leads to the line right after it");
        if (s_.id != 3 && s_.id != 4) fail(b, "a choice of one stands only in scenes 3 and 4");
      } else if (kind(t - 1) != Kind::Separator) {
        fail(b, "the branch at line ", t, " does not stand right after a separator line");
      }
    }
    // The branches that do not end the scene go on at one common tail.
    std::set<int> tails;
    // A branch that opens another choice has no single tail of its own, so the comparison is
    // dropped for the outer choice.
    bool nested = false;
    for (int b : block) {
      // Reads on from the branch's first line to the first jump, closing or label line. With jumps
      // to 20 and 20 the set holds one tail and passes; with 20 and 24 it holds two and is
      // reported.
      for (int x = entry(L(b).evsentaku); x > b && x < n(); ++x) {
        Kind k = kind(x);
        if (k == Kind::Label) nested = true;
        if (k == Kind::Jump) tails.insert(entry(L(x).evsentaku));
        if (k == Kind::Jump || k == Kind::Closing || k == Kind::Label) break;
      }
    }
    if (!nested && tails.size() > 1) fail(block[0], "the branches of this choice jump to different tails");
    a_.choices.push_back(block);
  }
  for (int i = 1; i < n(); ++i) {
    if (kind(i) != Kind::Jump) continue;
    int t = entry(L(i).evsentaku);
    if (t > i && t < n() && kind(t - 1) != Kind::Separator)
      fail(i, "the jump's target ", t, " does not stand right after a separator line");
  }
}

void SceneChecker::walk() {
  struct State {
    int line = 0;
    Path path;
    // Belongs to one path, so two branches may share a tail. The separate reached vector collects
    // lines over all paths.
    std::vector<bool> seen;
  };
  std::vector<State> todo;
  todo.push_back({0, {}, std::vector<bool>(static_cast<size_t>(n()), false)});
  std::vector<bool> reached(static_cast<size_t>(n()), false);
  while (!todo.empty()) {
    State st = std::move(todo.back());
    todo.pop_back();
    // Six two-way choices in a row give 64 paths and pass; seven would give 128 and stop the walk
    // here, before the sorting and the search for unreached lines.
    if (a_.paths.size() > 64) return fail(-1, "more paths than any scene of the table has");
    for (;;) {
      int i = st.line;
      // Targets that domains has reported, negative ones included, arrive here and end the path
      // before they are used as an index.
      if (i < 0 || i >= n()) {
        fail(-1, "a path runs past the last line");
        break;
      }
      if (st.seen[static_cast<size_t>(i)]) {
        fail(i, "a path meets this line twice");
        break;
      }
      st.seen[static_cast<size_t>(i)] = true;
      reached[static_cast<size_t>(i)] = true;
      st.path.lines.push_back(i);
      const auto& l = L(i);
      if (kind(i) == Kind::Separator) fail(i, "a path reaches a separator line");
      if (int c = entry(l.evkoukando); c > 0) st.path.codes.push_back(c);
      int staging = entry(l.evensyutu), act = entry(l.evdousa);
      if (staging >= 9 && staging <= 12) {
        // Staging 9 sets slot 1 and staging 12 sets slot 4. They must come in that order on a
        // path; a skipped or repeated slot is reported and not stored.
        int slot = staging - 8;
        if (slot != static_cast<int>(st.path.slots.size()) + 1)
          fail(i, "slot ", slot, " is set out of order (", st.path.slots.size(), " set before it)");
        else
          st.path.slots.push_back(entry(l.evsentaku));
      }
      if (isEndAction(act)) {
        // Action 4 draws on the slots set along this path, so a branch that bypasses one of the
        // slot lines is caught even if the scene contains all four.
        if (act == 4 && st.path.slots.size() != 4) fail(i, "a random jump before all four slots are set");
        if (kind(i) != Kind::Closing) fail(i, "a path ends on a line that is not a closing line");
        st.path.end = act;
        // Sorting drops the order in which the codes were met but keeps duplicates.
        std::sort(st.path.codes.begin(), st.path.codes.end());
        a_.paths.push_back(std::move(st.path));
        break;
      }
      if (act == 2) {
        auto block = std::find_if(a_.choices.begin(), a_.choices.end(), [&](const auto& b) { return b.back() == i; });
        if (block == a_.choices.end()) {
          fail(i, "the path waits for a choice that has no buttons");
          break;
        }
        // Counts down so that option 1 is pushed last and followed first. Each option gets its own
        // copy of the state, so codes, slots and visited lines of one branch do not leak into
        // another.
        for (size_t k = block->size(); k-- > 0;) {
          State next = st;
          next.path.options.push_back(static_cast<int>(k) + 1);
          next.line = entry(L((*block)[k]).evsentaku);
          todo.push_back(std::move(next));
        }
        break;
      }
      st.line = staging == 8 ? entry(l.evsentaku) : i + 1;
    }
  }
  // The order is lexicographic: options 1, 2 come before 2, 1. A scene without choices has one
  // path with no options.
  std::sort(a_.paths.begin(), a_.paths.end(), [](const Path& a, const Path& b) { return a.options < b.options; });
  for (int i = 0; i < n(); ++i)
    if (!reached[static_cast<size_t>(i)] && kind(i) != Kind::Separator) fail(i, "no path reaches this line");
}

// Size and id problems do not end the check, except for a scene without lines, where the accesses
// to first and last line below would be out of bounds.
std::vector<std::string> SceneChecker::run() {
  // Clears what an earlier check left in the caller's object, since paths and choices are appended
  // to.
  a_ = Analysis{};
  if (!isTableId(s_.id)) fail(-1, "is not an id of the table");
  if (n() < 2 || n() > 77) fail(-1, "has ", n(), " lines; a scene has 2 to 77");
  if (n() == 0) return problems_;
  a_.lines.resize(static_cast<size_t>(n()));
  for (int i = 0; i < n(); ++i) {
    domains(i);
    a_.lines[static_cast<size_t>(i)].kind = classify(i);
  }
  for (int i = 0; i < n(); ++i) {
    kinds(i);
    texts(i);
    presentation(i);
  }
  // A label repeats the picture of the line before it, but for the heroine
  // coming on in 31-33 and the one face change in 48 and 56.
  int changedLabels = 0;
  for (int i = 1; i < n(); ++i) {
    if (kind(i) != Kind::Label) continue;
    const auto &a = L(i), &b = L(i - 1);
    if (a.evhaikei == b.evhaikei && a.evhuku == b.evhuku && a.evhyoujou == b.evhyoujou) continue;
    // Only the first label of the block may bring the sprite on; the labels after it are compared
    // with the label above them and must match.
    bool bringsHeroine = (s_.id >= 31 && s_.id <= 33) && kind(i - 1) != Kind::Label && a.evhaikei == b.evhaikei;
    bool faceOnly = (s_.id == 48 || s_.id == 56) && a.evhaikei == b.evhaikei && a.evhuku == b.evhuku;
    // The counter rises only when faceOnly holds, so the first face change in the scene is
    // accepted and a second one is reported.
    if (bringsHeroine || (faceOnly && ++changedLabels == 1)) continue;
    fail(i, "a label line repeats the background, sprite and face of the line before it");
  }
  if (kind(n() - 1) != Kind::Closing) fail(n() - 1, "the last line of a scene is a closing line");
  choices();
  walk();
  return problems_;
}

}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Opening:
      return "opening";
    case Kind::Text:
      return "text";
    case Kind::Slot:
      return "slot";
    case Kind::Label:
      return "label";
    case Kind::Separator:
      return "separator";
    case Kind::Jump:
      return "jump";
    case Kind::CutOut:
      return "cut-out";
    case Kind::CutIn:
      return "cut-in";
    case Kind::Closing:
      return "closing";
    case Kind::Unknown:
      break;
  }
  return "unknown";
}

const char* roleName(Role r) {
  switch (r) {
    case Role::None:
      return "nobody";
    case Role::Protagonist:
      return "the protagonist";
    case Role::Kanopi:
      return "kanopi";
    case Role::Tuzu:
      return "tuzu";
    case Role::Hoseri:
      return "hoseri";
    case Role::Stranger:
      return "the not-yet-introduced heroine";
    case Role::Clerk:
      return "the shop clerk";
    case Role::Sister:
      return "the younger sister";
    case Role::Shopkeeper:
      return "the shopkeeper";
    case Role::Teacher:
      return "the teacher";
    case Role::Announcement:
      return "the train announcement";
    case Role::Narration:
      return "narration";
  }
  return "?";
}

// Turns a table cell into a positive number, -1 for an empty cell or -2 for anything else. Signs,
// spaces and leading zeros are refused, so each number has one spelling and comparing cells as
// strings stays reliable.
int entry(std::string_view s) {
  if (s.empty()) return -1;
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (s.size() > 9 || (s.size() > 1 && s[0] == '0')) return -2;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -2;
    v = v * 10 + (c - '0');
  }
  return v == 0 ? -2 : v;  // the table writes "" for none, never "0"
}

bool isTableId(int32_t id) { return (id >= 1 && id <= 212) || id == 230 || id == 500; }

// A pool holds three groups of eight ids, and in each group the offsets 3 to 7 count. The pool at
// 5 gives 8 to 12, 16 to 20 and 24 to 28; the last pool ends at 143 + 16 + 7 = 166.
bool reachedOnlyByJump(int32_t id) {
  if (id == 31 || id == 32 || id == 33 || id == 500) return true;
  for (int32_t p : kPools)
    for (int h = 0; h < 3; ++h)
      if (id >= p + 8 * h + 3 && id <= p + 8 * h + 7) return true;
  return false;
}

// The first three ranges are whole pools of 24 ids, such as 5 to 28.
bool seasonal(int32_t id) {
  return (id >= 5 && id <= 28) || (id >= 34 && id <= 57) || (id >= 143 && id <= 166) || id == 211 || id == 500 ||
         id == 2 || id == 212;
}

// The scene gets its own vector of lines, so changing its entries leaves the source table as it
// was.
Scene copyOf(const scenes::SceneScriptData& data) {
  return Scene{data.id, std::vector<scenes::SceneLine>(data.lines.begin(), data.lines.end())};
}

// Reads one speaker per row, with columns split at white space. Problems are appended to the
// caller's list, and the cast comes back even if incomplete, so the list must be checked before
// the cast is relied on.
Cast loadCast(const std::string& path, std::vector<std::string>& problems) {
  Cast cast;
  std::ifstream in(path);
  if (!in) {
    problems.push_back("cannot read " + path);
    return cast;
  }
  std::string raw;
  while (std::getline(in, raw)) {
    std::istringstream words(raw);
    std::string key, name, colour, icon;
    if (!(words >> key) || key[0] == '#') continue;
    words >> name >> colour >> icon;
    auto role = roleOfKey().find(key);
    if (role == roleOfKey().end()) {
      problems.push_back("the cast names an unknown speaker " + key);
      continue;
    }
    bool ok = true;
    // A single hyphen stands for no name, because an empty column could not be told apart when
    // splitting at white space.
    std::u32string n = name == "-" ? std::u32string() : decode(name, ok);
    bool named = role->second != Role::Narration;
    if (!ok || (named && (n.size() < 2 || n.size() > 4)) || (!named && !n.empty()))
      problems.push_back("the name of " + key + " has 2 to 4 characters (narration none): " + name);
    // Stored even if the name was reported, so the role is not also listed as lacking. A later row
    // with the same key replaces the earlier one.
    cast.names[role->second] = n;
  }
  for (const auto& [key, role] : roleOfKey())
    if (!cast.names.count(role)) problems.push_back("the cast lacks " + key);
  // This lookup inserts an empty name if the role is absent, so it has to come after the loop that
  // reports missing roles.
  if (cast.names[Role::Stranger] != U"\uFF1F\uFF1F\uFF1F")
    problems.push_back("the not-yet-introduced heroine is named by three U+FF1F");
  return cast;
}

// An empty result means that no rule was broken. The analysis is filled either way, but after
// problems it may lack paths.
std::vector<std::string> checkScene(const Scene& scene, const Context& ctx, Analysis& out) {
  return SceneChecker(scene, ctx, out).run();
}

}  // namespace harvest::scenecheck
