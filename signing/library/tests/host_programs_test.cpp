// libSelvarin as outside programs use it: a C host and a Python ctypes host,
// each run from a copy in a temporary folder (which thereby is the folder of
// the host program, where "DefCertificado.res" lives), with a temporary
// store of certificates made at test time and no display.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/certpicker/testsupport/test_store.h"
#include "platform/clib/testsupport/foreign_host.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"
#include "platform/strings/text_lines.h"

namespace mdfe::signing {
namespace {

using platform::JoinLines;
using platform::SplitLines;

using namespace testsupport;
using namespace mdfe::testsupport;
using namespace platform::testsupport;
namespace fs = std::filesystem;

const std::string kPrefix = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Host {
  const char* name;
  std::vector<std::string> command;  // what runs, before the host's own arguments
  std::vector<std::string> environment;
};

class HostPrograms : public ::testing::Test {
protected:
  void SetUp() override { store_.PutStandardRows(); }

  std::vector<Host> Hosts() const {
    const std::vector<std::string> base = {"XDG_DATA_HOME=" + (store_.Root() / "data").string(),
                                           "HOME=" + store_.Root().string(), "PATH=/usr/bin:/bin"};
    const fs::path c = store_.Host() / "selvarin-c-host";
    fs::copy_file(SELVARIN_C_HOST, c, fs::copy_options::overwrite_existing);
    const fs::path realPython = fs::canonical(SELVARIN_TEST_PYTHON);
    const fs::path python = store_.Host() / "python3";
    fs::copy_file(realPython, python, fs::copy_options::overwrite_existing);
    std::vector<std::string> pythonEnvironment = base;
    pythonEnvironment.push_back("PYTHONHOME=" + realPython.parent_path().parent_path().string());
    pythonEnvironment.push_back("PYTHONDONTWRITEBYTECODE=1");
    for (std::string& setting : platform::clib::testsupport::ForeignHostEnvironment())
      pythonEnvironment.push_back(std::move(setting));
    return {{"C", {c.string()}, base},
            {"Python", {python.string(), SELVARIN_PYTHON_HOST, SELVARIN_LIBRARY}, pythonEnvironment}};
  }

  // Runs the host; its status line ("status=... [result=...]").
  static std::string Run(const Host& host, const std::vector<std::string>& arguments, std::string* all = nullptr) {
    std::vector<std::string> argv = host.command;
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    EXPECT_EQ(RunProgram(argv, &output, &host.environment), 0) << output;
    if (all) *all = output;
    const auto at = output.find("status=");
    return at == std::string::npos ? output : output.substr(at, output.find('\n', at) - at);
  }

  fs::path Put(const std::string& name, const std::string& text) const {
    WriteFile(store_.Root() / name, text);
    return store_.Root() / name;
  }
  void DefaultRow(const char* text) const { WriteFile(store_.Host() / "DefCertificado.res", text); }

  static void ExpectSigned(const std::string& bytes, const char* element, const fs::path& trusted, bool crlf) {
    EXPECT_EQ(bytes.rfind(kPrefix, 0), 0u);
    if (crlf) {
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
      EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
    }
    EXPECT_EQ(bytes.find("KeyValue"), std::string::npos);
    EXPECT_EQ(bytes.find("X509IssuerSerial"), std::string::npos);
    EXPECT_EQ(bytes.find("X509SubjectName"), std::string::npos);
    std::string report;
    EXPECT_TRUE(VerifiesWithXmlsec(bytes, element, trusted, &report)) << report;
  }

