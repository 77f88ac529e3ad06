#include "damdfe/prindova/tests/prindova_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe::testing {

namespace fs = std::filesystem;

namespace {

class RecordingProject final : public platform::report::ReportProject {
public:
  explicit RecordingProject(std::shared_ptr<ProjectCalls> calls) : calls_(std::move(calls)) {}
  ~RecordingProject() override { calls_->lines.push_back("Free"); }
  void Close() override { calls_->lines.push_back("Close"); }
  void SetProjectFile(const std::u16string& path) override {
    calls_->lines.push_back("ProjectFile=" + sv::U16ToUtf8(path));
  }
  void SetParam(const std::u16string& name, const std::u16string& value) override {
    calls_->lines.push_back(sv::U16ToUtf8(name) + "=" + sv::U16ToUtf8(value));
  }
  void ExecuteReport(const std::u16string& name) override {
    calls_->lines.push_back("ExecuteReport(" + sv::U16ToUtf8(name) + ")");
    if (calls_->failure) calls_->failure();
  }
  void Open() override { calls_->lines.push_back("Open"); }

private:
  std::shared_ptr<ProjectCalls> calls_;
};

}  // namespace

fs::path SourceDir() {
  const char* dir = std::getenv("MDFE_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(".");
}

std::string SampleMDFe() { return testsupport::ReadFile(SourceDir() / "examples" / "data" / "mdfe-exemplo.xml"); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

fs::path LayoutFolder() { return SourceDir() / "damdfe" / "prindova" / "layouts"; }

PrintHost::PrintHost(bool portrait, bool landscape) : folder_("mdfe-prindova-"), host_(folder_.Path()) {
  if (portrait) fs::copy_file(LayoutFolder() / "DAMDFE_Retrato.rav", folder_ / "DAMDFE_Retrato.rav");
  if (landscape) fs::copy_file(LayoutFolder() / "DAMDFE_Paisagem.rav", folder_ / "DAMDFE_Paisagem.rav");
}

std::u16string PrintHost::Document(const std::string& name, const std::string& text) const {
  testsupport::WriteFile(folder_ / name, text);
  return sv::Utf8ToU16((folder_ / name).string());
}

platform::report::ReportProjectFactory RecordingProjects(std::shared_ptr<ProjectCalls> calls) {
  return [calls]() -> std::unique_ptr<platform::report::ReportProject> {
    ++calls->made;
    return std::make_unique<RecordingProject>(calls);
  };
}

}  // namespace mdfe::damdfe::testing
