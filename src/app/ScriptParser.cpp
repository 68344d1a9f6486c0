/*
 * Turns the text of a script into commands, each carrying its line number and its words rebuilt as
 * source, plus a list of errors by line. The text is cut into lines, each line into tokens, and
 * the first token picks the branch that reads the others through a Reader, which holds the
 * position and the first error. Conditions become a small tree of nodes joined by `not` and `and`.
 * A bad line adds an error and parsing goes on, so one pass reports the faults of the whole
 * script, and the Runner starts no script that has errors.
 */
#include "app/ScriptParser.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

#include "engine/FileRead.h"
#include "engine/LocalClock.h"

namespace app {
namespace {

using Words = std::span<const Token>;

constexpr std::array kAdKinds{std::string_view("banner"), std::string_view("interstitial"),
                              std::string_view("rewarded"), std::string_view("rewarded-interstitial"),
                              std::string_view("app-open")};

// ParseOneCondition looks here to see whether the second word of a condition is a property, which
// makes the first word an object name even when it is also a global word. A property added to
// ParseObjectCondition belongs here too, or it would not work on an object whose name is a global
// word.
constexpr std::array kPropertyWords{
    std::string_view("active"),    std::string_view("inactive"),     std::string_view("text"),
    std::string_view("text~"),     std::string_view("interactable"), std::string_view("sprite"),
    std::string_view("enabled"),   std::string_view("drag"),         std::string_view("kinematic"),
    std::string_view("anim"),      std::string_view("playing"),      std::string_view("clip"),
    std::string_view("intensity"), std::string_view("far-clip"),     std::string_view("position"),
    std::string_view("height"),    std::string_view("active-self"),  std::string_view("inactive-self"),
    std::string_view("moving"),    std::string_view("stopped"),      std::string_view("bearing"),
    std::string_view("number"),    std::string_view("wedged"),       std::string_view("car-ahead")};

// The key names the window reports (engine::Input): letters, digits, F1..F12 and these.
constexpr std::array kNamedKeys{
    std::string_view("space"),  std::string_view("left"),      std::string_view("right"),
    std::string_view("up"),     std::string_view("down"),      std::string_view("escape"),
    std::string_view("return"), std::string_view("backspace"), std::string_view("tab"),
    std::string_view("shift"),  std::string_view("ctrl")};

// Words that start a condition without an object. ParseGlobalCondition treats whatever its
// branches do not match as `ad-showing`, so a word added here needs a branch of its own there.
constexpr std::array kGlobalWords{std::string_view("not"),
                                  std::string_view("scene"),
                                  std::string_view("pref"),
                                  std::string_view("disk"),
                                  std::string_view("sky"),
                                  std::string_view("ambient"),
                                  std::string_view("ambient-intensity"),
                                  std::string_view("volume"),
                                  std::string_view("time-scale"),
                                  std::string_view("log~"),
                                  std::string_view("ad-requests"),
                                  std::string_view("ad-showing")};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view word) {
  for (std::string_view w : list)
    if (w == word) return true;
  return false;
}

// Quoting takes the special meaning from a word: a quoted "and", "within" or "not" is plain text,
// which lets a name or text equal a keyword.
bool IsWord(const Token& t, std::string_view word) {
  return !t.quoted && t.text == word;
}

// Writes back exactly the two escapes Tokenize accepts, so a quoted text in a command's source can
// be tokenized again to the same text.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Rebuilds source text from tokens, so runs of blanks become one space and a trailing comment is
// gone: `click   Horn # loud` becomes `click Horn`. An empty quoted text comes out as `""` and
// stays visible.
std::string Join(Words words) {
  std::string out;
  for (const Token& t : words) {
    if (!out.empty()) out += ' ';
    out += t.quoted ? Quote(t.text) : t.text;
  }
  return out;
}

// Leaves `out` untouched on failure. The number must fill the whole text, so `1.5x` is refused.
bool ParseDouble(std::string_view text, double& out) {
  if (text.empty() || text.size() > 64) return false;
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno only when something goes wrong and does not clear it, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) return false;
  // strtod also reads hexadecimal and "inf"/"nan" spellings; a script number is plain decimal.
  for (char c : copy)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return false;
  out = v;
  return true;
}

// An optional minus and decimal digits; no plus sign (that is the relative +N form), no spaces.
bool ParseInt32(std::string_view text, std::int64_t& out) {
  // Even with leading zeros the text is short enough here that strtoll cannot overflow; the real
  // limit is the 32-bit range checked below.
  if (text.empty() || text.size() > 16) return false;
  // strtoll by itself would skip leading blanks and accept a plus sign. This loop refuses both,
  // and a lone `-` as well, before it is called.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
      return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(copy.c_str(), &end, 10);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  // The result is 64 bits wide but within 32-bit range, so the callers' conversion to double keeps
  // it exact.
  out = v;
  return true;
}

