/*
 * Turns a recorded run into lines of text and back. On the way out, each writer function returns
 * finished text for one kind of record and touches no file. On the way in, ParseRecording cuts the
 * text into lines, has a Line_Reader split each into tokens, and hands it to the Read function for
 * its kind, moving through magic, header, frames and end in that order. What precedes a frame line
 * gathers in a pending frame that the frame line completes; answers and checks go to the frame
 * before them. A writer and its reader must agree on the order and number of values, so change
 * them together.
 */
#include "app/Run_Recording.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace app {
namespace {

using platform::ads::SimulatedAdNetwork;

// Limits that keep a hostile file from asking for much: a line's tokens and an event's numbers.
constexpr std::size_t kMaxTokens = 64;
// Far below kMaxTokens: an event with 16 values has 23 tokens, so the value limit is met before
// the token limit.
constexpr std::size_t kMaxEventValues = 16;
// Together with kMaxFrames this bounds the sum of the counts: 20,000,000 lines of 1,000,000,000
// frames make 2e16, which a 64-bit counter holds without wrapping.
constexpr std::uint64_t kMaxFramesPerLine = 1'000'000'000;
// Counts frame lines, not frames played: "frames 500 0.5" uses up one of them.
constexpr std::size_t kMaxFrames = 20'000'000;

std::string Number(double v) {
  return fmt::format("{}", v);
}
// Floats need their own overload. Widened to double, 0.1f would print as 0.10000000149011612; as a
// float it prints as 0.1 and still reads back to the same float.
std::string Number(float v) {
  return fmt::format("{}", v);
}

// The inverse of Names. The space is the separator, so a name must not hold one: "a b" would come
// back as two names.
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// --- Reading ------------------------------------------------------------------------------------------

struct Token {
  std::string text;
  // Keeps the string "5" apart from the number 5: Text takes only quoted tokens, while Integer and
  // Real refuse them. Word ignores the difference.
  bool quoted = false;
};

// Splits one line into tokens and reads them by position, where token 0 is the key. Call Split
// first, as the other methods look only at the tokens it made. The reading methods return false on
// bad input and leave the reason in Error, so calls can be chained with && or || and stop at the
// first failure.
class Line_Reader {
 public:
  Line_Reader(std::string_view line, int number) : line_(line), number_(number) {}

