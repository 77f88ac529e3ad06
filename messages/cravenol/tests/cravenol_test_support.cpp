/*
 * Shared helpers for the batch builder's tests: a signer that records every document and answers
 * from a queue, a fake of the library's signed text, a temporary document folder, a default-row
 * file beside the test program for one object's life, and selection of listed files by name. Tests
 * queue answers with Then before clicking an action that signs.
 */
#include "messages/cravenol/tests/cravenol_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "messages/cravenol/cravenol_definition.h"
#include "testsupport/files.h"

namespace mdfe::editor::cravenol::testsupport {

namespace fs = std::filesystem;

void ScriptedSigner::ThenSigned() { Then(FakeSigned); }

void ScriptedSigner::ThenText(std::string text) {
  Then([text = std::move(text)](const std::vector<std::string>&) { return text; });
}

std::string ScriptedSigner::Sign(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  // The document is recorded before the queue is checked, so an unscripted call still shows in
  // Documents().
  documents_.push_back(joined);
  if (answers_.empty()) {
    ADD_FAILURE() << "unscripted signing of\n" << joined;
    // With nothing queued, the test fails but the action under test still gets the library's error
    // text and carries on.
    return "-1  Erro durante assinatura da NFe";
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer(lines);
}

std::string FakeSigned(const std::vector<std::string>& lines) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : lines) text += line + "\r\n";
  // rfind places the Signature before the last closing tag; text without </MDFe> gets no
  // Signature.
  const std::size_t close = text.rfind("</MDFe>");
  if (close != std::string::npos) text.insert(close, "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/>");
  return text;
}

std::string SmallMDFe(const std::string& id) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\n"
         "  <infMDFe versao=\"3.00\" Id=\"" + id + "\">\n    <ide><cUF>35</cUF></ide>\n  </infMDFe>\n</MDFe>\n";
}

DocumentFolder::DocumentFolder() = default;

fs::path DocumentFolder::Put(const std::string& name, const std::string& bytes) const {
  mdfe::testsupport::WriteFile(Path() / name, bytes);
  return Path() / name;
}

std::vector<std::string> DocumentFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Path())) names.push_back(entry.path().filename().string());
  // Sorting keeps comparisons independent of the directory's iteration order.
  std::sort(names.begin(), names.end());
  return names;
}

DefaultRowBesideTheProgram::DefaultRowBesideTheProgram(int row)
    : file_(fs::read_symlink("/proc/self/exe").parent_path() / "DefCertificado.res") {
  // The row is written as its decimal text followed by CR LF.
  mdfe::testsupport::WriteFile(file_, std::to_string(row) + "\r\n");
}

DefaultRowBesideTheProgram::~DefaultRowBesideTheProgram() { fs::remove(file_); }

void SelectFiles(EditorForm& form, const fs::path& folder, const std::vector<std::string>& names) {
  form.SetFolder(kFolderTree, folder);
  FileListState& list = form.FileListByName(kFileList);
  for (const std::string& name : names) {
    const auto& files = list.Files();
    const auto it = std::find(files.begin(), files.end(), name);
    // A missing name makes ASSERT_NE return from this function, leaving the earlier names
    // selected.
    ASSERT_NE(it, files.end()) << name << " is not listed";
    // The index is the name's position in Files(), e.g. the third entry gives 2.
    list.Select(static_cast<std::size_t>(it - files.begin()));
  }
}

}  // namespace mdfe::editor::cravenol::testsupport