// Reads the words of a condition or command one by one, with errors that name what was expected.
class Reader {
 public:
  // The Reader only views the tokens, so the vector behind them must outlive it and stay unchanged
  // while it reads.
  explicit Reader(Words words) : words_(words) {}

  bool AtEnd() const { return pos_ >= words_.size(); }
  std::size_t Left() const { return words_.size() - pos_; }
  const Token* Peek() const { return AtEnd() ? nullptr : &words_[pos_]; }
  // The words not yet read. Callers keep this view before parsing a condition and later subtract
  // Left() to find which words the condition took.
  Words Rest() const { return words_.subspan(pos_); }
  void SkipAll() { pos_ = words_.size(); }
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  // Keeps the first reason, since the innermost check knows best what was wrong and later calls
  // would only blur it. It returns false so that a caller can write `return r.Fail(...)` or use it
  // as the last operand of a condition.
  bool Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }

  // Any word (a name, a key, a bare or quoted text).
  bool Word(std::string& out, std::string_view what) {
    // Whether the word was quoted does not matter here, so a quoted number or property reads like
    // a bare one. Empty text can only come from `""` and is refused, which lets callers use
    // front() on the result after a success.
    if (AtEnd()) return Fail(fmt::format("missing {}", what));
    out = words_[pos_++].text;
    if (out.empty()) return Fail(fmt::format("empty {}", what));
    return true;
  }
  // A text: quoted, or a single bare word. May be empty when quoted.
  bool Text(std::string& out, std::string_view what) {
    if (AtEnd()) return Fail(fmt::format("missing {}", what));
    out = words_[pos_++].text;
    return true;
  }
  bool Number(double& out, std::string_view what) {
    std::string w;
    if (!Word(w, what)) return false;
    if (!ParseDouble(w, out)) return Fail(fmt::format("{} must be a number, not '{}'", what, w));
    return true;
  }
  bool NonNegative(double& out, std::string_view what) {
    if (!Number(out, what)) return false;
    if (out < 0) return Fail(fmt::format("{} must not be negative", what));
    return true;
  }
  bool Integer(std::int64_t& out, std::string_view what) {
    std::string w;
    if (!Word(w, what)) return false;
    if (!ParseInt32(w, out)) return Fail(fmt::format("{} must be a 32-bit integer, not '{}'", what, w));
    return true;
  }
  // The first spelling gives true and the second false, whatever they mean: `on`/`off`,
  // `foreground`/`background`, and `below`/`above`, where true stands for below.
  bool Bool(bool& out, std::string_view yes, std::string_view no) {
    std::string w;
    if (!Word(w, fmt::format("{}|{}", yes, no))) return false;
    if (w == yes) {
      out = true;
    } else if (w == no) {
      out = false;
    } else {
      return Fail(fmt::format("expected {} or {}, not '{}'", yes, no, w));
    }
    return true;
  }
  // For optional parts: it moves on only when the bare word matches, and a miss records no error,
  // so the caller can try something else at the same position.
  bool Keyword(std::string_view word) {
    if (AtEnd() || !IsWord(words_[pos_], word)) return false;
    ++pos_;
    return true;
  }
  // Closes a command: a word left over is an error, so a misspelt option is reported and not
  // ignored. An earlier failure keeps its own reason.
  bool End() {
    if (failed()) return false;
    if (!AtEnd()) return Fail(fmt::format("unexpected '{}'", words_[pos_].text));
    return true;
  }

 private:
  Words words_;
  // Stays at or below the number of words, because each step forward is taken after an AtEnd
  // check. Left() relies on that to avoid wrapping below zero.
  std::size_t pos_ = 0;
  std::string error_;
};

// "+N" (or "+-N") is relative to the last mark; anything else is an absolute value.
bool ReadMaybeRelative(Reader& r, double& value, bool& relative, std::string_view what) {
  const Token* t = r.Peek();
  if (!t) return r.Fail(fmt::format("missing {}", what));
  // Only a bare word counts as relative. `+5` gives relative and 5, `+-3` gives relative and -3,
  // while a quoted "+5" is taken as absolute and then refused, because ParseInt32 allows no plus
  // sign.
  relative = !t->quoted && !t->text.empty() && t->text.front() == '+';
  std::string word;
  // The result can be ignored: for an empty quoted word the integer check below fails too, and
  // Fail keeps the reason Word gave.
  r.Word(word, what);
  std::int64_t v = 0;
  if (!ParseInt32(relative ? std::string_view(word).substr(1) : std::string_view(word), v))
    return r.Fail(fmt::format("{} must be an integer or +N, not '{}'", what, word));
  value = static_cast<double>(v);
  return true;
}

