// The process runner: arguments untouched, streams apart or together, input
// fed while output is read, and every ending told as it happened.
#include <signal.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/program.h"
#include "testsupport/shell_command.h"

namespace mdfe::testsupport {
namespace {

// Each byte is the low 8 bits of a xorshift32 state stepped once per byte, from a fixed seed, so
// every run gets the same bytes, NULs and high bytes included, and a failure can be repeated.
std::string Noise(std::size_t length) {
  std::string out(length, '\0');
  // Xorshift needs a nonzero state; a zero state stays zero and would make every byte NUL.
  std::uint32_t x = 2463534242u;
  for (char& c : out) {  // xorshift32
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return out;
}

// One expected ending: exitStatus is empty when a signal ended the program, signal is 0 when it
// exited, and ending is the exact text Ending() must give.
struct EndingCase {
  const char* name;
  std::vector<std::string> argv;
  std::optional<int> exitStatus;
  int signal;
  const char* ending;
};

// Lets GoogleTest name a row by its name instead of dumping the struct's bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class CoreProcessEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(CoreProcessEnding, IsToldAsItHappened) {
  const EndingCase& c = GetParam();
  const ProcessResult r = RunProcess(c.argv);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, c.exitStatus);
  EXPECT_EQ(r.signal, c.signal);
  EXPECT_FALSE(r.timedOut);
  // A signal row has no status, and an empty optional never equals 0, so only the status-0 row
  // expects success.
  EXPECT_EQ(r.Succeeded(), c.exitStatus == 0);
  EXPECT_EQ(r.Ending(), c.ending);
}

// In the signal rows the shell kills itself ($$), so the runner's own child dies of that signal;
// the expected text carries both the number and the signal's description.
const EndingCase kEndings[] = {
    {"Success", {"true"}, 0, 0, "exited with status 0"},
    {"Failure", {"false"}, 1, 0, "exited with status 1"},
    {"OtherStatus", {"sh", "-c", "exit 7"}, 7, 0, "exited with status 7"},
    {"Segfault", {"sh", "-c", "kill -SEGV $$"}, std::nullopt, SIGSEGV, "killed by signal 11 (Segmentation fault)"},
    {"Terminated", {"sh", "-c", "kill -TERM $$"}, std::nullopt, SIGTERM, "killed by signal 15 (Terminated)"},
};

// Each row's name becomes its test name (Table/CoreProcessEnding.Segfault), so a failure names the
// ending that went wrong.
INSTANTIATE_TEST_SUITE_P(Table, CoreProcessEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& p) { return std::string(p.param.name); });

TEST(CoreProcess, ArgumentsReachTheProgramAsTheyAre) {
  // printf reuses "%s|" for every remaining argument; the empty one gives "||", and the quotes,
  // $HOME, * and ; come back literally, which shows that no shell rewrote them.
  const ProcessResult r = RunProcess({"printf", "%s|", "a b", "", "'$HOME'", "*", "x;y", "\"q\""});
  ASSERT_TRUE(Succeeded(r));
  EXPECT_EQ(r.output, "a b||'$HOME'|*|x;y|\"q\"|");
}

TEST(CoreProcess, AProgramThatIsNotThereDoesNotStart) {
  const ProcessResult r = RunProcess({"mdfe-no-such-program"});
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_FALSE(r.exitStatus.has_value());
  EXPECT_EQ(r.Ending(), "could not start: No such file or directory");
  // An empty argument list has no program to run, so it throws instead of returning a result.
  EXPECT_THROW(RunProcess({}), std::invalid_argument);
}

TEST(CoreProcess, OutputAndErrorsApartOrTogether) {
  const std::vector<std::string> argv{"sh", "-c", "echo one; echo two >&2; echo three"};
  const ProcessResult apart = RunProcess(argv);
  EXPECT_EQ(apart.output, "one\nthree\n");
  EXPECT_EQ(apart.errors, "two\n");
  // With errorsToOutput both streams share one destination, so the lines keep the order they were
  // written in and errors stays empty.
  const ProcessResult together = RunProcess(argv, {.errorsToOutput = true});
  EXPECT_EQ(together.output, "one\ntwo\nthree\n");
  EXPECT_EQ(together.errors, "");
}

// More than any pipe holds in both directions: written while it is read.
TEST(CoreProcess, LargeInputComesBackWhole) {
  // 8 << 20 is 8 MiB. If the runner wrote all input before reading, cat would block on its full
  // output pipe and the runner on its full input pipe. The check uses == so that a failure prints
  // only the sizes, not 8 MiB.
  const std::string input = Noise(8 << 20);
  const ProcessResult r = RunProcess({"cat"}, {.input = input});
  ASSERT_TRUE(Succeeded(r));
  EXPECT_TRUE(r.output == input) << r.output.size() << " of " << input.size() << " octets";
}

TEST(CoreProcess, AProgramThatStopsReadingEndsItsInputNotTheCaller) {
  // head exits after 10 bytes and true never reads. The rest of the 4 MiB has no reader, and the
  // run must still report the child's own success.
  const ProcessResult r = RunProcess({"head", "-c", "10"}, {.input = Noise(4 << 20)});
  ASSERT_TRUE(Succeeded(r));
  EXPECT_EQ(r.output.size(), 10u);
  const ProcessResult ignoring = RunProcess({"true"}, {.input = Noise(4 << 20)});
  EXPECT_TRUE(Succeeded(ignoring));
}

