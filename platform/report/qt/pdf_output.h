// Reports straight to a PDF file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/report/report_output.h"

namespace mdfe::platform::report::qt {

// The PDF of one page, in memory. EReportError when an image cannot be read.
std::string RenderPdf(const ReportPage& page);

// Writes a PDF made in memory to `file`, the file a user named, through the
// one writer: a failed write leaves an existing file with its bytes.
// EReportError says why in Portuguese.
void WritePdf(const std::filesystem::path& file, const std::string& pdf);

// Writes each report it prints to `file`, replacing it atomically: a failed
// print leaves the file as it was. Makes a GUI application when the process
// has none (see gui_application.h).
class PdfFileOutput final : public ReportOutput {
public:
  explicit PdfFileOutput(std::filesystem::path file) : file_(std::move(file)) {}
  void Print(const ReportPage& page) override;
  const std::filesystem::path& File() const { return file_; }

private:
  std::filesystem::path file_;
};

}  // namespace mdfe::platform::report::qt