bool ReadAdKind(Reader& r, std::string& kind) {
  if (!r.Word(kind, "ad kind")) return false;
  if (!IsAdKindName(kind))
    return r.Fail(fmt::format(
        "unknown ad kind '{}' (banner, interstitial, rewarded, rewarded-interstitial, app-open)", kind));
  return true;
}

// Reads the part after `pref` or `disk`; the two differ in the kinds they set and in the integer
// form. `pref int coins +50` becomes PrefIntRelative with number 50, while `disk int coins +50` is
// an error, because only the pref form can be relative to a mark.
bool ParseStoreCondition(Reader& r, Condition& c, bool disk) {
  std::string type;
  if (!r.Word(type, "int, string or absent")) return false;
  if (type == "absent") {
    c.kind = disk ? ConditionKind::DiskAbsent : ConditionKind::PrefAbsent;
    return r.Word(c.name, "key");
  }
  if (type == "string") {
    c.kind = disk ? ConditionKind::DiskString : ConditionKind::PrefString;
    return r.Word(c.name, "key") && r.Text(c.text, "text");
  }
  if (type != "int") return r.Fail(fmt::format("expected int, string or absent, not '{}'", type));
  if (!r.Word(c.name, "key")) return false;
  if (disk) {
    c.kind = ConditionKind::DiskInt;
    std::int64_t v = 0;
    if (!r.Integer(v, "value")) return false;
    c.number = static_cast<double>(v);
    return true;
  }
  bool relative = false;
  if (!ReadMaybeRelative(r, c.number, relative, "value")) return false;
  c.kind = relative ? ConditionKind::PrefIntRelative : ConditionKind::PrefInt;
  return true;
}

// The caller has already consumed `head` and checked it against the global words, with `not`
// handled there, so the code after the last branch can only mean `ad-showing`.
bool ParseGlobalCondition(Reader& r, const std::string& head, Condition& c) {
  if (head == "scene") {
    c.kind = ConditionKind::Scene;
    return r.Word(c.name, "scene name or index");
  }
  if (head == "pref") return ParseStoreCondition(r, c, false);
  if (head == "disk") return ParseStoreCondition(r, c, true);
  if (head == "sky") {
    c.kind = ConditionKind::Sky;
    return r.Text(c.text, "sky material");
  }
  if (head == "ambient") {
    c.kind = ConditionKind::Ambient;
    // Takes as many numbers as the array has elements, so the size of `values` decides how many
    // channels a script must give.
    for (double& v : c.values)
      if (!r.Number(v, "colour channel")) return false;
    return true;
  }
  if (head == "ambient-intensity" || head == "volume" || head == "time-scale") {
    c.kind = head == "volume"       ? ConditionKind::Volume
             : head == "time-scale" ? ConditionKind::TimeScale
                                    : ConditionKind::AmbientIntensity;
    return r.Number(c.number, "value");
  }
  if (head == "log~") {
    c.kind = ConditionKind::LogContains;
    return r.Text(c.text, "text");
  }
  if (head == "ad-requests") {
    if (!ReadAdKind(r, c.name)) return false;
    bool relative = false;
    if (!ReadMaybeRelative(r, c.number, relative, "count")) return false;
    // Whether the count is relative is known only after it has been read, so the kind is set last.
    c.kind = relative ? ConditionKind::AdRequestsRelative : ConditionKind::AdRequests;
    return true;
  }
  // ad-showing
  c.kind = ConditionKind::AdShowing;
  if (!r.Word(c.name, "ad kind or none")) return false;
  // `none` is no ad kind and IsAdKindName refuses it, so it needs its own test.
  if (c.name != "none" && !IsAdKindName(c.name))
    return r.Fail(fmt::format("unknown ad kind '{}' (or none)", c.name));
  return true;
}

