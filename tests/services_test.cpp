// The boot scene's analytics, crash-reporting and store services, and our crash-reporting SDK: the
// second-instance rules, the dependency check, a report for every exception the engine catches, the
// cap, and a real signal crash that still leaves a readable report.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ads/EngineAdHost.h"
#include "platform/crash/Crash_Report.h"
#include "platform/crash/Crash_Sdk.h"
#include "platform/crash/Crash_Signals.h"
#include "platform/crash/Crashlytics.h"
#include "platform/crash/Native_Stack.h"
#include "services/CrashlyticsInit.h"
#include "services/CrashlyticsTester.h"
#include "services/FireBaseInitializer.h"
#include "services/FirebaseAnalyticsHandler.h"
#include "services/InAppReview.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using platform::crash::Crash_Report;
using platform::crash::Crash_Sdk;
using testing_support::TestWorld;

// Outside the anonymous namespace and never inlined, so the report's stack can name it.
[[gnu::noinline]] void Throw_From_The_Route_Handler() {
  throw std::runtime_error("the route handler lost its stop");
}

namespace {

namespace fs = std::filesystem;

// Throws in every frame while it is enabled, so a test that wants a single failure has to disable
// it after one frame.
class Throws_In_Update : public engine::Component {
 public:
  void Update() override { Throw_From_The_Route_Handler(); }
};

class Throws_In_A_Sequence : public engine::Component {
 public:
  void Start() override { StartSequence(Step()); }
  engine::Task Step() {
    // The wait moves the throw out of Start: it happens on a later resume, so the failure is
    // reported for the sequence step and not for Start.
    co_await engine::WaitGame(0.1);
    throw std::runtime_error("the door sequence found no door");
  }
};

class Faults_In_Update : public engine::Component {
 public:
  void Update() override {
    // A page mapped with no access: a real fault the sanitizers' null checks do not stop before
    // the signal handler sees it.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
  }
};

// A World whose one scene, "Crash_Test", is built by the test, with the SDK reporting into a fresh
// folder.
struct Crash_World {
  explicit Crash_World(const char* settings = "") {
    // The extra settings are joined to the folder with a comma, and only if there are some:
    // "cap=3" gives "dir=<folder>/crashes,cap=3". This comes before the scene is loaded, so the
    // SDK already has its folder when the first frame runs.
    sdk().Configure(fmt::format("dir={}{}{}", (dir / "crashes").string(), *settings ? "," : "", settings));
    // The only scene, so it has index 0, which the reports are checked against; its builder adds
    // nothing and the tests create their own objects.
    tw->scenes().Add({"Crash_Test", [](engine::World&) {}});
    tw->LoadImmediately(0);
  }
  Crash_Sdk& sdk() { return Crash_Sdk::Of(*tw); }
  std::vector<fs::path> Reports() { return platform::crash::ReportFiles(dir / "crashes"); }
  Crash_Report Read(const fs::path& file) {
    std::string error;
    std::optional<Crash_Report> r = platform::crash::ReadReport(file, &error);
    // Not an ASSERT: an unreadable file is recorded with its error text, and the caller goes on
    // with a blank report whose field checks then fail without a crash.
    EXPECT_TRUE(r) << error;
    return r.value_or(Crash_Report{});
  }

