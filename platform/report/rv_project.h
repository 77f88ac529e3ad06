// The report project over our layout files: the engine the printing program
// runs its templates with.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/report_layout.h"
#include "platform/report/report_output.h"
#include "platform/report/report_page.h"
#include "platform/report/report_project.h"

namespace mdfe::platform::report {

class TRvProject final : public ReportProject {
public:
  explicit TRvProject(std::shared_ptr<ReportOutput> output);

  void Close() override;
  void SetProjectFile(const std::u16string& path) override;
  void SetParam(const std::u16string& name, const std::u16string& value) override;
  void AddSourceFile(const std::u16string& path) override;
  // ReportError when no project file is set, the file is no layout, it has
  // no report of that name, the report names a parameter never set (it would
  // print empty), or the output fails.
  void ExecuteReport(const std::u16string& name) override;
  void Open() override;

  const std::u16string& ProjectFile() const { return projectFile_; }
  const ReportParams& Params() const { return params_; }

private:
  std::shared_ptr<ReportOutput> output_;
  std::u16string projectFile_;
  ReportParams params_;
  std::vector<std::u16string> sources_;
  std::optional<ReportLayout> layout_;
};

// A factory of projects that all print to `output`.
ReportProjectFactory ProjectsPrintingTo(std::shared_ptr<ReportOutput> output);

}  // namespace mdfe::platform::report