// The name comes first and the property decides which fields of the condition are filled. Apart
// from `position` and `height`, each property returns from its own branch; those two fall through
// to the shared tolerance at the end.
bool ParseObjectCondition(Reader& r, Condition& c) {
  if (!r.Word(c.name, "object name")) return false;
  std::string prop;
  if (!r.Word(prop, "property (active, inactive, text, ...)")) return false;
  if (prop == "active" || prop == "inactive") {
    c.kind = prop == "active" ? ConditionKind::Active : ConditionKind::Inactive;
    return true;
  }
  if (prop == "active-self" || prop == "inactive-self") {
    c.kind = prop == "active-self" ? ConditionKind::ActiveSelf : ConditionKind::InactiveSelf;
    return true;
  }
  if (prop == "moving" || prop == "stopped") {
    c.kind = prop == "moving" ? ConditionKind::Moving : ConditionKind::Stopped;
    return true;
  }
  if (prop == "text" || prop == "text~") {
    c.kind = prop == "text" ? ConditionKind::Text : ConditionKind::TextContains;
    return r.Text(c.text, "text");
  }
  if (prop == "sprite" || prop == "clip") {
    c.kind = prop == "sprite" ? ConditionKind::Sprite : ConditionKind::Clip;
    return r.Text(c.text, prop);
  }
  if (prop == "interactable" || prop == "enabled" || prop == "kinematic" || prop == "playing") {
    c.kind = prop == "interactable" ? ConditionKind::Interactable
             : prop == "enabled"    ? ConditionKind::Enabled
             : prop == "kinematic"  ? ConditionKind::Kinematic
                                    : ConditionKind::Playing;
    return r.Bool(c.flag, "true", "false");
  }
  if (prop == "anim") {
    c.kind = ConditionKind::Anim;
    return r.Word(c.text, "animator parameter") && r.Bool(c.flag, "true", "false");
  }
  if (prop == "drag" || prop == "intensity" || prop == "far-clip") {
    c.kind = prop == "drag"        ? ConditionKind::Drag
             : prop == "intensity" ? ConditionKind::Intensity
                                   : ConditionKind::FarClip;
    return r.Number(c.number, prop);
  }
  if (prop == "bearing") {
    // NAME bearing left|right|off DEG [ahead M]: the minimap's line turns away by more than DEG, to
    // that side or (off) to either.
    c.kind = ConditionKind::Bearing;
    if (!r.Word(c.text, "left, right or off")) return false;
    if (c.text != "left" && c.text != "right" && c.text != "off")
      return r.Fail(fmt::format("expected left, right or off, not '{}'", c.text));
    if (!r.NonNegative(c.number, "angle")) return false;
    // The default goes in first, so leaving out `ahead` keeps it. The distance shares the array
    // that holds coordinates in other kinds: `Map bearing off 30 ahead 20` gives text "off",
    // number 30 and values[0] 20.
    c.values[0] = kDefaultBearingAhead;
    if (r.Keyword("ahead")) return r.NonNegative(c.values[0], "distance");
    return true;
  }
  if (prop == "number") {
    c.kind = ConditionKind::Number;
    bool below = false;
    // `Speed number above 40` gives flag false and number 40; with `below` the flag is true.
    if (!r.Bool(below, "below", "above")) return false;
    c.flag = below;
    return r.Number(c.number, "value");
  }
  if (prop == "wedged" || prop == "car-ahead") {
    c.kind = prop == "wedged" ? ConditionKind::Wedged : ConditionKind::CarAhead;
    return r.NonNegative(c.number, prop == "wedged" ? "seconds" : "distance");
  }
  if (prop == "position") {
    c.kind = ConditionKind::Position;
    for (int i = 0; i < 3; ++i)
      if (!r.Number(c.values[i], "coordinate")) return false;
  } else if (prop == "height") {
    c.kind = ConditionKind::Height;
    if (!r.Number(c.number, "height")) return false;
  } else {
    return r.Fail(fmt::format("unknown property '{}' of {}", prop, c.name));
  }
  // Only `position` and `height` get here. `Car height 2 within 0.5` sets the tolerance to 0.5;
  // without `within` the default stays.
  c.tolerance = kDefaultPositionTolerance;
  if (r.Keyword("within")) return r.NonNegative(c.tolerance, "distance");
  return true;
}

// `not` nests by recursion (parsing, evaluating, freeing): a bound keeps a hostile line from
// exhausting the stack. No script needs more than a double negation.
constexpr int kMaxConditionDepth = 16;

bool ParseOneCondition(Reader& r, Condition& c, int depth);