  // Declared before the world, so it is destroyed after it and the folder outlives the SDK that
  // writes there.
  testsupport::TempDir dir{"crash"};
  TestWorld tw;
};

TEST(Services, SecondInstancesFollowEachServicesOwnRule) {
  TestWorld tw;
  engine::GameObject& first = tw->CreateObject("Firebase_1");
  auto& initializer = first.AddComponent<FireBaseInitializer>();
  auto& analytics = first.AddComponent<FirebaseAnalyticsHandler>();
  auto& review = first.AddComponent<InAppReview>();
  EXPECT_EQ(FireBaseInitializer::Instance.TryGet(), &initializer);
  EXPECT_TRUE(first.IsKeptAcrossLoads());  // a root initializer keeps its object

  // Three services, three rules for a latecomer: the initializer stays without becoming Instance,
  // the analytics handler loses its component but not its object, and the review service takes its
  // whole object along.
  engine::GameObject& second = tw->CreateObject("Firebase_2");
  auto& initializer2 = second.AddComponent<FireBaseInitializer>();
  auto& analytics2 = second.AddComponent<FirebaseAnalyticsHandler>();
  // The removal of the extra component is checked only after a frame has passed.
  tw.Frames(1);
  EXPECT_EQ(FireBaseInitializer::Instance.TryGet(), &initializer);
  EXPECT_NE(second.GetComponent<FireBaseInitializer>(), nullptr);  // stays, but is not Instance
  (void)initializer2;
  (void)analytics2;
  EXPECT_EQ(FirebaseAnalyticsHandler::Instance.TryGet(), &analytics);
  EXPECT_EQ(second.GetComponent<FirebaseAnalyticsHandler>(), nullptr);  // the component went
  EXPECT_EQ(tw->FindAll("Firebase_2").size(), 1u);                      // its object did not

  engine::GameObject& third = tw->CreateObject("Review_2");
  // On an object of its own, because this rule removes the object and would take the other second
  // instances with it.
  third.AddComponent<InAppReview>();
  tw.Frames(1);
  EXPECT_EQ(InAppReview::Instance.TryGet(), &review);
  EXPECT_TRUE(tw->FindAll("Review_2").empty());  // the object went with it

  initializer.InitializeFirebase();
  EXPECT_TRUE(initializer._firebaseInitialized);
  // The two flags are separate: initializing Firebase through the initializer does not in the same
  // call mark the analytics handler as initialized.
  EXPECT_FALSE(analytics.isInitialized);
}

TEST(Services, TheBootSceneCarriesTheServicesAndKeepsThemAcrossLoads) {
  TestWorld tw;
  platform::ads::AttachSimulatedAds(*tw, 1);
  content::RegisterGameScenes(tw->scenes());
  tw->LoadImmediately(0);
  tw.Frames(3);
  // Scene 0 was loaded, but the boot scene moves on to scene 1 by itself within these frames, so
  // the services found below have already survived one load.
  ASSERT_EQ(tw->scenes().ActiveIndex(), 1);
  FireBaseInitializer* initializer = FireBaseInitializer::Instance.TryGet();
  ASSERT_NE(initializer, nullptr);
  ASSERT_NE(FirebaseAnalyticsHandler::Instance.TryGet(), nullptr);
  // The three ASSERTs guard the lines below, which go through these instances.
  ASSERT_NE(InAppReview::Instance.TryGet(), nullptr);
  EXPECT_EQ(tw->FindComponents<CrashlyticsInit>(true).size(), 1u);
  EXPECT_FALSE(InAppReview::Instance->ui.reviewDialog->ActiveSelf());
  EXPECT_EQ(InAppReview::Instance->ui.stars.size(), 5u);
  // Loads the active scene once more. The same pointer afterwards means the initializer was kept,
  // not replaced by a new one.
  tw->scenes().LoadScene(1);
  tw.Frames(2);
  EXPECT_EQ(FireBaseInitializer::Instance.TryGet(), initializer);
  EXPECT_TRUE(initializer->Object().ActiveInHierarchy());
}

TEST(Services, TheTesterThrowsInFrames1_62_123AndTheGameGoesOn) {
  TestWorld tw;
  tw->CreateObject("Tester").AddComponent<CrashlyticsTester>();
  std::vector<std::uint64_t> throws;
  // Records the frame number of each failure the engine catches, which gives the exact rhythm and
  // not just a total.
  tw->SetFailureObserver([&](const engine::CaughtFailure&) { throws.push_back(tw->time().frameCount); });
  // The throws are 61 frames apart: 1, 62, 123. The next would come in frame 184, so 130 frames
  // hold exactly three.
  tw.Frames(130);
  EXPECT_EQ(throws, (std::vector<std::uint64_t>{1, 62, 123}));
  EXPECT_EQ(engine::Log::CountSinceMark("CrashlyticsTester on Tester: Update failed: Test exception"), 3u);
}

TEST(Services, UnavailableDependenciesWriteTheErrorLineAndChangeNothingElse) {
  // The setting makes the dependency check give a bad answer, so CrashlyticsInit must leave fatal
  // reporting off.
  Crash_World w("dependencies=UnavailableMissing");
  w.tw->CreateObject("Crash_Start").AddComponent<CrashlyticsInit>();
  w.tw.Frames(1);
  EXPECT_FALSE(engine::Log::HistoryContains("Could not resolve"));  // the answer comes the next frame
  w.tw.Frames(1);
  EXPECT_EQ(engine::Log::CountSinceMark("Could not resolve all Firebase dependencies: UnavailableMissing"),
            1u);
  EXPECT_FALSE(platform::crash::Crashlytics::ReportUncaughtExceptionsAsFatal());
  w.tw->CreateObject("Thrower").AddComponent<Throws_In_Update>();
  w.tw.Frames(3);
  // The component threw in each of the three frames and the engine caught it, but with fatal
  // reporting off no file is written.
  EXPECT_TRUE(w.Reports().empty());
  EXPECT_EQ(engine::Log::CountSinceMark("Could not resolve"), 1u);  // once
}

TEST(Services, WithDependenciesAvailableEveryCaughtExceptionIsAFatalReport) {
  Crash_World w;
  w.tw->CreateObject("Crash_Start").AddComponent<CrashlyticsInit>();
  w.tw.Frames(2);
  ASSERT_TRUE(platform::crash::Crashlytics::ReportUncaughtExceptionsAsFatal());
  platform::crash::SetCrashRecordingPath("/tmp/replays/run-1.busrec");
  engine::GameObject& route = w.tw->CreateObject("Player[2]");
  auto& thrower = route.AddComponent<Throws_In_Update>();
  w.tw->CreateObject("Door").AddComponent<Throws_In_A_Sequence>();
  // A failure with no component behind it, to cover the third place where the engine catches
  // exceptions.
  w.tw->Post([] { throw std::runtime_error("an ad event went wrong"); });
  w.tw.Frames(1);
  // Disabled after one frame, so Update yields one report and not one for each of the ten frames
  // that follow. Those are for the door, whose 0.1 s wait takes about six.
  thrower.SetEnabled(false);
  w.tw.Frames(10);
  platform::crash::SetCrashRecordingPath("");

  const std::vector<fs::path> files = w.Reports();
  ASSERT_EQ(files.size(), 3u);
  ASSERT_EQ(w.sdk().ReportsWritten(), 3);
  std::map<std::string, Crash_Report> byHook;
  for (const fs::path& f : files) {
    Crash_Report r = w.Read(f);
    // Each of the three failures comes from a different hook, so none overwrites another.
    byHook[r.hook] = r;
  }
  // A missing hook would give a blank report here and fail the checks below. The reference stays
  // valid through the later lookups, since a map does not move its elements on insertion.
  const Crash_Report& update = byHook["Update"];
  EXPECT_EQ(update.kind, "exception");
  EXPECT_TRUE(update.fatal);
  EXPECT_EQ(update.sceneName, "Crash_Test");
  EXPECT_EQ(update.sceneIndex, 0);
  EXPECT_EQ(update.object, "Player[2]");
  EXPECT_EQ(update.component, "Throws_In_Update");
  EXPECT_EQ(update.message, "the route handler lost its stop");
  // Two frames passed for CrashlyticsInit, so the first throw falls in frame 3.
  EXPECT_EQ(update.frame, 3u);
  EXPECT_EQ(update.recording, "/tmp/replays/run-1.busrec");
  EXPECT_FALSE(update.time.empty());
  EXPECT_FALSE(update.clock.empty());
  // Must stop the test if it fails, because front() on an empty stack is undefined.
  ASSERT_FALSE(update.stack.empty());
  // Where throw traces are not supported, a stack that is not empty is all that is asked for.
  if (platform::crash::ThrowTracesSupported()) {
    // Where it was thrown, not only where the engine caught it.
    EXPECT_EQ(update.stackOrigin, "throw");
    EXPECT_NE(update.stack.front().find("Throw_From_The_Route_Handler"), std::string::npos)
        << update.stack.front();
  }
  const Crash_Report& step = byHook["sequence step"];
  EXPECT_EQ(step.object, "Door");
  EXPECT_EQ(step.component, "Throws_In_A_Sequence");
  EXPECT_EQ(step.message, "the door sequence found no door");
  const Crash_Report& posted = byHook["main-thread callback"];
  // A posted callback belongs to no object, so the report leaves the field empty.
  EXPECT_TRUE(posted.object.empty());
  EXPECT_EQ(posted.message, "an ad event went wrong");
  // The engine's own recovery is as before: one error line each.
  EXPECT_EQ(engine::Log::CountSinceMark("Throws_In_Update on Player[2]: Update failed"), 1u);
}

TEST(Services, ReportsAreCappedAndTheOldestGoFirst) {
  Crash_World w("cap=3");
  // Switched on directly, so no CrashlyticsInit and no dependency check are needed and the first
  // throw, in frame 1, is already reported.
  w.sdk().SetReportUncaughtExceptionsAsFatal(true);
  w.tw->CreateObject("Tester").AddComponent<CrashlyticsTester>();
  // 61 * 4 + 1 = 245, the frame of the fifth throw: 1, 62, 123, 184, 245.
  w.tw.Frames(61 * 4 + 1);  // five throws
  // Counts what was written, including the two reports the cap has since removed.
  EXPECT_EQ(w.sdk().ReportsWritten(), 5);
  const std::vector<fs::path> files = w.Reports();
  ASSERT_EQ(files.size(), 3u);
  std::vector<std::uint64_t> frames;
  for (const fs::path& f : files) frames.push_back(w.Read(f).frame);
  // The reports of frames 1 and 62 are gone, and the files are listed from oldest to newest.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{123, 184, 245}));
}

TEST(Services, ABrokenReportIsNamedNotRead) {
  testsupport::TempDir dir("reports");
  // The text breaks off inside a key, as if writing had stopped midway. The stream is a temporary,
  // so the file is flushed and closed before the next line reads it.
  std::ofstream(dir / "crash-20260101T000000Z-1-0000.json") << "{\"format\": \"busline-crash-report\", \"ver";
  std::string error;
  EXPECT_FALSE(platform::crash::ReadReport(dir / "crash-20260101T000000Z-1-0000.json", &error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  // Complete JSON this time, so it must be refused for its format value and not for being cut
  // short.
  std::ofstream(dir / "crash-20260101T000001Z-1-0001.json") << "{\"format\": \"something else\"}";
  EXPECT_FALSE(platform::crash::ReadReport(dir / "crash-20260101T000001Z-1-0001.json", &error));
  EXPECT_EQ(error, "not a crash report");
}

TEST(ServicesDeathTest, ARealSegmentationFaultLeavesAReadableReport) {
  // Forked as it stands, so the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // Built before the fork, so parent and child share one folder: the child writes the report and
  // the parent reads it.
  Crash_World w;
  const fs::path log = w.dir / "run.log";
  // The block runs in the child. It must die of SIGSEGV itself, so a handler that wrote the report
  // and then exited normally would fail, and its error output must match the pattern, backtrace
  // heading included.
  EXPECT_EXIT(
      {
        platform::crash::InstallCrashSignalHandler();
        platform::crash::SetCrashLogPath(log.string());
        platform::crash::SetCrashRecordingPath("/tmp/replays/run-7.busrec");
        w.sdk().SetReportUncaughtExceptionsAsFatal(true);
        w.tw.Frames(4);
        w.tw->CreateObject("Traffic_Car[3]").AddComponent<Faults_In_Update>();
        w.tw.Frames(1);
      },
      testing::KilledBySignal(SIGSEGV), "busline crashed \\(signal 11\\); log: .*run.log\nbacktrace:\n");
  // Only files cross over from the child; the parent's own world has not run a frame, so its
  // counters would say nothing about the crash.
  const std::vector<fs::path> files = w.Reports();
  ASSERT_EQ(files.size(), 1u);
  const Crash_Report r = w.Read(files.front());
  EXPECT_EQ(r.kind, "signal");
  EXPECT_EQ(r.signal, SIGSEGV);
  EXPECT_EQ(r.message, "SIGSEGV (segmentation fault)");
  EXPECT_EQ(r.sceneName, "Crash_Test");
  // Four quiet frames, then the fault in the fifth.
  EXPECT_EQ(r.frame, 5u);
  EXPECT_EQ(r.hook, "Update");
  EXPECT_EQ(r.object, "Traffic_Car[3]");
  EXPECT_EQ(r.component, "Faults_In_Update");
  EXPECT_EQ(r.recording, "/tmp/replays/run-7.busrec");
  EXPECT_GE(r.stack.size(), 3u);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The crash line has to reach the log file as well as the error output matched above, here with
  // its "error:" prefix.
  EXPECT_NE(text.find("error: busline crashed (signal 11)"), std::string::npos);
}

}  // namespace
