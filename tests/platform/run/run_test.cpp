/*
 * Runs small programs through run::RunOn and run::Main and checks what is left afterwards: the
 * exit status, the shutdown hooks that ran, the display detached, and the shots, sound file and
 * error text written. RunOn gets its display and configuration from the test, while Main takes
 * them from environment variables, which the MainTest fixture clears around each test. The
 * programs end by returning, by pc::End, in a wait, by an exception or by a signal. Environment,
 * signal actions, current folder and a pending end request belong to the whole process, so the
 * order of steps matters where a test touches them.
 */
#include "platform/run/run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/bios/data_area.h"
#include "platform/bios/keyboard.h"
#include "platform/display/headless/headless.h"
#include "platform/machine/cpu.h"
#include "platform/machine/memory.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::TempDir;

// RunOn takes its configuration from the caller, so its tests use this one: the defaults, but with
// the clock virtual.
pc::Config Virtual() {
  pc::Config config;
  config.virtualTime = true;
  return config;
}

struct RunOnCase {
  const char* what;
  std::function<void()> program;
  int status;
};

TEST(RunOn, ReturnsTheStatusAndRunsTheShutdownHooksOnEveryPath) {
  RunOnCase cases[] = {
      {"returns", [] {}, 0},
      {"ends with a status", [] { pc::End(3); }, 3},
      {"ends deep in a wait", [] { bios::ReadKey(); }, 0},
      {"is interrupted", [] {
         // Status 0 instead of 9 shows that the request ended the program before it got to
         // pc::End.
         host::RequestEnd();
         timing::Sleep(1000);
         pc::End(9);
       }, 0},
  };
  for (const RunOnCase& c : cases) {
    // This display is given no steps, so no key ever comes; the program that reads one is ended
    // inside ReadKey with status 0 instead of hanging.
    headless::Display display({}, "");
    int hooks = 0;
    int status = run::RunOn(display, Virtual(), [&] {
      pc::AtShutdown([&] { ++hooks; });
      c.program();
    });
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(hooks, 1) << c.what;
    // The display is a local of this loop, so a pointer to it that stayed attached would dangle in
    // the next round.
    EXPECT_EQ(host::Attached(), nullptr) << c.what;
  }
}

// A signal while the display was being set up (a window opening) ends the run that follows, as
// the display hears; one that came after a run ends nothing later.
TEST(RunOn, AnEndRequestedJustBeforeARunEndsItButNotTheRunAfterIt) {
  headless::Display display({}, "");
  bool heard = false;
  // The status tells how far the program got: 9 if it reached its own end, 0 if the request cut it
  // short.
  auto program = [&] {
    heard = host::EndRequested();
    timing::Sleep(1000);
    pc::End(9);
  };
  host::RequestEnd();
  EXPECT_EQ(run::RunOn(display, Virtual(), program), 0);
  EXPECT_TRUE(heard);
  // This hook asks for the end when its program has already returned, so the request has nothing
  // left to end. The run after it must still reach its 9.
  EXPECT_EQ(run::RunOn(display, Virtual(), [] { pc::AtShutdown(host::RequestEnd); }), 0);
  EXPECT_EQ(run::RunOn(display, Virtual(), program), 9);
  EXPECT_FALSE(heard);
}

TEST(RunOn, OtherFailuresPassThroughAfterTheHooks) {
  headless::Display display({}, "");
  int hooks = 0;
  // An exception that is not one of the run's own ways to end is not turned into a status. It
  // reaches the caller, but only after the hooks have run and the display is detached.
  EXPECT_THROW(run::RunOn(display, Virtual(),
                          [&] {
                            pc::AtShutdown([&] { ++hooks; });
                            throw std::runtime_error("broken");
                          }),
               std::runtime_error);
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(host::Attached(), nullptr);
}

// run::Main as a user starts it: the display, the script and the shots folder from the environment.
class MainTest : public ::testing::Test {
 protected:
  // All five variables are cleared first, so that settings in the shell that starts the tests do
  // not change them; headless then keeps a window from opening.
  void SetUp() override {
    for (const char* name : {"BRISEN_DISPLAY", "BRISEN_SCRIPT", "BRISEN_SHOTS", "BRISEN_AUDIO", "BRISEN_MACHINE"}) unsetenv(name);
    setenv("BRISEN_DISPLAY", "headless", 1);
  }
  // The environment outlives the fixture, and without this a later test would find paths into a
  // temporary folder that is gone.
  void TearDown() override {
    for (const char* name : {"BRISEN_DISPLAY", "BRISEN_SCRIPT", "BRISEN_SHOTS", "BRISEN_AUDIO", "BRISEN_MACHINE"}) unsetenv(name);
  }
  // Runs a program under run::Main with stderr captured, and hands the text over if the caller
  // wants it. The default program waits for a key, which keeps it running while the script's steps
  // are played; once none are left, it ends there with status 0.
  int Main(std::string* errors = nullptr, const std::function<void()>& program = [] { bios::ReadKey(); }) {
    testing::internal::CaptureStderr();
    int status = run::Main("testprogram", program);
    std::string text = testing::internal::GetCapturedStderr();
    if (errors) *errors = text;
    return status;
  }
  // GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
  // own.
  TempDir dir;
};