// Conditions joined by `and` (each one may start with `not`, which takes that one alone).
bool ParseConditionWords(Reader& r, Condition& c, int depth = 0) {
  // Builds the tree to the left: `a and b and c` becomes And(And(a, b), c). The source of the
  // outermost node is left to the caller, while the nodes below it get theirs here from the words
  // they took.
  const Words first = r.Rest();
  if (!ParseOneCondition(r, c, depth)) return false;
  while (r.Keyword("and")) {
    // Each join pushes the left side one level deeper, so it counts toward the same bound as
    // `not`. Sixteen joins pass and the seventeenth fails, and a `not` to the right of a join
    // starts from the depth reached so far.
    if (++depth > kMaxConditionDepth)
      return r.Fail(fmt::format("too many joined conditions (at most {})", kMaxConditionDepth));
    auto left = std::make_shared<Condition>(std::move(c));
    // The extra 1 drops the `and` just read. For `A active and B inactive` there are 5 words and 2
    // are left, so 5 - 2 - 1 = 2 words, `A active`, belong to the left side. At a later join the
    // same sum covers everything joined so far.
    left->source = Join(first.first(first.size() - r.Left() - 1));
    const Words rightWords = r.Rest();
    auto right = std::make_shared<Condition>();
    if (!ParseOneCondition(r, *right, depth)) return false;
    // A following `and` has not been read yet, so the difference covers exactly the words of the
    // right-hand condition.
    right->source = Join(rightWords.first(rightWords.size() - r.Left()));
    // Moving from the condition leaves its plain numbers and flags in place. A fresh one keeps the
    // left side's values out of the joining node.
    c = Condition{};
    c.kind = ConditionKind::And;
    c.inner = std::move(left);
    c.other = std::move(right);
  }
  return true;
}

bool ParseOneCondition(Reader& r, Condition& c, int depth) {
  if (depth > kMaxConditionDepth)
    return r.Fail(fmt::format("too many nested 'not' (at most {})", kMaxConditionDepth));
  const Token* head = r.Peek();
  if (!head) return r.Fail("missing condition");
  Words rest = r.Rest();
  // A bare property in second place wins over a global first word: `volume active` asks about an
  // object named volume. Quoting the second word prevents this, so the log text in `log~ "text"`
  // and the object in `not "enabled" active` need their quotes.
  const bool objectForm = rest.size() >= 2 && !rest[1].quoted && OneOf(kPropertyWords, rest[1].text);
  if (!head->quoted && OneOf(kGlobalWords, head->text) && !objectForm) {
    const std::string word = head->text;
    std::string skip;
    // Only steps past the word already copied above; its text is not needed again.
    r.Word(skip, "condition");
    if (word == "not") {
      auto inner = std::make_shared<Condition>();
      const Words innerWords = r.Rest();
      // Reads a single condition and leaves any `and` to the caller, so `not A active and B
      // active` becomes And(Not(A active), B active).
      if (!ParseOneCondition(r, *inner, depth + 1)) return false;
      inner->source = Join(innerWords.first(innerWords.size() - r.Left()));
      c.kind = ConditionKind::Not;
      c.inner = std::move(inner);
      return true;
    }
    return ParseGlobalCondition(r, word, c);
  }
  return ParseObjectCondition(r, c);
}

// Reads "[within S]" from the end of the words of a wait-until, leaving the condition words.
Words SplitWithin(Words words, double& within, std::string& error) {
  within = kDefaultWaitUntilSeconds;
  // Only the last two words are looked at. In `wait-until Car height 2 within 1 within 30` the 30
  // is the time limit and `within 1` stays as the tolerance. With a single `within` the number is
  // the time limit and the tolerance keeps its default, whereas `expect` reads the same words as a
  // tolerance.
  if (words.size() >= 2 && IsWord(words[words.size() - 2], "within")) {
    // No Reader is involved here, so the failure travels in `error`, which the caller tests before
    // parsing the condition.
    if (!ParseDouble(words.back().text, within) || within < 0)
      error = fmt::format("within needs a number of seconds, not '{}'", words.back().text);
    return words.first(words.size() - 2);
  }
  return words;
}

bool ParseDrive(Reader& r, Command& c) {
  if (r.Keyword("release")) {
    c.kind = CommandKind::DriveRelease;
    return r.End();
  }
  c.kind = CommandKind::Drive;
  if (r.AtEnd()) return r.Fail("drive needs throttle T, steer S, brake B or release");
  while (!r.AtEnd()) {
    std::string key;
    r.Word(key, "input");
    // Points at the field the key names, so one piece of code checks and stores all three inputs.
    // An unknown or empty key gives null and ends the command.
    std::optional<double>* slot = key == "throttle" ? &c.drive.throttle
                                  : key == "steer"  ? &c.drive.steer
                                  : key == "brake"  ? &c.drive.brake
                                                    : nullptr;
    if (!slot) return r.Fail(fmt::format("unknown drive input '{}' (throttle, steer, brake)", key));
    // Inputs may come in any order but once each. Those not named stay without a value: `drive
    // throttle 1 steer -0.5` leaves brake empty, which is different from 0.
    if (slot->has_value()) return r.Fail(fmt::format("{} given twice", key));
    double v = 0;
    if (!r.Number(v, key)) return false;
    // The brake runs from 0 to 1, throttle and steering from -1 to 1; the ends are allowed.
    const double low = key == "brake" ? 0.0 : -1.0;
    if (v < low || v > 1) return r.Fail(fmt::format("{} must be within {}..1", key, low));
    *slot = v;
  }
  return true;
}