  // The line's tokens; false with the reason in error_.
  bool Split() {
    std::size_t i = 0;
    while (i < line_.size()) {
      if (line_[i] == ' ') {
        ++i;
        continue;
      }
      // Tested before a token is added, so 64 tokens pass and the start of a 65th fails.
      if (tokens_.size() >= kMaxTokens) return Fail("too many words on one line");
      Token t;
      if (line_[i] == '"') {
        t.quoted = true;
        ++i;
        bool closed = false;
        // The loop has two ways out besides a bad escape: the closing quote, which sets closed, or
        // the end of the line. A backslash as the last character also leaves it with closed still
        // false, and so is reported as an unclosed string.
        while (i < line_.size()) {
          const char c = line_[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          if (c != '\\') {
            t.text += c;
            continue;
          }
          if (i >= line_.size()) break;
          const char e = line_[i++];
          if (e == 'n')
            t.text += '\n';
          else if (e == 't')
            t.text += '\t';
          else if (e == '"' || e == '\\')
            t.text += e;
          else
            return Fail(
                fmt::format("unknown escape \\{} in a string", engine::Log::Escaped(std::string(1, e))));
        }
        if (!closed) return Fail("a string is not closed");
      } else {
        // A bare word runs to the next space or the end of the line, and a quote inside it is an
        // ordinary character. So event "tap" 5 gives event, the quoted tap, and 5.
        const std::size_t end = line_.find(' ', i);
        t.text = std::string(line_.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? line_.size() : end;
      }
      tokens_.push_back(std::move(t));
    }
    return true;
  }

  // The first reason is kept and later ones are dropped. That lets a caller such as ReadEvent add
  // a general message after a failed chain: it shows only when no more exact one was set. Returns
  // false so that callers can return it directly.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = fmt::format("line {}: {}", number_, why);
    return false;
  }
  const std::string& Error() const { return error_; }
  std::size_t Count() const { return tokens_.size(); }
  // Throws when there is no such token, so callers check Count or Need first.
  const std::string& Word(std::size_t i) const { return tokens_.at(i).text; }

  // n counts the key as well, while the message counts only the values: a dt line with three
  // tokens fails Need(2) with "dt takes 1 value, not 2".
  bool Need(std::size_t n, std::string_view what) {
    if (tokens_.size() == n) return true;
    return Fail(
        fmt::format("{} takes {} value{}, not {}", what, n - 1, n == 2 ? "" : "s", tokens_.size() - 1));
  }
  bool Text(std::size_t i, std::string& out) {
    if (i >= tokens_.size() || !tokens_[i].quoted)
      return Fail(fmt::format("value {} must be a quoted string", i));
    out = tokens_[i].text;
    return true;
  }
  template <class T>
  bool Integer(std::size_t i, T& out) {
    if (i >= tokens_.size()) return Fail("a value is missing");
    const std::string& s = tokens_[i].text;
    // from_chars takes no leading space or plus sign and reports a number that does not fit T.
    // Comparing end with the end of the token also refuses trailing characters, as in "12x". On
    // failure out may already hold a value, so it must not be used then.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (tokens_[i].quoted || ec != std::errc() || end != s.data() + s.size())
      return Fail(fmt::format("'{}' is not a whole number in range", engine::Log::Escaped(s)));
    return true;
  }
  template <class T>
  bool Real(std::size_t i, T& out) {
    if (i >= tokens_.size()) return Fail("a value is missing");
    const std::string& s = tokens_[i].text;
    // from_chars also accepts "inf" and "nan"; the isfinite test below keeps them out of the
    // sizes, positions and times read here.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (tokens_[i].quoted || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out))
      return Fail(fmt::format("'{}' is not a number", engine::Log::Escaped(s)));
    return true;
  }
  bool Flag(std::size_t i, bool& out) {
    int v = 0;
    if (!Integer(i, v)) return false;
    if (v != 0 && v != 1) return Fail("a flag is 0 or 1");
    out = v == 1;
    return true;
  }

 private:
  // A view into the caller's text, which must live as long as the reader. The tokens hold copies
  // of their own.
  std::string_view line_;
  int number_;
  std::vector<Token> tokens_;
  std::string error_;
};

// Splits at spaces and skips empty pieces, so an empty string gives no names and double spaces do
// no harm.
std::vector<std::string> Names(const std::string& joined) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < joined.size()) {
    const std::size_t space = joined.find(' ', start);
    const std::size_t end = space == std::string::npos ? joined.size() : space;
    if (end > start) out.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Twelve tokens: the key, three flags, four numbers and four quoted lists, in the order InputLine
// writes them. The state should come in fresh, since the axes are appended to it.
bool ReadInput(Line_Reader& r, engine::Input::State& in) {
  if (!r.Need(12, "input")) return false;
  std::string held, down, up, axes;
  if (!r.Flag(1, in.primaryDown) || !r.Flag(2, in.primaryHeld) || !r.Flag(3, in.primaryUp) ||
      !r.Real(4, in.pointerPosition.x) || !r.Real(5, in.pointerPosition.y) || !r.Real(6, in.mouseX) ||
      !r.Real(7, in.mouseY) || !r.Text(8, held) || !r.Text(9, down) || !r.Text(10, up) || !r.Text(11, axes))
    return false;
  in.held = Names(held);
  in.down = Names(down);
  in.up = Names(up);
  for (const std::string& pair : Names(axes)) {
    // Searches from the right, so an axis name may itself hold an equals sign: "a=b=0.5" is axis
    // "a=b" at 0.5.
    const std::size_t eq = pair.rfind('=');
    float v = 0;
    if (eq == std::string::npos) return r.Fail("an axis is NAME=VALUE");
    const char* begin = pair.data() + eq + 1;
    const auto [end, ec] = std::from_chars(begin, pair.data() + pair.size(), v);
    if (ec != std::errc() || end != pair.data() + pair.size() || !std::isfinite(v))
      return r.Fail("an axis value is not a number");
    in.axes.emplace_back(pair.substr(0, eq), v);
  }
  return true;
}

bool ReadScreen(Line_Reader& r, Recorded_Screen& s) {
  return r.Need(7, "screen") && r.Real(1, s.uiWidth) && r.Real(2, s.uiHeight) &&
         r.Integer(3, s.network.widthPx) && r.Integer(4, s.network.heightPx) &&
         r.Real(5, s.network.density) && r.Flag(6, s.network.hasWindow);
}

bool ReadEvent(Line_Reader& r, engine::Journal_Entry& e) {
  std::size_t count = 0;
  // The count must be known before the length of the line can be checked, so this first asks for
  // the six tokens that stand ahead of the values.
  if (r.Count() < 6 || !r.Text(1, e.kind) || !r.Integer(2, e.object) || !r.Integer(3, e.component) ||
      !r.Text(4, e.text) || !r.Integer(5, count))
    return r.Fail("event takes KIND OBJECT COMPONENT TEXT COUNT VALUES... PATH");
  // Must come before the sum below. A count of the largest std::size_t would make 7 + count wrap
  // round to 6, which a six-token line satisfies, and the resize would then ask for that huge
  // count.
  if (count > kMaxEventValues) return r.Fail("an event holds too many values");
  // Key, kind, object, component, text, count and path make seven. With two values the line has
  // nine tokens: the values are 6 and 7, the path is 8.
  if (!r.Need(7 + count, "this event")) return false;
  e.values.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    if (!r.Real(6 + i, e.values[i])) return false;
  return r.Text(6 + count, e.path);
}

bool ReadAnswer(Line_Reader& r, Recorded_Answer& a) {
  if (r.Count() < 4 || !r.Text(1, a.kind) || !r.Text(2, a.unit))
    return r.Fail("answer takes KIND UNIT RESULT");
  // The kind stays a string in the recording, but a name the ad code does not know is refused
  // here, with its line number, and not later during the replay.
  if (!platform::ads::ParseAdKind(a.kind))
    return r.Fail(fmt::format("no ad kind '{}'", engine::Log::Escaped(a.kind)));
  const std::string& result = r.Word(3);
  if (result == "filled")
    return r.Need(6, "a filled answer") && r.Text(4, a.answer.response.ResponseId) &&
           r.Text(5, a.answer.response.AdapterClassName);
  if (result == "null") {
    a.answer.nullResponse = true;
    return r.Need(4, "a null answer");
  }
  if (result == "error") {
    platform::ads::AdError error;
    int code = 0;
    if (!r.Need(7, "an error answer") || !r.Integer(4, code) || !r.Text(5, error.Message) ||
        !r.Text(6, error.Domain))
      return false;
    // Checked while still an int, so that the cast below yields a code within the enum's range,
    // from 0 to ShowFailed.
    if (code < 0 || code > static_cast<int>(platform::ads::AdErrorCode::ShowFailed))
      return r.Fail("no such ad error code");
    error.Code = static_cast<platform::ads::AdErrorCode>(code);
    a.answer.error = error;
    return true;
  }
  return r.Fail(fmt::format("an answer is filled, null or error, not '{}'", engine::Log::Escaped(result)));
}

// The header's fields, one line each, up to "start".
bool ReadHeaderLine(Line_Reader& r, Recording_Header& h, std::map<std::string, bool>& seen) {
  const std::string& key = r.Word(0);
  // Noted before the value is read, which is harmless because a bad value ends the whole parse.
  // ParseRecording looks here at the start line for the fields that must be present.
  seen[key] = true;
  if (key == "replay-version") return r.Need(2, key) && r.Integer(1, h.replayVersion);
  if (key == "build") return r.Need(2, key) && r.Text(1, h.build);
  if (key == "recorded") return r.Need(2, key) && r.Text(1, h.recorded);
  if (key == "seed") return r.Need(2, key) && r.Integer(1, h.seed);
  if (key == "dt") {
    if (!r.Need(2, key) || !r.Real(1, h.dt)) return false;
    // Stricter than a frame line, where a length of 0 is accepted.
    return h.dt > 0 && h.dt <= 1 ? true : r.Fail("dt must be above 0 and at most 1 second");
  }
  if (key == "scene") return r.Need(2, key) && r.Text(1, h.scene);
  if (key == "level" || key == "bus") {
    if (!r.Need(2, key)) return false;
    std::optional<int>& field = key == "level" ? h.level : h.bus;
    // A dash is how HeaderText writes an unset value; the optional is then left as it is.
    if (r.Word(1) == "-") return true;
    int v = 0;
    if (!r.Integer(1, v)) return false;
    if (v < 0 || v > 4) return r.Fail(fmt::format("{} must be 0 to 4", key));
    field = v;
    return true;
  }
  if (key == "ads") return r.Need(2, key) && r.Text(1, h.ads);
  if (key == "offline") return r.Need(2, key) && r.Flag(1, h.offline);
  if (key == "ram-mb") return r.Need(2, key) && r.Integer(1, h.ramMb);
  if (key == "clock") return r.Need(2, key) && r.Real(1, h.clock);
  if (key == "window") return r.Need(2, key) && r.Flag(1, h.window);
  if (key == "store") {
    std::string name;
    // The type word decides how the last token is read: store int "coins" 5 holds a 32-bit
    // integer, store string "coins" "5" holds text. Entries are appended in file order.
    if (r.Count() != 4 || !r.Text(2, name)) return r.Fail("store takes int|string KEY VALUE");
    if (r.Word(1) == "int") {
      std::int32_t v = 0;
      if (!r.Integer(3, v)) return false;
      h.store.emplace_back(name, v);
      return true;
    }
    std::string v;
    if (r.Word(1) != "string" || !r.Text(3, v)) return r.Fail("store takes int|string KEY VALUE");
    h.store.emplace_back(name, v);
    return true;
  }
  return r.Fail(fmt::format("'{}' is not a header field", engine::Log::Escaped(key)));
}

bool ReadEndLine(Line_Reader& r, Recording_End& end) {
  const std::string& key = r.Word(0);
  if (key != "final")
    return r.Fail(fmt::format("after end only final lines may follow, not '{}'", engine::Log::Escaped(key)));
  if (r.Count() < 2) return r.Fail("final takes what and its value");
  const std::string& what = r.Word(1);
  if (what == "frames") return r.Need(3, "final frames") && r.Integer(2, end.frames);
  if (what == "scene")
    return r.Need(4, "final scene") && r.Integer(2, end.sceneIndex) && r.Text(3, end.sceneName);
  if (what == "state") {
    if (!r.Need(3, "final state")) return false;
    const std::string& hex = r.Word(2);
    // Base 16 without a 0x prefix, which from_chars does not accept. Leading zeros may be left
    // out.
    const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), end.state, 16);
    return ec == std::errc() && p == hex.data() + hex.size() ? true
                                                             : r.Fail("final state is a hexadecimal digest");
  }
  return r.Fail(fmt::format("no final '{}'", engine::Log::Escaped(what)));
}

}  // namespace