TEST(CoreProcess, WithoutInputStandardInputIsEmpty) {
  // wc sees end of input at once, so standard input is empty and is not the test's own.
  const ProcessResult r = RunProcess({"wc", "-c"});
  ASSERT_TRUE(Succeeded(r));
  EXPECT_EQ(r.output, "0\n");
}

TEST(CoreProcess, TheEnvironmentGivenIsTheWholeEnvironment) {
  // env prints exactly the two given entries in order, so nothing of the test's environment is
  // passed on; the absolute path keeps the lookup off PATH.
  const ProcessResult r = RunProcess({"/usr/bin/env"}, {.environment = std::vector<std::string>{"A=1", "B=two words"}});
  ASSERT_TRUE(Succeeded(r));
  EXPECT_EQ(r.output, "A=1\nB=two words\n");
}

TEST(CoreProcess, TheTimeLimitEndsTheProgramAndWhatItStarted) {
  // sleep 60 outlasts the 200 ms limit. SIGKILL is the signal reported, and timedOut is what tells
  // this apart from an ordinary kill.
  const ProcessResult r =
      RunProcess({"sleep", "60"}, {.timeLimit = std::chrono::milliseconds(200)});
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.signal, SIGKILL);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_EQ(r.Ending(), "killed after its time limit");

  // The shell ends at once; what it left running holds standard output.
  const ProcessResult group = RunProcess({"sh", "-c", "(sleep 60; echo late) & echo early"},
                                         {.timeLimit = std::chrono::milliseconds(300)});
  // The background subshell keeps standard output open. Only ending it too lets the read reach end
  // of file at the limit, and the missing "late" shows it never got to write.
  EXPECT_TRUE(group.timedOut);
  EXPECT_EQ(group.output, "early\n");
}

// Signals arriving while the runner waits, reads and writes interrupt those
// calls (no SA_RESTART); nothing is lost and the ending is still right.
std::atomic<int> g_interruptions{0};

TEST(CoreProcess, InterruptedCallsAreResumed) {
  // sa_flags 0 leaves out SA_RESTART, so the runner's blocking calls return EINTR when the signal
  // arrives.
  struct sigaction handler {}, previous {};
  handler.sa_handler = [](int) { ++g_interruptions; };
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = 0;
  // The previous disposition is kept so that later tests in this process get it back.
  ASSERT_EQ(::sigaction(SIGUSR1, &handler, &previous), 0);
  const std::string input = Noise(2 << 20);
  // The shell signals the test process ($PPID) 300 times, then echoes 2 MiB through cat, signals
  // once more and exits 3. The status and the bytes must both survive the interruptions.
  const ProcessResult r = RunProcess(
      {"sh", "-c", "i=0; while [ $i -lt 300 ]; do kill -USR1 $PPID; i=$((i+1)); done; cat; kill -USR1 $PPID; exit 3"},
      {.input = input});
  ::sigaction(SIGUSR1, &previous, nullptr);
  // Proves that the handler actually ran, so the run really was interrupted.
  EXPECT_GT(g_interruptions.load(), 0);
  EXPECT_EQ(r.exitStatus, 3) << r.Describe();
  EXPECT_TRUE(r.output == input) << r.output.size() << " of " << input.size() << " octets";
}

TEST(CoreProcess, DescribeNamesTheCommandItsEndingAndItsErrors) {
  const ProcessResult r = RunProcess({"sh", "-c", "echo why >&2; exit 2"});
  // The command is shown with its arguments quoted where needed, then the ending, then standard
  // error on the following lines.
  EXPECT_EQ(r.Describe(), "sh -c 'echo why >&2; exit 2': exited with status 2\nwhy\n");
  const ::testing::AssertionResult verdict = Succeeded(r);
  EXPECT_FALSE(verdict);
  // The failure message of Succeeded is exactly Describe(), so an assertion shows the whole story.
  EXPECT_EQ(std::string(verdict.message()), r.Describe());
}

// The GoogleTest layer's older forms keep their meaning.
TEST(CoreProcess, RunProgramAndShellCommandsOverTheRunner) {
  std::string output;
  // RunProgram sends standard error into the same output, so "b" follows "a", and the exit status
  // 4 is returned as it is.
  EXPECT_EQ(RunProgram({"sh", "-c", "echo a; echo b >&2; exit 4"}, &output), 4);
  EXPECT_EQ(output, "a\nb\n");
  // A signal death and a program that never started both map to -1.
  EXPECT_EQ(RunProgram({"sh", "-c", "kill -KILL $$"}), -1);
  EXPECT_EQ(RunProgram({"mdfe-no-such-program"}), -1);
  const std::vector<std::string> env{"ONLY=1"};
  output.clear();
  EXPECT_EQ(RunProgram({"/usr/bin/env"}, &output, &env), 0);
  EXPECT_EQ(output, "ONLY=1\n");

  // Quote("it's") gives 'it'\''s', so printf receives one word. The stderr " err" joins the same
  // output, and the status is 5.
  const CommandResult command = RunCommand("printf %s " + Quote("it's") + "; echo ' err' >&2; exit 5");
  EXPECT_EQ(command.status, 5);
  EXPECT_EQ(command.output, "it's err\n");
  // OutputOf returns standard output as written; printf %s adds no newline.
  EXPECT_EQ(OutputOf("printf %s " + Quote("a b")), "a b");
}

}  // namespace
}  // namespace mdfe::testsupport