  TestStore store_;
};

TEST_F(HostPrograms, SignThroughEveryExport) {
  const Material& m = Certificates();
  const std::string mdfe = SampleMDFe();
  const std::string event = SampleEvent();
  const std::string mdfeCrlf = JoinLines(SplitLines(mdfe));

  for (const Host& host : Hosts()) {
    SCOPED_TRACE(host.name);
    const fs::path out = store_.Root() / "resultado.xml";

    // fncAssinarXMLidx, a document and an event.
    EXPECT_EQ(Run(host, {"text", Put("m.xml", mdfe).string(), out.string(), "0"}), "status=00000000");
    ExpectSigned(ReadFile(out), "infMDFe", m.certAFile, true);
    EXPECT_EQ(JoinLines(SplitLines(ReadFile(fs::path(out.string() + ".lines")))), ReadFile(out));
    EXPECT_EQ(Run(host, {"text", Put("e.xml", event).string(), out.string(), "1"}), "status=00000000");
    ExpectSigned(ReadFile(out), "infEvento", m.caFile, true);

    // fncAssinarXML: the default file beside the host program; indented CR LF lines.
    DefaultRow("1\r\n");
    EXPECT_EQ(Run(host, {"text", Put("m-crlf.xml", mdfeCrlf).string(), out.string()}), "status=00000000");
    ExpectSigned(ReadFile(out), "infMDFe", m.caFile, true);

    // fncAssinarXMLPath with the default file, fncAssinarXMLPathidx with an index.
    const fs::path file = Put("arquivo.xml", mdfe);
    EXPECT_EQ(Run(host, {"path", file.string()}), "status=00000000 result=0");
    ExpectSigned(ReadFile(file), "infMDFe", m.caFile, false);
    fs::remove(store_.Host() / "DefCertificado.res");
    const fs::path eventFile = Put("evento.xml", event);
    EXPECT_EQ(Run(host, {"path", eventFile.string(), "0"}), "status=00000000 result=0");
    ExpectSigned(ReadFile(eventFile), "infEvento", m.certAFile, false);

    EXPECT_EQ(Run(host, {"path", (store_.Root() / "nada.xml").string(), "0"}), "status=00000000 result=-3");
  }
}

// A host that calls every export on its main thread, which outlives the
// library, and then unloads it: dlclose takes it out of the process (so its
// unload hook, which wipes the kept keys, runs then). OpenSSL, which the
// library loaded, keeps itself loaded by design.
TEST_F(HostPrograms, UnloadedAfterEveryExport) {
  const Material& m = Certificates();
  const Host python = Hosts()[1];
  const fs::path file = Put("arquivo.xml", SampleMDFe());
  std::string all;
  Run(python, {"unload", Put("m.xml", SampleMDFe()).string(), file.string(), "0"}, &all);
  EXPECT_NE(all.find("key status=00000000 result=35251211222333000181580010000001231123456780\n"), std::string::npos)
      << all;
  EXPECT_NE(all.find("digit status=00000000 result=0\n"), std::string::npos) << all;
  EXPECT_NE(all.find("status=00000000 result=0\n"), std::string::npos) << all;
  EXPECT_NE(all.find("mapped after dlclose: no\n"), std::string::npos) << all;
  ExpectSigned(ReadFile(fs::path(file.string() + ".text")), "infMDFe", m.certAFile, true);
  ExpectSigned(ReadFile(file), "infMDFe", m.certAFile, false);
}

TEST_F(HostPrograms, WithoutADisplayThePickerCountsAsCancelled) {
  const std::string mdfe = SampleMDFe();
  for (const Host& host : Hosts()) {
    SCOPED_TRACE(host.name);
    const fs::path out = store_.Root() / "resultado.xml";
    std::string all;
    EXPECT_EQ(Run(host, {"text", Put("m.xml", mdfe).string(), out.string()}, &all), "status=00000000");
    EXPECT_EQ(ReadFile(out), SELVARIN_CANCELLED "\r\n");
    EXPECT_EQ(ReadFile(fs::path(out.string() + ".lines")), SELVARIN_CANCELLED "\n");
    EXPECT_NE(all.find("Selecione um Certificado...: Aviso: sem tela"), std::string::npos) << all;

    const fs::path file = Put("arquivo.xml", mdfe);
    EXPECT_EQ(Run(host, {"path", file.string()}), "status=00000000 result=-1");
    EXPECT_EQ(ReadFile(file), mdfe);
    EXPECT_FALSE(fs::exists(store_.Host() / "DefCertificado.res"));
  }
}

#ifdef SELVARIN_QT_HOST
TEST_F(HostPrograms, QtHostShowsThePickerInItsOwnWindow) {
  const Material& m = Certificates();
  const fs::path qtHost = store_.Host() / "selvarin-qt-host";
  fs::copy_file(SELVARIN_QT_HOST, qtHost, fs::copy_options::overwrite_existing);
  const Host host{"Qt", {qtHost.string()},
                  {"XDG_DATA_HOME=" + (store_.Root() / "data").string(), "HOME=" + store_.Root().string(),
                   "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen"}};
  const fs::path file = Put("arquivo.xml", SampleMDFe());
  EXPECT_EQ(Run(host, {file.string(), "select:1,check,ok"}), "status=00000000 result=0 dialogs=1");
  ExpectSigned(ReadFile(file), "infMDFe", m.caFile, false);
  EXPECT_EQ(ReadFile(store_.Host() / "DefCertificado.res"), "1\r\n");

  // Now the default file chooses, and no dialog opens.
  const fs::path again = Put("outro.xml", SampleEvent());
  EXPECT_EQ(Run(host, {again.string(), "cancel"}), "status=00000000 result=0 dialogs=0");
  ExpectSigned(ReadFile(again), "infEvento", m.caFile, false);
}

// A store holding files that cannot be used, in hosts with a display: a
// call by index or through "DefCertificado.res" shows no dialog at all and
// returns at once, with one line on standard error per file.
TEST_F(HostPrograms, ACallThatShowsNoPickerShowsNoStoreMessage) {
  const Material& m = Certificates();
  store_.Put("0-quebrado.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
  store_.Put("z-aberto.pem", m.certB + m.keyB, 0644);  // key readable by others: row 3, without a key
  const auto expectMessages = [](const std::string& all) {
    EXPECT_EQ(Count(all, "\"0-quebrado.pem\""), 1u) << all;
    EXPECT_EQ(Count(all, "\"z-aberto.pem\""), 1u) << all;
  };
  const auto env = [&](std::vector<std::string> more) {
    std::vector<std::string> e = {"XDG_DATA_HOME=" + (store_.Root() / "data").string(), "HOME=" + store_.Root().string(),
                                  "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen"};
    e.insert(e.end(), more.begin(), more.end());
    return e;
  };

  // A Qt host, whose dialogs are Qt's own: none opens, by index or by the default file.
  const fs::path qtHost = store_.Host() / "selvarin-qt-host";
  fs::copy_file(SELVARIN_QT_HOST, qtHost, fs::copy_options::overwrite_existing);
  const Host qt{"Qt", {qtHost.string()}, env({})};
  std::string all;
  EXPECT_EQ(Run(qt, {Put("m.xml", SampleMDFe()).string(), "cancel", "0"}, &all), "status=00000000 result=0 dialogs=0");
  expectMessages(all);
  DefaultRow("1\r\n");
  EXPECT_EQ(Run(qt, {Put("e.xml", SampleEvent()).string(), "cancel"}, &all), "status=00000000 result=0 dialogs=0");
  expectMessages(all);
  ExpectSigned(ReadFile(store_.Root() / "e.xml"), "infEvento", m.caFile, false);
  fs::remove(store_.Host() / "DefCertificado.res");

  // A host with a display that is no Qt application: the helper beside the
  // library is never started (it would leave a mark).
  const fs::path lib = store_.Root() / "lib";
  fs::create_directory(lib);
  fs::copy_file(SELVARIN_LIBRARY, lib / "libSelvarin.so");
  const fs::path mark = store_.Root() / "helper-started";
  WriteFile(lib / "mdfe-dialog", "#!/bin/sh\necho started >> '" + mark.string() + "'\n", 0755);
  Host python = Hosts()[1];
  python.command.back() = (lib / "libSelvarin.so").string();
  python.environment.push_back("DISPLAY=:0");
  EXPECT_EQ(Run(python, {"path", Put("m2.xml", SampleMDFe()).string(), "0"}, &all), "status=00000000 result=0");
  expectMessages(all);
  DefaultRow("0\r\n");
  EXPECT_EQ(Run(python, {"path", Put("m3.xml", SampleMDFe()).string()}, &all), "status=00000000 result=0");
  expectMessages(all);
  EXPECT_FALSE(fs::exists(mark));
  ExpectSigned(ReadFile(store_.Root() / "m3.xml"), "infMDFe", m.certAFile, false);
}

TEST_F(HostPrograms, HostWithADisplayGetsThePickerFromTheHelper) {
  const Material& m = Certificates();
  // The library and the helper it finds beside itself (the test build of
  // mdfe-dialog, which clicks as MDFE_DIALOG_TEST_SCRIPT says).
  const fs::path lib = store_.Root() / "lib";
  fs::create_directory(lib);
  fs::copy_file(SELVARIN_LIBRARY, lib / "libSelvarin.so");
  fs::copy_file(SELVARIN_DIALOG_TEST_HELPER, lib / "mdfe-dialog");
  Host host = Hosts()[1];
  host.command.back() = (lib / "libSelvarin.so").string();
  host.environment.push_back("DISPLAY=:0");
  host.environment.push_back("QT_QPA_PLATFORM=offscreen");
  host.environment.push_back("MDFE_DIALOG_TEST_SCRIPT=select:1,ok");

  const fs::path out = store_.Root() / "resultado.xml";
  EXPECT_EQ(Run(host, {"text", Put("m.xml", SampleMDFe()).string(), out.string()}), "status=00000000");
  ExpectSigned(ReadFile(out), "infMDFe", m.caFile, true);
  EXPECT_FALSE(fs::exists(store_.Host() / "DefCertificado.res"));  // the check box stayed clear
}
#endif

}  // namespace
}  // namespace mdfe::signing
