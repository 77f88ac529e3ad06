// Reports straight to a PDF file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/report/report_output.h"

namespace mdfe::platform::report::qt {

// The PDF of one page, in memory. ReportError when an image cannot be read.
std::string RenderPdf(const ReportPage& page);

// The file a user named for a PDF of `page`, checked before the PDF is made:
// one of the files the page is made from (its layout, its document, an
// image: SourceFiles), by any name or link, and a file that may not be
// written (no regular file, not the user's to write, in a folder that is
// missing or takes no new file) are refused before any work. The file a link
// ends at is the one written. ReportError says why in Portuguese.
WriteTarget CheckPdfTarget(const std::filesystem::path& file, const ReportPage& page);

// Writes a PDF made in memory to a target checked before it was made,
// through the one writer: a target that changed since the check is not
// replaced, and a failed write leaves an existing file with its bytes.
// ReportError says why in Portuguese.
void WritePdf(const WriteTarget& target, const std::string& pdf);

// Writes each report it prints to `file`, under the writer's rule: a failed
// print leaves the file as it was, and a file the report is made from is
// never the file written. Makes a GUI application when the process has none
// (see gui_application.h).
class PdfFileOutput final : public ReportOutput {
public:
  explicit PdfFileOutput(std::filesystem::path file) : file_(std::move(file)) {}
  void Print(const ReportPage& page) override;
  const std::filesystem::path& File() const { return file_; }

private:
  std::filesystem::path file_;
};

}  // namespace mdfe::platform::report::qt
