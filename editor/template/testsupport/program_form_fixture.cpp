/*
 * Drives a program's form through its buttons, with scripted dialog answers, and reads back log
 * lines, cells and saved files. New() records the log length so that NewLines and NewLine report
 * only what the last New logged. Save and Open set the port's answer before clicking, so the
 * dialog the click opens gets that file.
 */
#include <algorithm>

#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

// Members start in declaration order: home, clock and port exist before form_ is made, and lines_
// reads the title of the finished form.
ProgramFormFixture::ProgramFormFixture(const ProgramDescription& program)
    : program_(program), form_(program.make()), lines_(LinesOf(form_->TituloDocumento())) {
  form_->AttachPort(&port_);
}

const std::string& ProgramFormFixture::LastLog() const {
  static const std::string none;
  return form_->LogLines().empty() ? none : form_->LogLines().back();
}

std::vector<std::string> ProgramFormFixture::NewLines() const {
  const std::vector<std::string>& log = form_->LogLines();
  // min covers a log shorter than the recorded start, giving an empty list instead of an iterator
  // past the end.
  return {log.begin() + static_cast<std::ptrdiff_t>(std::min(newFrom_, log.size())), log.end()};
}

const std::string& ProgramFormFixture::NewLine() const {
  static const std::string none;
  // Returns the shared empty string when nothing was logged after the recorded start.
  return newFrom_ < form_->LogLines().size() ? form_->LogLines()[newFrom_] : none;
}

std::string ProgramFormFixture::Save(const std::string& name) {
  const fs::path file = At(name);
  // Any earlier file is removed, ignoring failure, so a save that writes nothing returns "" rather
  // than old bytes.
  std::error_code ignored;
  fs::remove(file, ignored);
  port_.AnswerSave(file);
  form_->Click("Button11");
  return mdfe::testsupport::TryReadFile(file).value_or("");
}

void ProgramFormFixture::Open(const fs::path& file) {
  port_.AnswerOpen(file);
  form_->Click("Button12");
}

void ProgramFormFixture::OpenResponse(const fs::path& file) {
  port_.AnswerOpen(file);
  form_->Click("Button3");
}

std::string ProgramFormFixture::CellText(const std::string& grid, const std::u16string& key) const {
  return sv::U16ToUtf8(form_->GridByName(grid).Value(key));
}

std::string ProgramFormFixture::SavedLine(const fs::path& file) const {
  const SaveTexts& t = form_->Definition().saveTexts;
  // Rebuilt from the definition's save texts around the path, at the test clock's time.
  return std::string(kNow) + t.successPrefix + file.string() + t.successSuffix;
}

std::string ProgramFormFixture::SaveFailedLine() const {
  return std::string(kNow) + form_->Definition().saveTexts.failureLine;
}

std::vector<std::string> ProgramFormFixture::DocumentGrids() const {
  // A positive documentPage limits the list to that page's grids; otherwise every grid of the form
  // is listed.
  if (program_.documentPage > 0) return GridsOfPage(*form_, program_.documentPage);
  std::vector<std::string> names;
  for (const ValueListGrid& grid : form_->Grids()) names.push_back(grid.Name());
  return names;
}

std::string ProgramFormFixture::DocumentGridsText() const { return GridsText(*form_, DocumentGrids()); }

std::vector<std::string> QueryResponseTest::ResponseGrids() const {
  // The response page is the one after the request page; with documentPage 0 it is page 1.
  return GridsOfPage(f_.Form(), Program().documentPage + 1);
}

}  // namespace mdfe::editor::testsupport
