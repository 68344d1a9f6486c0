// Automation script parsing: words and quotes, every command and condition, and the errors that stop a
// script before it runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

using namespace app;

namespace {

// Puts quoted words in angle brackets, so a test can tell "1" in quotes from a bare 1, and an
// empty quoted word from no word at all.
std::vector<std::string> Words(std::string_view line) {
  std::vector<Token> tokens;
  EXPECT_FALSE(Tokenize(line, tokens).has_value()) << line;
  std::vector<std::string> out;
  for (const Token& t : tokens) out.push_back(t.quoted ? "<" + t.text + ">" : t.text);
  return out;
}

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Parses a line that must give exactly one command. A bad line fails the test but still returns an
// empty Command, since the ASSERT macros cannot be used in a function that returns a value and
// reading commands[0] of an empty list would be undefined.
Command ParseOne(const std::string& line) {
  Script s = ParseScript(line);
  EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].reason);
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(ScriptParserTest, TokenizerHandlesQuotesEscapesAndComments) {
  // Spaces and tabs both separate words, and a run of them counts once.
  EXPECT_EQ(Words("click  Engine_Powerup\t# tap it"), (std::vector<std::string>{"click", "Engine_Powerup"}));
  EXPECT_EQ(Words(R"(type Name_Field "Ann \"A\" \\ Lee")"),
            (std::vector<std::string>{"type", "Name_Field", R"(<Ann "A" \ Lee>)"}));
  // A # starts a comment only outside quotes.
  EXPECT_EQ(Words(R"(log "# not a comment" # a comment)"),
            (std::vector<std::string>{"log", "<# not a comment>"}));
  // An empty pair of quotes is still a word, which is how a script can give an empty string as an
  // argument.
  EXPECT_EQ(Words(R"(log "")"), (std::vector<std::string>{"log", "<>"}));
  EXPECT_EQ(Words("   # only a comment"), std::vector<std::string>{});
  EXPECT_EQ(Words("wait 1\r"), (std::vector<std::string>{"wait", "1"}));
}

TEST(ScriptParserTest, EveryCommandParses) {
  struct Case {
    std::string line;
    CommandKind kind;
  };
  // Several kinds share a first word and are told apart by what follows. A sign makes the clock
  // setting relative, "key" after press makes a key press only if another word follows, and drive
  // with "release" is a command of its own. Empty brackets after an object name are accepted.
  const std::vector<Case> cases = {
      {"wait 1.5", CommandKind::Wait},
      {"wait-frames 2", CommandKind::WaitFrames},
      {"wait-until scene 1", CommandKind::WaitUntil},
      {"click Engine_Powerup", CommandKind::Click},
      {"click Engine_Powerup()", CommandKind::Click},
      {"press Brake_Pedal", CommandKind::Press},
      {"release Brake_Pedal", CommandKind::Release},
      {"press key up", CommandKind::PressKey},
      {"press key f1 while Speedometer number below 30", CommandKind::PressKey},
      {"release key space", CommandKind::ReleaseKey},
      // An object may be called "key": one word after press is always a name.
      {"press key", CommandKind::Press},
      {"expect-never Player[1] wedged 3", CommandKind::ExpectNever},
      {"type Name_Field \"Ann Lee\"", CommandKind::Type},
      {"toggle Male on", CommandKind::Toggle},
      {"slide Volume_Slider 0.25", CommandKind::Slide},
      {"drive throttle 1 steer -0.5 brake 0", CommandKind::Drive},
      {"drive release", CommandKind::DriveRelease},
      {"drag-pointer -12", CommandKind::DragPointer},
      {"autodrive", CommandKind::Autodrive},
      {"autodrive to Finish", CommandKind::Autodrive},
      {"set time-scale 0", CommandKind::SetTimeScale},
      {"set online false", CommandKind::SetOnline},
      {"set clock 2026-12-23T10:00:00", CommandKind::SetClock},
      {"set clock +23h59m", CommandKind::SetClockRelative},
      {"set clock -2h", CommandKind::SetClockRelative},
      {"set app background", CommandKind::SetApp},
      {"set ram-mb 1024", CommandKind::SetRamMb},
      {"set next-random-int 0", CommandKind::SetNextRandomInt},
      {"set pref int Bus_Coins -50", CommandKind::SetPrefInt},
      {"set pref string User_Name \"Ann\"", CommandKind::SetPrefString},
      {"set ads fill=0,latency=0.5", CommandKind::SetAds},
      {"relaunch", CommandKind::Relaunch},
      {"relaunch crash", CommandKind::Relaunch},
      {"mark pref Bus_Coins", CommandKind::MarkPref},
      {"mark ad-requests rewarded-interstitial", CommandKind::MarkAdRequests},
      {"expect Engine_Startup active", CommandKind::Expect},
      {"dump", CommandKind::Dump},
      {"dump Player[2]/Dummy0", CommandKind::Dump},
      {"screenshot shot.png", CommandKind::Screenshot},
      {"log \"hello there\"", CommandKind::Log},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOne(c.line).kind, c.kind) << c.line;
}

TEST(ScriptParserTest, CommandArgumentsAreRead) {
  // The inputs may come in any order. One that is not named stays unset, which is different from
  // being set to 0.
  const Command drive = ParseOne("drive steer -0.5 throttle 1");
  EXPECT_EQ(drive.drive.throttle, 1.0);
  EXPECT_EQ(drive.drive.steer, -0.5);
  EXPECT_FALSE(drive.drive.brake.has_value());

  // Durations are kept in seconds with their sign: 24 h gives 86400 and -2 h gives -7200.
  EXPECT_EQ(ParseOne("set clock +24h").number, 24 * 3600.0);
  EXPECT_EQ(ParseOne("set clock -2h").number, -2 * 3600.0);
  // The meaning of flag depends on the command: a crash for relaunch, the foreground for set app.
  EXPECT_TRUE(ParseOne("relaunch crash").flag);
  EXPECT_FALSE(ParseOne("relaunch").flag);
  EXPECT_TRUE(ParseOne("set app foreground").flag);
  EXPECT_EQ(ParseOne("type Field \"a b\"").text, "a b");
  EXPECT_EQ(ParseOne("autodrive to Finish").name, "Finish");

  const Command cmd = ParseOne("  click   Seatbelt_Lock  # fasten");
  // The stored source is tidied: the words are joined by single spaces and the comment is gone.
  // Lines count from 1.
  EXPECT_EQ(cmd.source, "click Seatbelt_Lock");
  EXPECT_EQ(cmd.line, 1);
}

TEST(ScriptParserTest, WaitUntilTakesTheLastWithinAsItsLimit) {
  // A position condition can itself end in "within", and so can wait-until, which makes the word
  // ambiguous. The three cases here fix how it is shared out.
  const Command plain = ParseOne("wait-until Bus position 1 2 3");
  EXPECT_EQ(plain.within, kDefaultWaitUntilSeconds);
  EXPECT_EQ(plain.condition->tolerance, kDefaultPositionTolerance);

  // A single "within" belongs to the wait and not to the position, so the tolerance keeps its
  // default.
  const Command limit = ParseOne("wait-until Bus position 1 2 3 within 10");
  EXPECT_EQ(limit.within, 10);
  EXPECT_EQ(limit.condition->tolerance, kDefaultPositionTolerance);

  // With two, the last one is the time limit, 10, and the one before it stays with the position as
  // its tolerance, 0.5.
  const Command both = ParseOne("wait-until Bus position 1 2 3 within 0.5 within 10");
  EXPECT_EQ(both.within, 10);
  EXPECT_EQ(both.condition->tolerance, 0.5);
  // The condition's own text keeps its tolerance but not the wait's limit.
  EXPECT_EQ(both.condition->source, "Bus position 1 2 3 within 0.5");
}

TEST(ScriptParserTest, EveryConditionParses) {
  struct Case {
    std::string text;
    ConditionKind kind;
  };
  // For pref int the sign picks the kind: -50 is an absolute value, +1100 is a change, and +-50 is
  // a change downwards. In the same way "ad-requests app-open +1" is relative and "ad-requests
  // banner 2" is not.
  const std::vector<Case> cases = {
      {"scene Bus_GamePlay_City", ConditionKind::Scene},
      {"scene 1", ConditionKind::Scene},
      {"Season_Panel active", ConditionKind::Active},
      {"Season_Panel inactive", ConditionKind::Inactive},
      {"Season_Panel active-self", ConditionKind::ActiveSelf},
      {"Season_Panel inactive-self", ConditionKind::InactiveSelf},
      {"LW_Traffic[0]/Traffic_Car moving", ConditionKind::Moving},
      {"Traffic_Car stopped", ConditionKind::Stopped},
      {"Coins_Text text \"1100\"", ConditionKind::Text},
      {"Coins_Text text~ \"11\"", ConditionKind::TextContains},
      {"Levels[2] interactable false", ConditionKind::Interactable},
      {"Door_Button sprite \"Door_Icon\"", ConditionKind::Sprite},
      {"Main_Camera enabled true", ConditionKind::Enabled},
      {"Bus.Rigidbody enabled false", ConditionKind::Enabled},
      {"Player[1] drag 100", ConditionKind::Drag},
      {"Player[1] kinematic false", ConditionKind::Kinematic},
      {"Door anim Door_Open true", ConditionKind::Anim},
      {"Horn playing false", ConditionKind::Playing},
      {"Hints clip \"Left_Direction\"", ConditionKind::Clip},
      {"Sun intensity 0.5", ConditionKind::Intensity},
      {"Main_Camera far-clip 300", ConditionKind::FarClip},
      {"Player[0] position 1 2 3 within 0.5", ConditionKind::Position},
      {"Player[0] height 2", ConditionKind::Height},
      {"pref int Bus_Coins -50", ConditionKind::PrefInt},
      {"pref int Bus_Coins +1100", ConditionKind::PrefIntRelative},
      {"pref int Bus_Coins +-50", ConditionKind::PrefIntRelative},
      {"pref string User_Name \"Ann\"", ConditionKind::PrefString},
      {"pref absent Gender", ConditionKind::PrefAbsent},
      {"disk int Bus_Coins 0", ConditionKind::DiskInt},
      {"disk string User_Name \"\"", ConditionKind::DiskString},
      {"disk absent Gender", ConditionKind::DiskAbsent},
      {"sky \"Night_Sky\"", ConditionKind::Sky},
      {"ambient 0.2 0.2 0.3 1", ConditionKind::Ambient},
      {"ambient-intensity 0.4", ConditionKind::AmbientIntensity},
      {"volume 0", ConditionKind::Volume},
      {"time-scale 1", ConditionKind::TimeScale},
      {"log~ \"scene: Boot\"", ConditionKind::LogContains},
      {"ad-requests banner 2", ConditionKind::AdRequests},
      {"ad-requests app-open +1", ConditionKind::AdRequestsRelative},
      {"ad-showing interstitial", ConditionKind::AdShowing},
      {"ad-showing none", ConditionKind::AdShowing},
      {"not Season_Panel active", ConditionKind::Not},
      {"not not scene 1", ConditionKind::Not},
      {"Routes bearing left 3", ConditionKind::Bearing},
      {"Routes bearing off 40 ahead 6", ConditionKind::Bearing},
      {"Speedometer number above 29.5", ConditionKind::Number},
      {"Player[1] wedged 3", ConditionKind::Wedged},
      {"Player[1] car-ahead 12", ConditionKind::CarAhead},
      {"Speedometer number below 30 and not Player[1] car-ahead 12", ConditionKind::And},
      // An object may be called like a global keyword: the property word decides.
      {"volume active", ConditionKind::Active},
  };
  for (const Case& c : cases) {
    const Command cmd = ParseOne("expect " + c.text);
    ASSERT_TRUE(cmd.condition.has_value()) << c.text;
    EXPECT_EQ(cmd.condition->kind, c.kind) << c.text;
    // The source must be all the words after "expect", quotes included, so a message can repeat
    // the condition as it was written.
    EXPECT_EQ(cmd.condition->source, c.text);
  }
}

TEST(ScriptParserTest, ConditionValuesAreRead) {
  // The relative and the absolute form both give the number -50, so only the kind tells them
  // apart.
  const Condition rel = *ParseOne("expect pref int Bus_Coins +-50").condition;
  EXPECT_EQ(rel.number, -50);
  EXPECT_EQ(rel.name, "Bus_Coins");
  const Condition abs = *ParseOne("expect pref int Bus_Coins -50").condition;
  EXPECT_EQ(abs.number, -50);
  // For anim, name is the object, text the animator parameter and flag the wanted value.
  const Condition anim = *ParseOne("expect Door anim Door_Open true").condition;
  EXPECT_EQ(anim.name, "Door");
  EXPECT_EQ(anim.text, "Door_Open");
  EXPECT_TRUE(anim.flag);
  // The inner condition keeps its own words without the "not". Its flag is false because the
  // script says false; the negation is held by the outer condition and does not flip it.
  const Condition neg = *ParseOne("expect not Door anim Door_Open false").condition;
  ASSERT_TRUE(neg.inner);
  EXPECT_EQ(neg.inner->source, "Door anim Door_Open false");
  EXPECT_FALSE(neg.inner->flag);
  const Condition amb = *ParseOne("expect ambient 0.1 0.2 0.3 1").condition;
  EXPECT_EQ(amb.values[2], 0.3);
  // After the C++ escapes, the script holds text "say \"hi\"". The parser then takes off the outer
  // quotes and the backslashes.
  const Condition text = *ParseOne("expect Label text \"say \\\"hi\\\"\"").condition;
  EXPECT_EQ(text.text, "say \"hi\"");
}

TEST(ScriptParserTest, AndJoinsWholeConditionsAndNotTakesOneSide) {
  // "not A and B" is (not A) and B; each side keeps its own words for the messages.
  const Condition c =
      *ParseOne("expect not Panel active and Routes bearing right 5 ahead 8 and scene 1").condition;
  // "and" groups from the left: A and B and C is (A and B) and C. At each level inner is the left
  // side and other the right, so the last condition, scene 1, is the other of the outermost node.
  ASSERT_EQ(c.kind, ConditionKind::And);
  ASSERT_EQ(c.inner->kind, ConditionKind::And);
  EXPECT_EQ(c.inner->inner->kind, ConditionKind::Not);
  EXPECT_EQ(c.inner->inner->source, "not Panel active");
  // For a bearing, text holds the side, number the angle and values[0] the distance after "ahead".
  const Condition& bearing = *c.inner->other;
  EXPECT_EQ(bearing.source, "Routes bearing right 5 ahead 8");
  EXPECT_EQ(bearing.text, "right");
  EXPECT_EQ(bearing.number, 5);
  EXPECT_EQ(bearing.values[0], 8);
  EXPECT_EQ(c.other->source, "scene 1");
  // The minimap is read 25 m along its line unless the script says otherwise.
  EXPECT_EQ(ParseOne("expect Routes bearing left 3").condition->values[0], kDefaultBearingAhead);
  // The key goes to name and the words after "while" become the condition. For a number condition
  // a set flag means below.
  const Command held = ParseOne("press key up while Speedometer number below 30");
  EXPECT_EQ(held.name, "up");
  ASSERT_TRUE(held.condition.has_value());
  EXPECT_TRUE(held.condition->flag) << "below";
  EXPECT_EQ(held.condition->source, "Speedometer number below 30");
}

TEST(ScriptParserTest, BadLinesAreReportedWithTheirLineAndReason) {
  struct Case {
    std::string line;
    std::string reason;  // a part of the message
  };
  // Each reason is only a part of the message, enough to show which rule refused the line. Ranges
  // differ by input: throttle may be negative but brake may not. Numbers must be plain decimals,
  // so 0x10 is refused, and 99999999999 fails because it does not fit 32 bits. The 17 "not" are
  // one more than allowed, and 5000 characters are over the limit of 4096.
  const std::vector<Case> cases = {
      {"jump 3", "unknown command 'jump'"},
      {"log \"never closed", "unclosed quote"},
      {"log \"bad \\n escape\"", "unknown escape"},
      {"log \"a\"b", "closing quote"},
      {"click", "missing object name"},
      {"click A B", "unexpected 'B'"},
      {"wait", "missing seconds"},
      {"wait soon", "seconds must be a number"},
      {"wait -1", "must not be negative"},
      {"wait 0x10", "must be a number"},
      {"wait-frames 1.5", "32-bit integer"},
      {"wait-until", "missing condition"},
      {"wait-until scene 1 within later", "within needs a number"},
      {"toggle Male maybe", "expected on or off"},
      {"drive throttle 2", "within -1..1"},
      {"drive brake -1", "within 0..1"},
      {"drive gear 1", "unknown drive input"},
      {"drive throttle 1 throttle 0", "given twice"},
      {"drive", "drive needs"},
      {"set clock tomorrow", "bad date-time"},
      {"set clock +soon", "bad duration"},
      {"set online maybe", "expected true or false"},
      {"set app asleep", "expected foreground or background"},
      {"set ram-mb 0", "positive"},
      {"set pref int Bus_Coins lots", "32-bit integer"},
      {"set pref int Bus_Coins 99999999999", "32-bit integer"},
      {"set pref float Bus_Coins 1", "expected int or string"},
      {"set gravity 1", "unknown setting 'gravity'"},
      {"mark ad-requests popup", "unknown ad kind 'popup'"},
      {"mark coins", "mark takes pref KEY or ad-requests KIND"},
      {"relaunch now", "unexpected 'now'"},
      {"press key jump", "unknown key 'jump'"},
      {"press key f13", "unknown key 'f13'"},
      {"release key up while scene 1", "unexpected 'while'"},
      {"press key up while", "missing condition"},
      {"expect Routes bearing back 3", "expected left, right or off"},
      {"expect Speedometer number near 3", "expected below or above"},
      {"expect Player[1] wedged -1", "must not be negative"},
      {"expect scene 1 and", "missing condition"},
      {"expect Season_Panel visible", "unknown property 'visible'"},
      {"expect Season_Panel", "missing property"},
      {"expect Lamp intensity bright", "intensity must be a number"},
      {"expect Door anim Door_Open", "missing true|false"},
      {"expect pref int Bus_Coins +x", "integer or +N"},
      {"expect pref bool Bus_Coins 1", "expected int, string or absent"},
      {"expect disk int Bus_Coins +1", "32-bit integer"},
      {"expect ad-requests popup 1", "unknown ad kind"},
      {"expect ad-showing popup", "unknown ad kind 'popup' (or none)"},
      {"expect ambient 1 1 1", "missing colour channel"},
      {"expect not", "missing condition"},
      {"expect scene 1 2", "unexpected '2'"},
      {"\"click\" A", "must start with a command"},
      {"set time-scale 1e12", "time scale must be within 0..100"},
      {"set time-scale 100.5", "time scale must be within 0..100"},
      {"expect " + Repeat("not ", 17) + "scene 1", "too many nested 'not' (at most 16)"},
      {"log \"" + std::string(5000, 'x') + "\"", "longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    const Script s = ParseScript("wait 1\n" + c.line + "\n");
    // Exactly one error: a bad line must not set off further ones, and the good line must give
    // none. It is an ASSERT because errors[0] is read next.
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].line, 2) << c.line;
    EXPECT_NE(s.errors[0].reason.find(c.reason), std::string::npos)
        << c.line << " gave: " << s.errors[0].reason;
  }
}