bool ParseSetPref(Reader& r, Command& c) {
  std::string type;
  if (!r.Word(type, "int or string")) return false;
  if (type == "int") {
    c.kind = CommandKind::SetPrefInt;
    std::int64_t v = 0;
    // Integer accepts no plus sign, so a stored value is set outright and has no relative form
    // here.
    if (!r.Word(c.name, "key") || !r.Integer(v, "value")) return false;
    c.number = static_cast<double>(v);
    return r.End();
  }
  if (type == "string") {
    c.kind = CommandKind::SetPrefString;
    return r.Word(c.name, "key") && r.Text(c.text, "text") && r.End();
  }
  return r.Fail(fmt::format("expected int or string, not '{}'", type));
}

bool ParseSetClock(Reader& r, Command& c) {
  std::string when;
  if (!r.Word(when, "date-time or +DURATION")) return false;
  // Word has refused empty text, so front() is valid. The plus is cut off and the minus stays, so
  // `-2h` reaches the duration parser with its sign.
  if (when.front() == '+' || when.front() == '-') {
    const std::string_view body =
        when.front() == '+' ? std::string_view(when).substr(1) : std::string_view(when);
    const std::optional<double> seconds = engine::DateTime::ParseDuration(body);
    if (!seconds) return r.Fail(fmt::format("bad duration '{}' (like 23h59m, 24h, -2h, 90s)", when));
    c.kind = CommandKind::SetClockRelative;
    c.number = *seconds;
    return r.End();
  }
  // Parsing is only a check at this point, so that a bad date is reported before the script runs;
  // the command keeps the text.
  if (!engine::DateTime::Parse(when))
    return r.Fail(fmt::format("bad date-time '{}' (like 2026-12-23T10:00:00)", when));
  c.kind = CommandKind::SetClock;
  c.text = when;
  return r.End();
}

bool ParseSet(Reader& r, Command& c) {
  std::string what;
  if (!r.Word(what, "setting")) return false;
  if (what == "time-scale") {
    c.kind = CommandKind::SetTimeScale;
    if (!r.NonNegative(c.number, "time scale")) return false;
    if (c.number > kMaxTimeScale)
      return r.Fail(fmt::format("time scale must be within 0..{}, not {}", kMaxTimeScale, c.number));
    return r.End();
  }
  if (what == "online") {
    c.kind = CommandKind::SetOnline;
    return r.Bool(c.flag, "true", "false") && r.End();
  }
  if (what == "clock") return ParseSetClock(r, c);
  if (what == "app") {
    c.kind = CommandKind::SetApp;
    return r.Bool(c.flag, "foreground", "background") && r.End();
  }
  if (what == "ram-mb") {
    c.kind = CommandKind::SetRamMb;
    std::int64_t v = 0;
    // When the word is no integer, Integer has already given its reason and Fail keeps it. The
    // message here therefore appears only for zero or a negative number.
    if (!r.Integer(v, "memory") || v <= 0) return r.Fail("ram-mb needs a positive number of MB");
    c.number = static_cast<double>(v);
    return r.End();
  }
  if (what == "next-random-int") {
    c.kind = CommandKind::SetNextRandomInt;
    std::int64_t v = 0;
    if (!r.Integer(v, "integer")) return false;
    c.number = static_cast<double>(v);
    return r.End();
  }
  if (what == "pref") return ParseSetPref(r, c);
  if (what == "ads") {
    c.kind = CommandKind::SetAds;
    // The settings are taken as one text and not examined here, so settings with blanks in them
    // must be quoted.
    return r.Text(c.text, "ad settings") && r.End();
  }
  return r.Fail(fmt::format("unknown setting '{}'", what));
}

// Also serves `press key` with nothing after it: the caller looks for the keyboard form only when
// two words are left, so that line presses an object named key.
bool ParseName(Reader& r, Command& c, CommandKind kind) {
  c.kind = kind;
  return r.Word(c.name, "object name") && r.End();
}

bool IsKeyName(std::string_view key) {
  // Single characters are settled here, so a lone `f` is the letter and not an unfinished function
  // key. Capitals are refused.
  if (key.size() == 1) return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
    int n = 0;
    for (char ch : key.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      // Builds the number digit by digit: `f12` gives 1, then 12, and passes; `f0` and `f13` fail
      // the range. No named key starts with f, so the list below need not be searched for such
      // words.
      n = n * 10 + (ch - '0');
    }
    return n >= 1 && n <= 12;
  }
  return OneOf(kNamedKeys, key);
}