TEST_F(MainTest, ShotsGoBesideTheScriptUnlessAFolderIsNamed) {
  dir.Write("look.script", "wait 1\nshot first\n");
  setenv("BRISEN_SCRIPT", (dir.path() + "/look.script").c_str(), 1);
  EXPECT_EQ(Main(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/first.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/first.txt"));

  // Nothing has made this folder yet, so a shot found in it shows that the run creates it.
  setenv("BRISEN_SHOTS", (dir.path() + "/shots").c_str(), 1);
  EXPECT_EQ(Main(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/shots/first.txt"));
}

TEST_F(MainTest, BadSetupsSayWhatIsWrongAndExitWithTwo) {
  dir.Write("bad.script", "wait 1\nkey Nope\n");
  dir.Write("long.script", "");
  // One byte over the limit: 4 << 20 is 4194304, and the file gets 4194305. Resizing sets the
  // length without the test having to write the content.
  std::filesystem::resize_file(dir.path() + "/long.script", (4 << 20) + 1);
  struct Case {
    const char* display;
    std::string script;
    std::string message;
  } cases[] = {
      {"headless", dir.path() + "/missing.script", "cannot read the script"},
      {"headless", dir.path() + "/mis\x1b[2Jsing\n.script",
       "cannot read the script \"" + dir.path() + "/mis\\x1B[2Jsing\\x0A.script\": No such file"},
      {"headless", dir.path(), "not a regular file"},
      {"headless", dir.path() + "/bad.script/inside", "Not a directory"},
      {"headless", dir.path() + "/bad.script", "line 2: unknown key \"Nope\""},
      {"headless", dir.path() + "/long.script", "longer than 4 MiB, the most a script may be"},
      {"projector\x1b[2J", "", "BRISEN_DISPLAY must be window, terminal or headless, not \"projector\\x1B[2J\""},
  };
  for (const Case& c : cases) {
    setenv("BRISEN_DISPLAY", c.display, 1);
    setenv("BRISEN_SCRIPT", c.script.c_str(), 1);
    std::string errors;
    EXPECT_EQ(Main(&errors), 2) << c.message;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

TEST_F(MainTest, TheMachineIsTheOneBrisenMachineNamesAndABadOneIsNotStarted) {
  setenv("BRISEN_MACHINE", "cpu=286,lpt=3", 1);
  EXPECT_EQ(Main(nullptr, [] {
              // An 8086 stores the already decremented SP on PUSH SP, later processors the old
              // value, and in real mode a 286 cannot set bit 14 of the flags while a 386 can.
              // Neither being true leaves the 286.
              bool is286 = !cpu::PushSpStoresDecremented() && !cpu::CanSetFlagsBit14();
              // The BIOS data area holds the printer ports as words of two bytes, so LPT3 is 4
              // bytes after LPT1; 0 means that there is no such port.
              bool hasLpt3 = mem::PeekWord(bda::kSegment, bda::kParallelPorts + 4) != 0;
              // Main itself ends with 0 or 2 in these tests, so a 7 can only have come from the
              // program.
              pc::End(is286 && hasLpt3 ? 7 : 1);
            }),
            7);

  // The first setting is good and the second is not; the program must not start on a machine that
  // is set up by half.
  setenv("BRISEN_MACHINE", "cpu=286,video-kb=lots", 1);
  bool ran = false;
  std::string errors;
  EXPECT_EQ(Main(&errors, [&] { ran = true; }), 2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(errors, "testprogram: BRISEN_MACHINE: video-kb is the video memory in KB, from 256 to 16384, not \"lots\"\n");
}

TEST_F(MainTest, TheRunsSoundGoesToTheWavFileNamed) {
  setenv("BRISEN_AUDIO", (dir.path() + "/run.wav").c_str(), 1);
  EXPECT_EQ(Main(nullptr, [] {
              // 100,000 microseconds of silence and 500,000 of tone make the 0.6 seconds that the
              // frame count is checked against below.
              timing::Sleep(100'000);
              sound::Tone(440, 500'000);
              bios::ReadKey();
            }),
            0);
  std::ifstream in(dir.path() + "/run.wav", std::ios::binary);
  std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The checks below index into the 44 bytes of the header, so a shorter file has to stop the test
  // here.
  ASSERT_GE(wav.size(), 44u);
  // WAV numbers are little-endian. Offset 24 holds the sample rate, 40 the length of the data, and
  // 4 the length of all that follows the first 8 bytes.
  auto word = [&](size_t at) { return uint32_t(uint8_t(wav[at]) | uint8_t(wav[at + 1]) << 8 | uint8_t(wav[at + 2]) << 16 | uint8_t(wav[at + 3]) << 24); };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(word(24), uint32_t(sound::kMixRate));
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(word(40), wav.size() - 44);
  EXPECT_EQ(word(4), wav.size() - 8);
  // A frame is 4 bytes: a 16-bit sample for each of two channels.
  size_t frames = (wav.size() - 44) / 4;
  EXPECT_NEAR(double(frames), 0.6 * sound::kMixRate, 0.01 * sound::kMixRate) << "the whole run, silence included";
  // Reads the first channel at a time in seconds: the time gives a frame number, which is
  // multiplied by 4 and added to the 44 bytes of the header.
  auto sample = [&](double second) { return int16_t(uint8_t(wav[44 + size_t(second * sound::kMixRate) * 4]) | uint8_t(wav[45 + size_t(second * sound::kMixRate) * 4]) << 8); };
  EXPECT_EQ(sample(0.05), 0);
  // One sample could fall where the wave crosses zero. A 440 Hz wave crosses about every 1.14 ms,
  // so two samples 1 ms apart do not both do so.
  EXPECT_NE(std::abs(sample(0.3)) + std::abs(sample(0.301)), 0) << "the speaker's tone";

  // A folder cannot be opened as a file to write, so the run fails with 2.
  setenv("BRISEN_AUDIO", dir.path().c_str(), 1);
  std::string errors;
  EXPECT_EQ(Main(&errors), 2);
  EXPECT_NE(errors.find("cannot write the sound to"), std::string::npos) << errors;
}

// A program that says goodbye and ends without reading the keyboard, as a closing screen does.
void SayByeAndEnd(int status) {
  // Text memory alternates character and attribute, so the letters go to the even bytes and the
  // colours stay as they were.
  uint8_t* screen = mem::Ram(0xB8000);
  screen[0] = 'B';
  screen[2] = 'y';
  screen[4] = 'e';
  // This is shorter than the script's first wait of a second, so its shots are still to come when
  // the program ends.
  timing::Sleep(200'000);
  pc::End(status);
}

TEST_F(MainTest, StepsLeftWhenTheProgramEndsShootTheScreenItLeft) {
  dir.Write("closing.script", "key Esc\nwait 1\nshot closing\nkey Enter\nwait 2\nshot later\n");
  setenv("BRISEN_SCRIPT", (dir.path() + "/closing.script").c_str(), 1);
  // The steps played after the program's end do not change its status, which stays 1.
  EXPECT_EQ(Main(nullptr, [] { SayByeAndEnd(1); }), 1);
  for (const char* shot : {"/closing.txt", "/later.txt"}) {
    std::ifstream dump(dir.path() + shot);
    std::string firstRow;
    ASSERT_TRUE(std::getline(dump, firstRow)) << shot;
    EXPECT_EQ(firstRow.substr(0, 4), "Bye ") << shot;
  }

  dir.Write("occupied", "a file where the shots folder should be");
  setenv("BRISEN_SHOTS", (dir.path() + "/occupied").c_str(), 1);
  // One program has ended by the time the shot fails, the other would read keys for ever. Both
  // must give 2, the first in place of its own 0, and the second ends at all only because the
  // failure ends the run.
  for (auto program : {std::function<void()>([] { SayByeAndEnd(0); }), std::function<void()>([] {
                          for (;;) bios::ReadKey();
                        })}) {
    std::string errors;
    EXPECT_EQ(Main(&errors, program), 2);
    size_t first = errors.find("cannot write the shot");
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("cannot write the shot", first + 1), std::string::npos) << "one failure ends it all";
  }
}

TEST_F(MainTest, AScriptOfTheLongestLengthIsPlayed) {
  std::string script = "wait 1\nshot long\n";
  // Fills the script up to exactly 4 << 20 bytes, the most that is accepted: the steps take 17 and
  // the last line feed 1, which leaves 4194286 spaces.
  script += std::string((4 << 20) - script.size() - 1, ' ') + "\n";
  dir.Write("long.script", script);
  setenv("BRISEN_SCRIPT", (dir.path() + "/long.script").c_str(), 1);
  EXPECT_EQ(Main(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/long.txt"));
}

// The length a WAV file's header gives its data.
uint32_t WavDataBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Sized and zeroed beforehand, so bytes 40 to 43 can be read even if the file is shorter than
  // its header.
  std::string header(44, '\0');
  in.read(header.data(), 44);
  return uint32_t(uint8_t(header[40]) | uint8_t(header[41]) << 8 | uint8_t(header[42]) << 16 | uint8_t(header[43]) << 24);
}

// Ctrl+C, SIGTERM and every other signal that asks for the end end the program through its
// shutdown hooks (the sound file's header gets its length), and the shell is told which signal
// it was; the script's later steps are not played, whether the program was still running or had
// ended already (a hook that is interrupted). A signal the process started with ignored stays
// ignored (SIGHUP under nohup), except the keyboard's SIGINT and SIGQUIT, which a shell ignores in
// its background jobs, and SIGTERM; the signals are as before once the run is over.
TEST_F(MainTest, ASignalEndsTheRunWithItsStatusAfterTheHooksAndNoLaterStep) {
  dir.Write("two.script", "wait 1\nshot before\nwait 1\nshot after\n");
  setenv("BRISEN_SCRIPT", (dir.path() + "/two.script").c_str(), 1);
  const std::string wav = dir.path() + "/run.wav";
  setenv("BRISEN_AUDIO", wav.c_str(), 1);
  // The status is 128 plus the signal's number, as a shell reports it: SIGINT is 2 and gives 130,
  // SIGTERM is 15 and gives 143. A signal that stays ignored leaves the program's own 0.
  struct Case {
    int signal;
    bool fromHook = false;
    bool ignoredAtStart = false;
    int status;
  } cases[] = {
      {.signal = SIGINT, .status = 130},   {.signal = SIGTERM, .status = 143},
      {.signal = SIGHUP, .status = 129},   {.signal = SIGQUIT, .status = 131},
      {.signal = SIGUSR1, .status = 138},  {.signal = SIGUSR2, .status = 140},
      {.signal = SIGPIPE, .status = 141},  {.signal = SIGALRM, .status = 142},
      {.signal = SIGXFSZ, .status = 153},  {.signal = SIGVTALRM, .status = 154},
      {.signal = SIGRTMIN, .status = 128 + SIGRTMIN}, {.signal = SIGRTMAX, .status = 128 + SIGRTMAX},
      {.signal = SIGINT, .ignoredAtStart = true, .status = 130},
      {.signal = SIGQUIT, .ignoredAtStart = true, .status = 131},
      {.signal = SIGHUP, .ignoredAtStart = true, .status = 0},
      {.signal = SIGPIPE, .ignoredAtStart = true, .status = 0},
      {.signal = SIGTERM, .fromHook = true, .status = 143},  // last: its end request outlives the run
  };
  for (const Case& c : cases) {
    std::string what = std::string(strsignal(c.signal)) + (c.ignoredAtStart ? ", ignored at start" : "");
    // Shots of the case before would otherwise pass for this one's.
    std::filesystem::remove(dir.path() + "/before.txt");
    std::filesystem::remove(dir.path() + "/after.txt");
    // Set before Main is called, this stands for what a process inherits from whoever started it.
    std::signal(c.signal, c.ignoredAtStart ? SIG_IGN : SIG_DFL);
    int hooks = 0;
    bool ignored = c.status == 0;
    int status = Main(nullptr, [&] {
      pc::AtShutdown([&] {
        ++hooks;
        if (c.fromHook) raise(c.signal);
      });
      // The script shoots "before" at 1 second and "after" at 2, so the signal raised at 1.5 falls
      // between them.
      timing::Sleep(1'500'000);
      if (c.fromHook) return;
      raise(c.signal);
      // An ignored signal changes nothing: the program returns, the steps left are still played,
      // and after.txt appears.
      if (ignored) return;
      timing::Sleep(10'000'000);
      ADD_FAILURE() << "the signal did not end the program";
    });
    EXPECT_EQ(status, c.status) << what;
    EXPECT_EQ(hooks, 1) << what;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/before.txt")) << what;
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/after.txt"), ignored) << what;
    EXPECT_EQ(WavDataBytes(wav), std::filesystem::file_size(wav) - 44) << what;
    // The sound up to the signal, 1.5 seconds at 4 bytes a frame, must be in the file.
    EXPECT_GE(std::filesystem::file_size(wav), 44 + 1.5 * sound::kMixRate * 4) << what;
    struct sigaction after;
    sigaction(c.signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, c.ignoredAtStart ? SIG_IGN : SIG_DFL) << what;
    // Keeps a signal ignored for this case from staying so in the next.
    std::signal(c.signal, SIG_DFL);
  }
}

// A link, a folder or a FIFO planted under a shot's name is neither written through nor
// replaced; a regular file of that name is replaced whole, and no temporary file stays behind.
TEST_F(MainTest, AShotNameTakenByAnythingButARegularFileIsRefused) {
  dir.Write("outside/victim", "keep me");
  dir.Write("look.script", "shot look\n");
  setenv("BRISEN_SCRIPT", (dir.path() + "/look.script").c_str(), 1);
  const std::string shots = dir.path() + "/shots";
  setenv("BRISEN_SHOTS", shots.c_str(), 1);
  struct Case {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> plant;
  } cases[] = {
      {"a link to a file", "look.png", [&](const std::string& at) { std::filesystem::create_symlink(dir.path() + "/outside/victim", at); }},
      {"a dangling link", "look.txt", [&](const std::string& at) { std::filesystem::create_symlink(dir.path() + "/outside/new", at); }},
      {"a folder", "look.png", [](const std::string& at) { std::filesystem::create_directory(at); }},
      {"a FIFO", "look.txt", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    // Removes a planted link itself and not what it points to, so the victim outside lives on to
    // be checked.
    std::filesystem::remove_all(shots);
    std::filesystem::create_directory(shots);
    c.plant(shots + "/" + c.name);
    std::string errors;
    EXPECT_EQ(Main(&errors), 2) << c.what;
    EXPECT_NE(errors.find("cannot write the shot \"" + shots + "/" + c.name + "\": it exists and is not a regular file"),
              std::string::npos) << c.what << ": " << errors;
    // symlink_status looks at the link, where status would follow it and call the link to the
    // victim a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(shots + "/" + c.name).type() == std::filesystem::file_type::regular, false) << c.what;
  }
  std::ifstream victim(dir.path() + "/outside/victim");
  std::string content;
  std::getline(victim, content);
  EXPECT_EQ(content, "keep me");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/outside/new"));

  std::filesystem::remove_all(shots);
  dir.Write("shots/look.txt", "an old shot");
  EXPECT_EQ(Main(), 0);
  std::ifstream dump(shots + "/look.txt");
  std::string firstRow;
  std::getline(dump, firstRow);
  // A row of the text screen has 80 columns, while the old content was one line of 11 characters.
  EXPECT_EQ(firstRow.size(), 80u) << "replaced by the new shot";
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(shots)) ++files;
  EXPECT_EQ(files, 2) << "look.png and look.txt, nothing else";
}

TEST_F(MainTest, AWorkingDirectoryThatHasVanishedIsNoCrash) {
  dir.MakeDir("gone");
  std::filesystem::path before = std::filesystem::current_path();
  // With its folder removed, the process has a current folder without a path, and asking for it
  // fails. The statuses are checked only after the old folder is back.
  ASSERT_EQ(chdir((dir.path() + "/gone").c_str()), 0);
  ASSERT_EQ(rmdir((dir.path() + "/gone").c_str()), 0);
  dir.Write("look.script", "wait 1\nshot look\n");
  int withoutScript = Main();
  setenv("BRISEN_SCRIPT", (dir.path() + "/look.script").c_str(), 1);
  int withScript = Main();
  std::filesystem::current_path(before);
  EXPECT_EQ(withoutScript, 0);
  EXPECT_EQ(withScript, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/look.txt"));
}

// A process in a session of its own has no terminal, wherever the tests are started from; a dumb
// terminal cannot draw.
TEST_F(MainTest, WithoutATerminalThatDrawsTheTerminalDisplayRunsHeadlessWithANote) {
  setenv("BRISEN_DISPLAY", "terminal", 1);
  for (bool dumb : {false, true}) {
    // The session and TERM are changed in a child, so the test process keeps its own. setsid fails
    // for the leader of a process group, which a newly forked child is not.
    pid_t child = fork();
    if (child == 0) {
      if (dumb)
        setenv("TERM", "dumb", 1);
      else
        setsid();
      std::string errors;
      int status = Main(&errors);
      // _exit leaves out the exit handlers and destructors that the child copied from the test
      // process, such as the one of the temporary folder. The result goes back as the exit status.
      _exit(status == 0 && errors.find("testprogram: there is no terminal to draw in; running headless\n") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (dumb ? "TERM=dumb" : "no terminal");
  }
}

}  // namespace
