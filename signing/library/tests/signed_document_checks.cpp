#include "signed_document_checks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "signing/testsupport/test_store.h"

extern char** environ;

namespace mdfe::signing::testsupport {

namespace fs = std::filesystem;

int RunProgram(const std::vector<std::string>& argv, std::string* output, const std::vector<std::string>* environment) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  if (environment) {
    for (const std::string& e : *environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
  }
  int pipeFds[2] = {-1, -1};
  if (output && ::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environment ? env.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    ::close(pipeFds[1]);
    if (rc == 0) {
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) output->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// A file for a peer to read, removed afterwards.
class PeerInput {
public:
  explicit PeerInput(const std::string& bytes) {
    char templ[] = "/tmp/selvarin-peer-XXXXXX.xml";
    const int fd = ::mkstemps(templ, 4);
    if (fd >= 0) {
      ::close(fd);
      path_ = templ;
      WriteFile(path_, bytes);
    }
  }
  ~PeerInput() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  std::string Path() const { return path_.string(); }

private:
  fs::path path_;
};

std::string SchemaFolder() { return MDFE_SCHEMA_FOLDER; }

}  // namespace

bool VerifiesWithXmlsec(const std::string& bytes, const std::string& element, const fs::path& trusted,
                        std::string* report) {
  const PeerInput input(bytes);
  std::string output;
  const int status = RunProgram({"xmlsec1", "--verify", "--id-attr:Id", element, "--trusted-pem", trusted.string(),
                                 input.Path()},
                                &output);
  if (report) *report = output;
  return status == 0;
}

bool ValidAgainstSchema(const std::string& bytes, const std::string& schema, std::string* report) {
  const PeerInput input(bytes);
  std::string output;
  const int status =
      RunProgram({"xmllint", "--noout", "--nonet", "--schema", SchemaFolder() + "/" + schema, input.Path()}, &output);
  if (report) *report = output;
  return status == 0;
}

std::string ElementText(const std::string& document, const std::string& tag) {
  const auto begin = document.find("<" + tag);
  if (begin == std::string::npos) return "";
  const std::string close = "</" + tag + ">";
  const auto end = document.find(close, begin);
  if (end == std::string::npos) return "";
  return document.substr(begin, end + close.size() - begin);
}

std::string SampleMDFe() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "mdfe-exemplo.xml"); }
std::string SampleEvent() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "evento-encerramento.xml"); }

}  // namespace mdfe::signing::testsupport
