/*
 * Implements ReportProject over layout files, keeping the project file, parameters, extra source
 * files and the loaded layout as object state, and printing through a shared ReportOutput. Open
 * reads the layout lazily and caches it until Close or a different project file drops it.
 * Parameters and sources accumulate across executions and are not cleared here. ExecuteReport
 * chains loading, finding the report, checking its parameters, filling the page, attaching sources
 * and printing.
 */
#include "platform/report/rv_project.h"

#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {

TRvProject::TRvProject(std::shared_ptr<ReportOutput> output) : output_(std::move(output)) {}

void TRvProject::Close() { layout_.reset(); }

void TRvProject::SetProjectFile(const std::u16string& path) {
  // Only a different path drops the cached layout; setting the same path again keeps it, so the
  // file is not read again.
  if (path != projectFile_) layout_.reset();
  projectFile_ = path;
}

void TRvProject::SetParam(const std::u16string& name, const std::u16string& value) { params_[name] = value; }

void TRvProject::AddSourceFile(const std::u16string& path) { sources_.push_back(path); }

void TRvProject::Open() {
  if (layout_) return;
  if (projectFile_.empty()) throw ReportError("Nenhum arquivo de layout foi indicado ao projeto do relatório.");
  // No known set is passed, so parameters are checked per report in ExecuteReport against those
  // set at that time.
  layout_ = LoadLayout(std::filesystem::path(sv::U16ToUtf8(projectFile_)));
}

void TRvProject::ExecuteReport(const std::u16string& name) {
  Open();
  const Report* report = layout_->Find(name);
  if (report == nullptr)
    throw ReportError("O relatório \"" + sv::U16ToUtf8(name) + "\" não está no layout " + sv::U16ToUtf8(projectFile_) + ".");
  // Every name ever set counts, even one set to empty, so only names never set fail here. Empty
  // values are left to FillReport, which hides their groups or leaves fields blank.
  ParameterNames known;
  for (const auto& [param, value] : params_) known.insert(param);
  CheckParameters(*report, known, sv::U16ToUtf8(projectFile_));
  ReportPage page = FillReport(*report, params_);
  // The layout file goes first, then each file given to AddSourceFile, in order.
  page.sources.push_back(projectFile_);
  page.sources.insert(page.sources.end(), sources_.begin(), sources_.end());
  // The output is checked only after filling, so layout, report and parameter errors surface first
  // even without an output.
  if (output_ == nullptr) throw ReportError("O projeto do relatório não tem saída.");
  output_->Print(page);
}

// Each call makes a fresh project with its own parameters and cache; all of them share one output
// through the captured shared_ptr.
ReportProjectFactory ProjectsPrintingTo(std::shared_ptr<ReportOutput> output) {
  return [output]() -> std::unique_ptr<ReportProject> { return std::make_unique<TRvProject>(output); };
}

}  // namespace mdfe::platform::report