TEST(ScriptParserTest, EveryBadLineIsReportedAndGoodLinesKeepTheirNumbers) {
  // Comment and blank lines count too. The lines are 1 header, 2 wait, 3 blank, 4 jump, 5 click
  // and 6 fly, so the errors are on 4 and 6 and the commands on 2 and 5. The parser goes on after
  // the first error.
  const Script s = ParseScript("# header\nwait 1\n\njump\nclick A\nfly\n");
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].line, 4);
  EXPECT_EQ(s.errors[1].line, 6);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[1].line, 5);
}

TEST(ScriptParserTest, AByteOrderMarkAndWindowsLineEndsAreNotPartOfTheCommands) {
  // The first three bytes are the UTF-8 byte order mark. The w after \xBF is no hex digit, so the
  // escape ends there and "wait" stays whole.
  const Script s = ParseScript("\xEF\xBB\xBFwait 1\r\nclick A\r\n");
  EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0].reason);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Wait);
  // If the carriage return were kept, the name would be "A\r" and would match no object called A.
  EXPECT_EQ(s.commands[1].name, "A");
}

// Words that reach the condition parser whatever the line limit: thirty thousand `not` once overflowed
// the stack.
TEST(ScriptParserTest, DeeplyNestedNotIsAnErrorNotACrash) {
  // The words go straight to ParseCondition because in a script the line limit would refuse them
  // first: 30000 times "not " is 120000 characters, far over 4096.
  std::vector<Token> words(30000, Token{"not", false});
  words.push_back({"scene", false});
  words.push_back({"1", false});
  std::string error;
  EXPECT_FALSE(ParseCondition(words, &error));
  EXPECT_NE(error.find("too many nested 'not'"), std::string::npos) << error;
  // Keeps the last 18 words, which are 16 "not" followed by "scene" and "1". That is exactly the
  // deepest nesting allowed, so together with the 17 in the bad lines above it fixes the limit
  // from both sides.
  words.erase(words.begin(), words.end() - 18);  // sixteen `not` still parse
  EXPECT_TRUE(ParseCondition(words, &error)) << error;
}