// press key KEY [while CONDITION] / release key KEY: a keyboard key held as the window reports it.
bool ParseKey(Reader& r, Command& c, bool press) {
  c.kind = press ? CommandKind::PressKey : CommandKind::ReleaseKey;
  if (!r.Word(c.name, "key")) return false;
  if (!IsKeyName(c.name))
    return r.Fail(
        fmt::format("unknown key '{}' (a..z, 0..9, f1..f12, space, left, right, up, down, escape, "
                    "return, backspace, tab, shift, ctrl)",
                    c.name));
  // Only a press can carry a condition. A `while` after `release key up` reaches End and is
  // reported as unexpected.
  if (!press || !r.Keyword("while")) return r.End();
  const Words condWords = r.Rest();
  Condition cond;
  if (!ParseConditionWords(r, cond) || !r.End()) return false;
  cond.source = Join(condWords);
  c.condition = std::move(cond);
  return true;
}

// Needs at least one word, since it looks at the first straight away, and an empty `error`, since
// the wait-until branch takes any text in it as a failure. The checks of each branch are chained
// with &&, so the first that fails stops the branch. After a failure the command may be half
// filled and must be dropped.
bool ParseCommandWords(Words words, Command& c, std::string& error) {
  Reader r(words);
  const Token& head = words.front();
  if (head.quoted) {
    error = "a line must start with a command";
    return false;
  }
  std::string cmd;
  r.Word(cmd, "command");
  bool ok = false;
  if (cmd == "wait") {
    c.kind = CommandKind::Wait;
    ok = r.NonNegative(c.number, "seconds") && r.End();
  } else if (cmd == "wait-frames") {
    c.kind = CommandKind::WaitFrames;
    std::int64_t n = 0;
    // Fail returns false, so the middle operand both rejects a negative count and records why.
    ok = r.Integer(n, "frame count") && (n >= 0 || r.Fail("frame count must not be negative")) && r.End();
    c.number = static_cast<double>(n);
  } else if (cmd == "wait-until" || cmd == "expect") {
    c.kind = cmd == "expect" ? CommandKind::Expect : CommandKind::WaitUntil;
    Words condWords = r.Rest();
    if (c.kind == CommandKind::WaitUntil) condWords = SplitWithin(condWords, c.within, error);
    if (!error.empty()) return false;
    // A second Reader is needed because a wait-until condition ends before its time limit. Its
    // errors are its own, so the failure is returned right below; the shared exit would read the
    // other Reader, which has none.
    Reader cr(condWords);
    Condition cond;
    ok = ParseConditionWords(cr, cond) && cr.End();
    if (!ok) {
      error = cr.error();
      return false;
    }
    cond.source = Join(condWords);
    c.condition = std::move(cond);
    r.SkipAll();
  } else if (cmd == "expect-never") {
    c.kind = CommandKind::ExpectNever;
    Condition cond;
    ok = ParseConditionWords(r, cond) && r.End();
    if (ok) {
      // Everything after the command word is the condition; no time limit is split off, so a
      // trailing `within` is left for the condition to read.
      cond.source = Join(words.subspan(1));
      c.condition = std::move(cond);
    }
  } else if (cmd == "click") {
    ok = ParseName(r, c, CommandKind::Click);
  } else if (cmd == "press" || cmd == "release") {
    // "press key up" holds a keyboard key; "press Brake()" is a pointer on a control.
    if (r.Left() >= 2 && r.Keyword("key"))
      ok = ParseKey(r, c, cmd == "press");
    else
      ok = ParseName(r, c, cmd == "press" ? CommandKind::Press : CommandKind::Release);
  } else if (cmd == "type") {
    c.kind = CommandKind::Type;
    // The text may be empty when quoted, so `type Field ""` is a valid command.
    ok = r.Word(c.name, "object name") && r.Text(c.text, "text") && r.End();
  } else if (cmd == "toggle") {
    c.kind = CommandKind::Toggle;
    ok = r.Word(c.name, "object name") && r.Bool(c.flag, "on", "off") && r.End();
  } else if (cmd == "slide") {
    c.kind = CommandKind::Slide;
    ok = r.Word(c.name, "object name") && r.Number(c.number, "value") && r.End();
  } else if (cmd == "drive") {
    ok = ParseDrive(r, c) && r.End();
  } else if (cmd == "drag-pointer") {
    c.kind = CommandKind::DragPointer;
    ok = r.Number(c.number, "movement") && r.End();
  } else if (cmd == "autodrive") {
    c.kind = CommandKind::Autodrive;
    // `to` is optional, but once given it must be followed by a tag. Without it the name stays
    // empty.
    ok = (!r.Keyword("to") || r.Word(c.name, "tag")) && r.End();
  } else if (cmd == "set") {
    ok = ParseSet(r, c);
  } else if (cmd == "relaunch") {
    c.kind = CommandKind::Relaunch;
    c.flag = r.Keyword("crash");
    ok = r.End();
  } else if (cmd == "mark") {
    std::string what;
    ok = r.Word(what, "pref or ad-requests");
    if (ok && what == "pref") {
      c.kind = CommandKind::MarkPref;
      ok = r.Word(c.name, "key") && r.End();
    } else if (ok && what == "ad-requests") {
      c.kind = CommandKind::MarkAdRequests;
      ok = ReadAdKind(r, c.name) && r.End();
    } else if (ok) {
      ok = r.Fail(fmt::format("mark takes pref KEY or ad-requests KIND, not '{}'", what));
    }
  } else if (cmd == "dump") {
    c.kind = CommandKind::Dump;
    ok = (r.AtEnd() || r.Word(c.name, "object name")) && r.End();
  } else if (cmd == "screenshot") {
    c.kind = CommandKind::Screenshot;
    ok = r.Word(c.name, "file") && r.End();
  } else if (cmd == "log") {
    c.kind = CommandKind::Log;
    ok = r.Text(c.text, "text") && r.End();
  } else {
    error = fmt::format("unknown command '{}'", cmd);
    return false;
  }
  if (!ok) error = r.error();
  return ok;
}

}  // namespace