// --- Writing ------------------------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += ' ';  // a line holds no carriage return
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The format line must come first, since the reader uses it to recognise a recording, and start
// must come last, since it switches the reader from header fields to frames. The line beginning
// with # is skipped on reading.
std::string HeaderText(const Recording_Header& h) {
  std::string out = fmt::format("busline-recording {}\n", h.format);
  out += "# A run of the busline game, recorded to be replayed with busline --replay (docs/replay.md).\n";
  out += fmt::format("replay-version {}\n", h.replayVersion);
  out += fmt::format("build {}\n", Quoted(h.build));
  out += fmt::format("recorded {}\n", Quoted(h.recorded));
  out += fmt::format("seed {}\n", h.seed);
  out += fmt::format("dt {}\n", Number(h.dt));
  out += fmt::format("scene {}\n", Quoted(h.scene));
  out += fmt::format("level {}\n", h.level ? std::to_string(*h.level) : "-");
  out += fmt::format("bus {}\n", h.bus ? std::to_string(*h.bus) : "-");
  out += fmt::format("ads {}\n", Quoted(h.ads));
  out += fmt::format("offline {}\n", h.offline ? 1 : 0);
  out += fmt::format("ram-mb {}\n", h.ramMb);
  out += fmt::format("clock {}\n", Number(h.clock));
  out += fmt::format("window {}\n", h.window ? 1 : 0);
  for (const auto& [key, value] : h.store) {
    // The type is written out because the value alone would not bring back the same StoreValue
    // alternative.
    if (const auto* i = std::get_if<std::int32_t>(&value))
      out += fmt::format("store int {} {}\n", Quoted(key), *i);
    else
      out += fmt::format("store string {} {}\n", Quoted(key), Quoted(std::get<std::string>(value)));
  }
  return out + "start\n";
}