// Files that are no script: each is refused with its reason before anything blocks or fills memory.
TEST(ScriptParserTest, AFileThatCannotBeAScriptIsOneErrorOnLineZero) {
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("parser-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo.busl").string();
  // Opening a FIFO for reading normally blocks until somebody writes to it, and nobody does here.
  // The parser has to look at the kind of file first, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = (dir / "large.busl").string();
  // One byte over the limit, 4194305 in all, and nothing but one long comment, so only its size
  // can be the reason for refusing it. The stream is a temporary, so it is written out and closed
  // at the end of this statement, before the parser reads the file.
  std::ofstream(large) << std::string(kMaxScriptBytes + 1, '#');
  struct Case {
    std::string path;
    std::string reason;
  };
  // The device /dev/zero never reaches an end, so reading it until end of file would fill memory.
  // A directory and a missing path must give their own reasons too, and not pass as an empty
  // script.
  const std::vector<Case> cases = {
      {"/nonexistent/dir/script.busl", "cannot be read: No such file or directory"},
      {dir.string(), "is not a regular file (it is a directory)"},
      {fifo, "is not a regular file (it is a FIFO)"},
      {"/dev/zero", "is not a regular file (it is a character device)"},
      {large, "is larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    const Script s = ParseScriptFile(c.path);
    ASSERT_EQ(s.errors.size(), 1u) << c.path;
    EXPECT_EQ(s.errors[0].line, 0);
    // The message names the path and then the reason, joined by "it", so each reason in the table
    // has to read on from there.
    EXPECT_NE(s.errors[0].reason.find("cannot read script file " + c.path + ": it " + c.reason),
              std::string::npos)
        << s.errors[0].reason;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