bool IsAdKindName(std::string_view kind) {
  return OneOf(kAdKinds, kind);
}

// Returns the error, or nothing on success. After an error `out` holds the words read before it
// and should not be used.
std::optional<std::string> Tokenize(std::string_view line, std::vector<Token>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as a blank, so files with Windows line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Outside quotes a `#` ends the line's content even in the middle of a word: `Horn#1` gives
    // only Horn. A name containing one must be quoted.
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          if (i >= line.size()) return "a backslash ends the line inside quotes";
          const char e = line[i++];
          // Unknown escapes are errors, so a path written with single backslashes inside quotes is
          // reported and not silently changed.
          if (e != '"' && e != '\\') return fmt::format("unknown escape '\\{}' (only \\\" and \\\\)", e);
          token.text += e;
          continue;
        }
        token.text += q;
      }
      if (!closed) return "unclosed quote";
      // Without this, `"a"b` would quietly become two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        return "a closing quote must be followed by a space";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        if (line[i] == '"') return "a quote inside a word";
        token.text += line[i++];
      }
    }
    // A quoted empty text still makes a token, with empty text; bare tokens have at least one
    // character.
    out.push_back(std::move(token));
  }
  return std::nullopt;
}

// Parses a condition on its own. No words at all is an ordinary failure ("missing condition"), and
// `error` may be null when the caller does not want the reason.
std::optional<Condition> ParseCondition(const std::vector<Token>& words, std::string* error) {
  Reader r{Words(words)};
  Condition c;
  if (!ParseConditionWords(r, c) || !r.End()) {
    if (error) *error = r.error();
    return std::nullopt;
  }
  c.source = Join(Words(words));
  return c;
}

Script ParseScript(std::string_view text) {
  Script script;
  // Some editors start a UTF-8 file with a byte-order mark; it is not part of the first command.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNo = 0;
  std::size_t start = 0;
  std::vector<Token> words;
  // The comparison includes the end so that empty text and text after the last newline still count
  // as a line; setting start to size + 1 is what ends the loop. For "a\n" this gives a second,
  // empty line, which is skipped.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    ++lineNo;
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Checked before the line is split, so an overlong line costs no tokens and the joins and
    // nesting below work on bounded input.
    if (line.size() > kMaxLineBytes) {
      script.errors.push_back({lineNo, fmt::format("the line is longer than {} characters", kMaxLineBytes)});
      continue;
    }
    if (auto bad = Tokenize(line, words)) {
      script.errors.push_back({lineNo, *bad});
      continue;
    }
    // Blank and comment-only lines give no words. Skipping them also meets ParseCommandWords' need
    // for a first word, and they still count in the line numbers.
    if (words.empty()) continue;
    Command c;
    c.line = lineNo;
    c.source = Join(Words(words));
    std::string error;
    if (!ParseCommandWords(Words(words), c, error)) {
      script.errors.push_back({lineNo, error.empty() ? "cannot parse" : error});
      continue;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

Script ParseScriptFile(const std::string& path) {
  // Only a regular file of a bounded size: a FIFO would block before the first frame, /dev/zero would
  // fill memory, and a directory would read as an empty script.
  const engine::FileText file = engine::ReadRegularFile(path, kMaxScriptBytes);
  if (!file.text) {
    Script s;
    s.errors.push_back({0, fmt::format("cannot read script file {}: it {}", path, file.error)});
    return s;
  }
  return ParseScript(*file.text);
}

}  // namespace app