std::string InputLine(const engine::Input::State& in) {
  std::vector<std::string> axes;
  for (const auto& [name, v] : in.axes) axes.push_back(fmt::format("{}={}", name, Number(v)));
  return fmt::format("input {} {} {} {} {} {} {} {} {} {} {}\n", in.primaryDown ? 1 : 0,
                     in.primaryHeld ? 1 : 0, in.primaryUp ? 1 : 0, Number(in.pointerPosition.x),
                     Number(in.pointerPosition.y), Number(in.mouseX), Number(in.mouseY),
                     Quoted(Joined(in.held)), Quoted(Joined(in.down)), Quoted(Joined(in.up)),
                     Quoted(Joined(axes)));
}

std::string ScreenLine(const Recorded_Screen& s) {
  return fmt::format("screen {} {} {} {} {} {}\n", Number(s.uiWidth), Number(s.uiHeight), s.network.widthPx,
                     s.network.heightPx, Number(s.network.density), s.network.hasWindow ? 1 : 0);
}

// The number of values goes ahead of them so that the reader can tell where they stop and the path
// begins.
std::string EventLine(const engine::Journal_Entry& e) {
  std::string out = fmt::format("event {} {} {} {} {}", Quoted(e.kind), e.object, e.component, Quoted(e.text),
                                e.values.size());
  for (double v : e.values) out += " " + Number(v);
  return out + " " + Quoted(e.path) + "\n";
}

