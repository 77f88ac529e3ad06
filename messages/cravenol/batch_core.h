// The batch builder's work apart from its window: the enviMDFe batch file's
// name and bytes, the checks of its two cells, the documents signed one by
// one through the signing library, the time summary of the three file
// actions, and the cut of a raw reception reply down to its retEnviMDFe.
//
// The enviMDFe batch file is the text a host hands to fncMDFeRecepcao:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <enviMDFe xmlns="http://www.portalfiscal.inf.br/mdfe" versao="3.00"><idLote>...</idLote>
//   each document from its first "<MDFe" on, every line ended by CR LF
//   </enviMDFe>
//
// with no line break or indentation of its own between the pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/selvarin/selvarin_calls.h"
#include "model/fields/value_grid.h"
#include "platform/files/files.h"
#include "xmlsig/core/datetime.h"

namespace mdfe::editor::cravenol {

inline constexpr std::size_t kMaxBatchDocuments = 50;
// "500KB": a larger batch is warned of (and still written).
inline constexpr std::uintmax_t kMaxBatchBytes = 500000;

// --- Messages ----------------------------------------------------------------

// The first lines of the time summaries.
inline constexpr std::string_view kSigningDone = "Assinatura Concluída";
inline constexpr std::string_view kBatchDone = "Geração do Lote Concluída";
inline constexpr std::string_view kSignedBatchDone = "Assinatura e Geração do Lote Concluída";

inline constexpr std::string_view kBatchTooLarge =
    "Arquivo de lote é maior que tamanho máximo permitido\rSeu tamanho máximo é de 500KB.";

// Which file action a selection is for.
enum class FileAction { Sign, Batch };

// The refusal of a selection of `count` files, none when it is accepted: no
// file at all, or more than 50 for a batch.
std::optional<std::string> SelectionRefusal(std::size_t count, FileAction action);

// --- The batch file ------------------------------------------------------------

// The batch file's name: the idLote cell as it stands (before its check),
// from its fourth character on and at most 44 characters of it, then
// "-env-lote.xml" ("1" gives "-env-lote.xml"). None when that would not
// name a file inside the chosen folder.
std::optional<std::string> BatchFileName(std::u16string_view idLoteCell);
inline constexpr std::string_view kBadBatchFileName =
    "O valor de idLote não forma um nome de arquivo de lote válido\r"
    "Retire as barras (/) e os caracteres nulos do idLote e tente novamente";

// Whether `name` is the name of an entry of a folder, not a path: not empty,
// ".", "..", and without "/" or NUL.
bool IsPlainFileName(std::string_view name);

// The two cells a batch starts with, as their checks leave them.
struct BatchCells {
  std::string versao;   // kind N, at most 4 characters
  std::string idLote;   // kind N, at most 15 characters
  std::string refusal;  // a message naming the cells left empty; "" when both hold something
};

// Runs the cell checks of versao and idLote on `grid`, where they leave
// their results. A cell left empty refuses the batch.
BatchCells CheckBatchCells(model::ValueGrid& grid);

// A document's text as a string list gives it: its lines (broken at CR LF,
// LF or a lone CR), each ended by CR LF, the last one too.
std::string TextAsLines(std::string_view bytes);

// Where BatchDocument's cut begins: the first "<MDFe"; npos when there is none.
std::size_t DocumentStart(std::string_view documentBytes);

// What a batch carries of one document: its text as lines from the first
// "<MDFe" on (a declaration or byte-order mark before it stays out), or the
// whole text when it holds none. The bytes are not decoded or re-encoded.
std::string BatchDocument(std::string_view documentBytes);

// A batch put together piece by piece.
class BatchText {
public:
  // The declaration, the enviMDFe start tag and idLote. The cells are the
  // checked ones: digits, "." and a sign only, nothing to escape. Room for
  // `expectedSize` bytes is taken at once.
  explicit BatchText(const BatchCells& cells, std::size_t expectedSize = 0);
  // A document's bytes, as BatchDocument takes them.
  void Add(std::string_view documentBytes);
  // A document already taken as lines (MDFeFile::ForBatch).
  void AddLines(std::string_view lines);
  std::size_t Documents() const { return documents_; }
  // The end tag closes it.
  std::string Finish() &&;

private:
  std::string bytes_;
  std::size_t documents_ = 0;
};

// The whole batch of these documents (their bytes as read or as signed).
std::string BatchBytes(const BatchCells& cells, const std::vector<std::string>& documents);

bool BatchTooLarge(std::uintmax_t size);

// The batch file `folder`/`name`, checked before any document is read or
// signed: an earlier batch of that name may be replaced, or a new one made
// there. The program names this file, so a link of that name is refused,
// never written through; and it is never one of the `selected` files (the
// same device and inode, by whatever name or link it was selected), which
// the batch would replace. Raises BatchNotWritten.
platform::WriteTarget CheckBatchTarget(const std::filesystem::path& folder, const std::string& name,
                                       const std::vector<std::filesystem::path>& selected);

// Writes the batch to a temporary file beside its target, renamed over an
// earlier batch of that name only once it is whole, and only while that
// batch is the one the check found. Raises BatchNotWritten.
void WriteBatch(const platform::WriteTarget& target, std::string_view bytes);

// A batch file that may not or could not be written; the message names the
// file and the cause, in the pattern of the other refusals:
// "O arquivo -env-lote.xml não foi gravado: é um link simbólico\rO lote não foi gerado",
// "O arquivo -env-lote.xml não foi gravado: é o arquivo selecionado a.xml\rO lote não foi gerado".
class BatchNotWritten : public std::runtime_error {
public:
  explicit BatchNotWritten(const platform::FileError& e);
  explicit BatchNotWritten(const std::string& message) : std::runtime_error(message) {}
};

// --- Signing -------------------------------------------------------------------

// One document through the signer: its lines go over, the answer comes back.
struct Signing {
  bool isSigned = false;
  std::string text;  // the signed document, or the library's text for the failure
};
Signing SignDocument(DocumentSigner& signer, std::string_view documentBytes);

// A file the signing left as it was, and why (a line for the summary).
struct UnsignedFile {
  std::filesystem::path file;
  std::string reason;
};

// "Assinar arquivos selecionados": each file read, signed and written back
// in place, in order. A file that cannot be read, or may not be replaced,
// is left as it is with its reason, and so is one whose signing failed
// ("-1 ..."); the next one is signed. A cancelled one ("-2 ...") stops
// there, the files after it untouched too. Each goes to the library as the
// UTF-8 of the document it is (AsUtf8Document). A signed text replaces its
// file only while the file is the one read and the user may write it.
// `afterEach` runs after every file taken. Raises when the library call
// itself fails.
std::vector<UnsignedFile> SignFilesInPlace(DocumentSigner& signer, const std::vector<std::filesystem::path>& files,
                                           const std::function<void()>& afterEach);

// A batch put together, or the message that refused it.
struct BatchOutcome {
  std::optional<std::string> bytes;  // none when a file refused the batch
  std::string refusal;               // then a message naming the file, in the pattern
                                     // "O arquivo a.xml não é um MDF-e: ...\rO lote não foi gerado"
};

// "Gerar Lote dos arquivos Assinados": each file read as the MDF-e it is
// (MDFeFile) and taken as it is, not signed. The first file that cannot be
// read or is no MDF-e refuses the batch.
BatchOutcome JoinIntoBatch(const BatchCells& cells, const std::vector<std::filesystem::path>& files,
                           const std::function<void()>& afterEach);

// "Assinar e Gerar Lote dos arquivos selecionados": each file read as the
// MDF-e it is and signed in memory into the batch; the files themselves are
// not changed. The first file that cannot be read, is no MDF-e, is signed
// already and unchanged since with the certificate chosen (the action for it
// is "Gerar Lote dos arquivos Assinados"; the library does not sign it again)
// or is not signed refuses the batch.
BatchOutcome SignIntoBatch(DocumentSigner& signer, const BatchCells& cells,
                           const std::vector<std::filesystem::path>& files, const std::function<void()>& afterEach);

// --- Summary -------------------------------------------------------------------

// The first line of a batch action's summary, and after it, for a batch of
// more than one document, the line that says the authority refuses it: the
// published schema 3.00 takes one MDFe per enviMDFe.
std::string BatchDoneLines(std::string_view firstLine, std::size_t documents);

// The mean with the Brazilian decimal comma and two decimals, rounded half
// up: 2 seconds over 3 files give "0,67".
std::string MeanSeconds(std::int64_t totalSeconds, std::size_t files);

// The three lines of the time summary, joined by CR LF: `firstLine`,
// "Tempo Total (seg): " and the whole seconds from `start` to `end`,
// "Tempo Médio (seg): " and their mean over `files`; then, when some files
// were not signed, "Arquivos não assinados:" and a line per file.
std::string TimeSummary(std::string_view firstLine, sv::TDateTime start, sv::TDateTime end, std::size_t files,
                        const std::vector<UnsignedFile>& notSigned = {});

// --- Reception reply -----------------------------------------------------------

// A raw reception reply cut down to its result: the text from the first
// "<retEnviMDFe" up to the first "</MDFeAutorizacaoLoteResult", as lines.
// None when a marker is missing, or the cut text is no well-formed
// document: the file is then read as it is (a reply the transmission
// library saved holds the bare element already).
std::optional<std::string> CutReceptionReply(std::string_view replyBytes);

}  // namespace mdfe::editor::cravenol
