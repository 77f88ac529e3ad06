// The report project a program prints through: it names a layout file, takes
// named string parameters and runs one report of the file by name. Freeing
// the project is destroying the object.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mdfe::platform::report {

class ReportProject {
public:
  virtual ~ReportProject() = default;

  // Drops the layout read so far (the file is read again on the next Open).
  virtual void Close() = 0;
  // The layout file the next Open reads.
  virtual void SetProjectFile(const std::u16string& path) = 0;
  // Sets a parameter; setting it again replaces the value.
  virtual void SetParam(const std::u16string& name, const std::u16string& value) = 0;
  // Names a file the report is made from besides its layout and its images
  // (the document whose fields fill the parameters): a PDF the report is
  // printed to is never written over it, nor over the layout or an image.
  virtual void AddSourceFile(const std::u16string& path) = 0;
  // Opens the project when it is not open, then draws the report of that name
  // with the parameters set so far and hands it to the project's output.
  virtual void ExecuteReport(const std::u16string& name) = 0;
  // Reads the layout file when the project is not open; nothing when it is.
  virtual void Open() = 0;
};

// Makes the project a print uses (a test puts a recording one in its place).
using ReportProjectFactory = std::function<std::unique_ptr<ReportProject>()>;

}  // namespace mdfe::platform::report