// One frame of half a second is "frame 0.5", three of them are "frames 3 0.5". A count of 0 must
// not be passed, as the reader refuses it.
std::string FrameLine(std::uint64_t count, double dt) {
  return count == 1 ? fmt::format("frame {}\n", Number(dt))
                    : fmt::format("frames {} {}\n", count, Number(dt));
}

std::string AnswerLine(const Recorded_Answer& a) {
  const auto& answer = a.answer;
  std::string result;
  // An error is written in preference to a null response, and a null response in preference to a
  // filled one, so an answer with several of these set keeps only the first.
  if (answer.error)
    result = fmt::format("error {} {} {}", answer.error->GetCode(), Quoted(answer.error->Message),
                         Quoted(answer.error->Domain));
  else if (answer.nullResponse)
    result = "null";
  else
    result = fmt::format("filled {} {}", Quoted(answer.response.ResponseId),
                         Quoted(answer.response.AdapterClassName));
  return fmt::format("answer {} {} {}\n", Quoted(a.kind), Quoted(a.unit), result);
}

// The digest is padded to 16 hexadecimal digits: 255 becomes 00000000000000ff. The frame number is
// the total played so far, which the reader compares with its own count.
std::string CheckLine(std::uint64_t frame, std::uint64_t digest) {
  return fmt::format("check {} {:016x}\n", frame, digest);
}

// The reason is written without quotes and the reader expects exactly one token there, so it must
// be a single word, not empty and without spaces.
std::string EndText(const Recording_End& end) {
  return fmt::format("end {}\nfinal frames {}\nfinal scene {} {}\nfinal state {:016x}\n", end.reason,
                     end.frames, end.sceneIndex, Quoted(end.sceneName), end.state);
}

// --- Reading ------------------------------------------------------------------------------------------

