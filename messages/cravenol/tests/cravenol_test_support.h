// What the batch builder's tests share: a signer that answers from a script,
// a folder of MDF-e files the form lists, and the texts of its messages.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/selvarin/selvarin_calls.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/test_time.h"
#include "messages/cravenol/tform1.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor::cravenol::testsupport {

// Answers each call with the next scripted answer; a call the test did not
// script fails the test and answers the library's error text.
class ScriptedSigner final : public DocumentSigner {
public:
  using Answer = std::function<std::string(const std::vector<std::string>& lines)>;
  void Then(Answer answer) { answers_.push_back(std::move(answer)); }
  void ThenSigned();                     // FakeSigned of the lines
  void ThenText(std::string text);       // this text, whatever came in

  std::string Sign(const std::vector<std::string>& lines) override;
  // Every document handed over, as its lines joined by LF.
  const std::vector<std::string>& Documents() const { return documents_; }

private:
  std::deque<Answer> answers_;
  std::vector<std::string> documents_;
};

// A signed text as the library gives it: the byte-order mark, the lines with
// CR LF, a Signature element before the closing </MDFe>.
std::string FakeSigned(const std::vector<std::string>& lines);

// A small MDF-e whose infMDFe carries `id`, with LF lines and a declaration.
std::string SmallMDFe(const std::string& id);

// A folder of files for the form's folder tree and file list.
class DocumentFolder {
public:
  DocumentFolder();
  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::filesystem::path Put(const std::string& name, const std::string& bytes) const;
  // The names in the folder, sorted: nothing left behind, nothing missing.
  std::vector<std::string> Names() const;

private:
  mdfe::testsupport::TempFolder folder_{"cravenol-test-"};
};

// "DefCertificado.res" beside the running program, naming `row`, for the
// object's life: the real libSelvarin then signs without asking.
class DefaultRowBesideTheProgram {
public:
  explicit DefaultRowBesideTheProgram(int row);
  ~DefaultRowBesideTheProgram();
  DefaultRowBesideTheProgram(const DefaultRowBesideTheProgram&) = delete;
  DefaultRowBesideTheProgram& operator=(const DefaultRowBesideTheProgram&) = delete;

private:
  std::filesystem::path file_;
};

// Points the form's folder tree at `folder` and selects the files named.
void SelectFiles(EditorForm& form, const std::filesystem::path& folder, const std::vector<std::string>& names);

// The published schema of a batch, the element whose Id a signature refers
// to (for xmlsec1), and the batch the idLote 123456789012345 names.
inline constexpr const char* kSchema = "enviMDFe_v3.00.xsd";
inline constexpr const char* kInfMDFe = "http://www.portalfiscal.inf.br/mdfe:infMDFe";
inline constexpr const char* kBatchName = "456789012345-env-lote.xml";

// The log lines of the response page's "Abrir", at TestNow().
using editor::testsupport::kNow;
inline editor::testsupport::TitleLines Lines() { return editor::testsupport::LinesOf("Mensagem de envio de lote de MDF-e"); }

}  // namespace mdfe::editor::cravenol::testsupport
