// libPondaviz as outside programs use it: a C host and a Python ctypes host,
// each run from a copy in the test's host folder (which thereby holds
// "DefCertificado.res" and "proxy_config.res"), with the store and the trust
// folder of the test and no display, against the loopback authorizer
// reached through the loopback proxy.
#include <gtest/gtest.h>

#include <filesystem>

#include "call_fixture.h"
#include "platform/clib/testsupport/foreign_host.h"
#include "pondaviz.h"
#include "testsupport/files.h"
#include "testsupport/program.h"

namespace mdfe::transmission {
namespace {

namespace fs = std::filesystem;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::RunProgram;
using mdfe::testsupport::WriteFile;
using platform::testsupport::Certificates;
using platform::testsupport::kRowB;
using namespace testsupport;

// One way to launch a host: the command prefix the test's arguments follow, and the whole
// environment it runs with.
struct Host {
  const char* name;
  std::vector<std::string> command;
  std::vector<std::string> environment;
};

// Both hosts share a small environment whose HOME and XDG_DATA_HOME point into the test store, so
// nothing from the account running the tests is read.
std::vector<Host> Hosts(const platform::testsupport::TestStore& store) {
  const std::vector<std::string> base = {"XDG_DATA_HOME=" + (store.Root() / "data").string(),
                                         "HOME=" + store.Root().string(), "PATH=/usr/bin:/bin"};
  const fs::path c = store.Host() / "pondaviz-c-host";
  fs::copy_file(PONDAVIZ_C_HOST, c, fs::copy_options::overwrite_existing);
  // The interpreter is resolved through symlinks before it is copied; PYTHONHOME then takes the
  // real binary's grandparent (for example "/usr" for "/usr/bin/python3") so the copy still finds
  // its standard library.
  const fs::path realPython = fs::canonical(PONDAVIZ_TEST_PYTHON);
  const fs::path python = store.Host() / "python3";
  fs::copy_file(realPython, python, fs::copy_options::overwrite_existing);
  std::vector<std::string> pythonEnvironment = base;
  pythonEnvironment.push_back("PYTHONHOME=" + realPython.parent_path().parent_path().string());
  // Keeps the interpreter from writing .pyc caches while it runs.
  pythonEnvironment.push_back("PYTHONDONTWRITEBYTECODE=1");
  for (std::string& setting : platform::clib::testsupport::ForeignHostEnvironment())
    pythonEnvironment.push_back(std::move(setting));
  // The C host is only the copied binary, while the Python host receives the script and the
  // library path ahead of the test's arguments.
  return {{"C", {c.string()}, base},
          {"Python", {python.string(), PONDAVIZ_PYTHON_HOST, PONDAVIZ_LIBRARY}, pythonEnvironment}};
}

// EXPECT rather than ASSERT, so a failing run still returns its output for the comparisons that
// follow; the output is printed with the failure.
std::string RunHost(const Host& host, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = host.command;
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string output;
  EXPECT_EQ(RunProgram(argv, &output, &host.environment), 0) << output;
  return output;
}

TEST(HostPrograms, ATextAndAFileExportThroughTheHeader) {
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 4);
  // Makes certificate B the default row, which the check on each received certificate below
  // depends on.
  authorizer.DefaultRow(kRowB);
  authorizer.StartProxy();
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  // A BOM and CRLF line ends in the input; the body check at the end shows that neither reaches
  // the message that is sent.
  WriteFile(in, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<consStatServMDFe versao=\"3.00\"/>\r\n");
  const std::string element = std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico);
  for (const Host& host : Hosts(authorizer.Store())) {
    SCOPED_TRACE(host.name);
    EXPECT_EQ(RunHost(host, {"text", in.string(), "35", "2"}), element);
    // File mode prints only the result code, and the written file gets a BOM and a trailing CRLF
    // around the element.
    EXPECT_EQ(RunHost(host, {"file", in.string(), out.string(), "35", "2"}), "result=0\n");
    EXPECT_EQ(ReadFile(out), "\xEF\xBB\xBF" + element + "\r\n");
    // An unknown type is answered without a post, as the count of four received requests (two
    // hosts, two posting calls each) confirms.
    EXPECT_EQ(RunHost(host, {"text", in.string(), "35", "9"}), PONDAVIZ_UNKNOWN_ITIPO);
  }
  const auto received = authorizer.Server().Received();
  ASSERT_EQ(received.size(), 4u);
  for (const auto& r : received) {
    EXPECT_EQ(r.clientCertificateDer, Certificates().certBDer);
    // The preceding "\">" pins the message right after the mdfeDadosMsg opening tag, with no
    // declaration or BOM carried over.
    EXPECT_NE(r.body.find("\"><consStatServMDFe versao=\"3.00\"/></mdfeDadosMsg>"), std::string::npos) << r.body;
  }
}

}  // namespace
}  // namespace mdfe::transmission