std::optional<Recording> ParseRecording(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Recording> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  Recording rec;
  // Moves forward only. Each part accepts its own kinds of line, so a header field after start or
  // a frame after end is an error.
  enum class Part { Magic, Header, Frames, End } part = Part::Magic;
  std::map<std::string, bool> seen;
  Recorded_Frame pending;  // what comes before the next frame line
  bool pendingUsed = false;
  std::uint64_t frameCount = 0;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) {
      // The last line has no end: the file was cut in the middle of writing it.
      if (part == Part::Frames) break;
      // Only the frames part may stop in mid-line. A cut line in the magic, the header or the end
      // section makes the whole recording unusable.
      return fail(fmt::format("line {}: the file ends in the middle of a line", number + 1));
    }
    const std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    ++number;
    // Skipped after the line has been counted, so that messages give the line's real place in the
    // file.
    if (line.empty() || line.front() == '#') continue;
    Line_Reader r(line, number);
    // A line of nothing but spaces splits without error into no tokens. It has to be caught here
    // because Word(0) would throw.
    if (!r.Split() || r.Count() == 0)
      return fail(r.Error().empty() ? fmt::format("line {}: empty", number) : r.Error());
    const std::string& key = r.Word(0);

    if (part == Part::Magic) {
      if (key != "busline-recording" || r.Count() != 2)
        return fail("this is not a busline recording (it does not begin with \"busline-recording\")");
      if (!r.Integer(1, rec.header.format)) return fail(r.Error());
      if (rec.header.format != kRecordingFormat)
        return fail(fmt::format("this recording is in format {}; this build reads format {} only",
                                rec.header.format, kRecordingFormat));
      part = Part::Header;
      continue;
    }
    if (part == Part::Header) {
      if (key == "start") {
        for (const char* required : {"replay-version", "seed", "dt", "clock", "ram-mb"})
          if (!seen.count(required))
            return fail(fmt::format("line {}: the header has no {} line", number, required));
        part = Part::Frames;
        continue;
      }
      if (!ReadHeaderLine(r, rec.header, seen)) return fail(r.Error());
      continue;
    }
    if (part == Part::End) {
      if (!ReadEndLine(r, *rec.end)) return fail(r.Error());
      continue;
    }
    // Frames.
    if (key == "input") {
      engine::Input::State in;
      if (!ReadInput(r, in)) return fail(r.Error());
      pending.input = std::move(in);
      pendingUsed = true;
    } else if (key == "screen") {
      Recorded_Screen s;
      if (!ReadScreen(r, s)) return fail(r.Error());
      pending.screen = s;
      pendingUsed = true;
    } else if (key == "event") {
      // Events add up in file order, whereas a second input or screen line ahead of the same frame
      // replaces the first.
      engine::Journal_Entry e;
      if (!ReadEvent(r, e)) return fail(r.Error());
      pending.events.push_back(std::move(e));
      pendingUsed = true;
    } else if (key == "frame" || key == "frames") {
      std::uint64_t count = 1;
      double dt = 0;
      if (key == "frame" ? !(r.Need(2, key) && r.Real(1, dt))
                         : !(r.Need(3, key) && r.Integer(1, count) && r.Real(2, dt)))
        return fail(r.Error());
      if (count == 0 || count > kMaxFramesPerLine)
        return fail(fmt::format("line {}: a frame count out of range", number));
      if (!(dt >= 0 && dt <= 1)) return fail(fmt::format("line {}: a frame of {} s", number, dt));
      if (rec.frames.size() >= kMaxFrames)
        return fail(fmt::format("line {}: more frames than a recording holds", number));
      pending.dt = dt;
      pending.count = count;
      pending.line = number;
      // The frame line closes the pending frame, so its count, length and line number must be
      // filled in before this move.
      rec.frames.push_back(std::move(pending));
      frameCount += count;
      // The reset is needed after the move: a moved-from optional still counts as set, so the next
      // frame would otherwise seem to bring a new input and screen.
      pending = {};
      pendingUsed = false;
    } else if (key == "answer" || key == "check") {
      // Both belong to the frame line before them, so there must be one; back() on an empty vector
      // is undefined.
      if (rec.frames.empty()) return fail(fmt::format("line {}: {} before the first frame", number, key));
      if (key == "answer") {
        Recorded_Answer a;
        if (!ReadAnswer(r, a)) return fail(r.Error());
        rec.frames.back().answers.push_back(std::move(a));
      } else {
        std::uint64_t frame = 0, digest = 0;
        if (!r.Need(3, key) || !r.Integer(1, frame)) return fail(r.Error());
        const std::string& hex = r.Word(2);
        const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), digest, 16);
        if (ec != std::errc() || p != hex.data() + hex.size())
          return fail(fmt::format("line {}: a check's digest is hexadecimal", number));
        // Catches lost or added frame lines: after "frame 0.5" and "frames 4 0.5" the count is 5,
        // and only "check 5" is accepted.
        if (frame != frameCount)
          return fail(fmt::format("line {}: a check of frame {} after frame {}", number, frame, frameCount));
        rec.frames.back().check = digest;
      }
    } else if (key == "end") {
      if (!r.Need(2, key)) return fail(r.Error());
      // Events waiting here had no frame after them, so they become the trailing ones. Without an
      // end line this is not reached, and whatever is pending is dropped.
      if (pendingUsed) rec.trailing = std::move(pending.events);
      rec.end = Recording_End{};
      rec.end->reason = r.Word(1);
      part = Part::End;
    } else {
      return fail(
          fmt::format("line {}: '{}' is not a line of a recording", number, engine::Log::Escaped(key)));
    }
  }
  // Ending in the frames part is not an error: the recording is returned with end empty, which
  // marks it as cut short.
  if (part == Part::Magic) return fail("this is not a busline recording (it is empty)");
  if (part == Part::Header) return fail("the recording stops in its header (no start line)");
  rec.frameCount = frameCount;
  return rec;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string* error) {
  engine::FileText file = engine::ReadRegularFile(path, kMaxRecordingBytes);
  if (!file.text) {
    if (error) *error = fmt::format("cannot read {}: {}", path, file.error);
    return std::nullopt;
  }
  return ParseRecording(*file.text, error);
}

}  // namespace app
