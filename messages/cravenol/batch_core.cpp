#include "messages/cravenol/batch_core.h"

#include <cmath>
#include <exception>
#include <optional>

#include "messages/cravenol/batch_document.h"
#include "model/Validacao_MDFe/Validacao_MDFe.h"
#include "model/xmlfw/mdfe_namespace.h"
#include "platform/files/files.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::editor::cravenol {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBatchSuffix = "-env-lote.xml";
constexpr std::string_view kDocumentStart = "<MDFe";
constexpr std::string_view kReplyStart = "<retEnviMDFe";
constexpr std::string_view kReplyEnd = "</MDFeAutorizacaoLoteResult";
constexpr std::string_view kNotSignedHeading = "Arquivos não assinados:";
constexpr std::string_view kNotTaken = "não processado: a assinatura foi cancelada antes dele";
constexpr std::string_view kSignedAlready =
    "já está assinado com este certificado e não foi alterado desde a assinatura: para levá-lo ao lote, use "
    "\"Gerar Lote dos arquivos Assinados\"";

// The library's answer to a document it did not sign, as one line.
std::string FirstLine(std::string_view text) {
  if (text.empty()) return "sem resposta da assinatura";
  return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// Why a file was not signed in place: why it was not read, or why the
// signed text did not replace it.
std::string Cause(const platform::FileError& e) { return std::string(platform::CauseInPortuguese(e)); }
std::string NotReplaced(const platform::FileError& e) { return Cause(e) + "; não foi substituído"; }

// Appends `text` to `out` line by line as a string list joins its lines:
// each line, the last one too, ended by CR LF. One pass, no list of lines.
void AppendAsLines(std::string& out, std::string_view text) {
  platform::ForEachLine(text, [&](std::string_view line) {
    out.append(line);
    out.append("\r\n", 2);
  });
}

// The text from its first "<MDFe" on; the whole text when it holds none. A
// line break never falls inside the marker, so cutting before the lines are
// rejoined gives what cutting the rejoined text would.
std::string_view FromDocumentStart(std::string_view text) {
  const std::size_t at = DocumentStart(text);
  return at == std::string_view::npos ? text : text.substr(at);
}

// What a signature adds to a document, with room to spare: SignedInfo,
// SignatureValue and the certificate of a 4096-bit key.
constexpr std::size_t kSignatureRoom = 6 * 1024;

// Room for the batch of these files, taken at once: a batch of up to half a
// megabyte that grows piece by piece moves from one buffer to the next, and
// the signing library's allocations between the pieces pay for it. A file
// too large to be read takes no room: it is refused before it is read.
std::size_t ExpectedSize(const std::vector<fs::path>& files, std::size_t perDocument) {
  std::size_t size = 0;
  for (const fs::path& file : files) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    const bool readable = !ec && bytes <= platform::kDocumentFile.sizeLimit;
    size += (readable ? static_cast<std::size_t>(bytes) : 0) + perDocument;
  }
  return size + size / 16;  // CR LF in place of LF
}

}  // namespace

std::optional<std::string> SelectionRefusal(std::size_t count, FileAction action) {
  if (count == 0) {
    return std::string("Nenhum arquivo de MDFe selecionado\r") +
           (action == FileAction::Sign ? "Selecione pelo menos um arquivo de MDFe para assinar"
                                       : "Selecione pelo menos um arquivo de MDFe para integrar o novo lote");
  }
  if (action == FileAction::Batch && count > kMaxBatchDocuments)
    return std::string("O lote não pode possuir mais de 50 notas\rRetire algumas notas e tente novamente");
  return std::nullopt;
}

std::optional<std::string> BatchFileName(std::u16string_view idLoteCell) {
  const std::u16string_view rest = idLoteCell.size() > 3 ? idLoteCell.substr(3, 44) : std::u16string_view();
  std::string name = sv::U16ToUtf8(rest);
  name += kBatchSuffix;
  if (!IsPlainFileName(name)) return std::nullopt;
  return name;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

BatchCells CheckBatchCells(model::ValueGrid& grid) {
  BatchCells cells;
  const bool hasVersao = Validacao_MDFe::fncValidaCampo(grid, u"versao", 'N', 4);
  const bool hasIdLote = Validacao_MDFe::fncValidaCampo(grid, u"idLote", 'N', 15);
  cells.versao = sv::U16ToUtf8(grid.Value(u"versao"));
  cells.idLote = sv::U16ToUtf8(grid.Value(u"idLote"));
  if (!hasVersao && !hasIdLote)
    cells.refusal = "Os campos versao e idLote estão vazios\rPreencha os campos versao e idLote e tente novamente";
  else if (!hasVersao)
    cells.refusal = "O campo versao está vazio\rPreencha o campo versao e tente novamente";
  else if (!hasIdLote)
    cells.refusal = "O campo idLote está vazio\rPreencha o campo idLote e tente novamente";
  return cells;
}

std::string TextAsLines(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16 + 2);
  AppendAsLines(text, bytes);
  return text;
}

std::size_t DocumentStart(std::string_view documentBytes) { return documentBytes.find(kDocumentStart); }

std::string BatchDocument(std::string_view documentBytes) { return TextAsLines(FromDocumentStart(documentBytes)); }

BatchText::BatchText(const BatchCells& cells, std::size_t expectedSize) {
  bytes_.reserve(expectedSize + 256);
  bytes_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  bytes_ += "<enviMDFe xmlns=\"" + sv::U16ToUtf8(xmlfw::kMDFeNamespace) + "\" versao=\"" + cells.versao + "\">";
  bytes_ += "<idLote>" + cells.idLote + "</idLote>";
}

void BatchText::Add(std::string_view documentBytes) {
  AppendAsLines(bytes_, FromDocumentStart(documentBytes));
  ++documents_;
}

void BatchText::AddLines(std::string_view lines) {
  bytes_ += lines;
  ++documents_;
}

std::string BatchText::Finish() && {
  bytes_ += "</enviMDFe>";
  return std::move(bytes_);
}

std::string BatchBytes(const BatchCells& cells, const std::vector<std::string>& documents) {
  BatchText batch(cells);
  for (const std::string& document : documents) batch.Add(document);
  return std::move(batch).Finish();
}

bool BatchTooLarge(std::uintmax_t size) { return size > kMaxBatchBytes; }

BatchNotWritten::BatchNotWritten(const platform::FileError& e)
    : std::runtime_error("O arquivo " + e.Path().filename().string() + " não foi gravado: " + Cause(e) +
                         "\rO lote não foi gerado") {}

platform::WriteTarget CheckBatchTarget(const fs::path& folder, const std::string& name,
                                       const std::vector<fs::path>& selected) {
  platform::WriteTarget target;
  try {
    target = platform::CheckWriteTarget(folder / name, platform::LinkPolicy::Refuse);
  } catch (const platform::FileError& e) {
    throw BatchNotWritten(e);
  }
  if (!target.found.existed) return target;
  // A selected document the batch that holds it replaced would be lost.
  for (const fs::path& file : selected) {
    std::error_code ec;  // a file not there is refused when the batch reads it
    if (!fs::equivalent(file, folder / name, ec)) continue;
    const std::string chosen = file.filename().string();
    throw BatchNotWritten("O arquivo " + name + " não foi gravado: " +
                          (chosen == name ? std::string("é um dos arquivos selecionados")
                                          : "é o arquivo selecionado " + chosen) +
                          "\rO lote não foi gerado");
  }
  return target;
}

void WriteBatch(const platform::WriteTarget& target, std::string_view bytes) {
  try {
    platform::WriteFileAtomic(target, bytes);
  } catch (const platform::FileError& e) {
    throw BatchNotWritten(e);
  }
}

Signing SignDocument(DocumentSigner& signer, std::string_view documentBytes) {
  Signing signing;
  signing.text = signer.Sign(platform::SplitLines(documentBytes));
  // An error text begins with "-"; an empty answer is no document either.
  signing.isSigned = !signing.text.empty() && signing.text.front() != '-';
  return signing;
}

std::vector<UnsignedFile> SignFilesInPlace(DocumentSigner& signer, const std::vector<fs::path>& files,
                                           const std::function<void()>& afterEach) {
  std::vector<UnsignedFile> notSigned;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& file = files[i];
    std::optional<platform::UserDocument> document;
    try {
      document.emplace(file, platform::kDocumentFile);
    } catch (const platform::FileError& e) {  // not read, or no file the user could sign in place
      notSigned.push_back({file, Cause(e)});
      if (afterEach) afterEach();
      continue;
    }
    const Signing signing = SignDocument(signer, AsUtf8Document(document->Bytes()));
    if (!signing.isSigned) {
      notSigned.push_back({file, FirstLine(signing.text)});
      if (signing.text.starts_with("-2")) {  // the user cancelled: the rest stays as it is
        for (std::size_t j = i + 1; j < files.size(); ++j) notSigned.push_back({files[j], std::string(kNotTaken)});
        break;
      }
    } else {
      try {
        document->Replace(TextAsLines(signing.text));
      } catch (const platform::FileError& e) {
        notSigned.push_back({file, NotReplaced(e)});
      }
    }
    if (afterEach) afterEach();
  }
  return notSigned;
}

namespace {

BatchOutcome Refused(const fs::path& file, const std::string& why) {
  return {std::nullopt, "O arquivo " + file.filename().string() + " " + why + "\rO lote não foi gerado"};
}

// The file's bytes, or none after the refusal that names it.
std::optional<std::string> ReadForBatch(const fs::path& file, BatchOutcome& refusal) {
  try {
    return platform::ReadWholeFile(file, platform::kDocumentFile);
  } catch (const platform::FileError& e) {
    // Refused at its first character, it is no MDF-e, as one refused by the parser is.
    refusal = e.Problem() == platform::FileProblem::NotXml
                  ? Refused(file, "não é um MDF-e: não é um XML bem formado (não começa com \"<\")")
                  : Refused(file, "não pôde ser lido: " + Cause(e));
    return std::nullopt;
  }
}

}  // namespace

BatchOutcome JoinIntoBatch(const BatchCells& cells, const std::vector<fs::path>& files,
                           const std::function<void()>& afterEach) {
  BatchText batch(cells, ExpectedSize(files, 0));
  for (const fs::path& file : files) {
    BatchOutcome refusal;
    auto bytes = ReadForBatch(file, refusal);
    if (!bytes) return refusal;
    try {
      batch.AddLines(MDFeFile(std::move(*bytes)).ForBatch());
    } catch (const NotAnMDFe& e) {
      return Refused(file, std::string("não é um MDF-e: ") + e.what());
    }
    if (afterEach) afterEach();
  }
  return {std::move(batch).Finish(), {}};
}

BatchOutcome SignIntoBatch(DocumentSigner& signer, const BatchCells& cells, const std::vector<fs::path>& files,
                           const std::function<void()>& afterEach) {
  BatchText batch(cells, ExpectedSize(files, kSignatureRoom));
  for (const fs::path& file : files) {
    BatchOutcome refusal;
    auto bytes = ReadForBatch(file, refusal);
    if (!bytes) return refusal;
    std::string document;
    bool signedAlready = false;
    try {
      const MDFeFile mdfe(std::move(*bytes));
      signedAlready = mdfe.SignedAndUnchanged();
      document = mdfe.ForSigning();
    } catch (const NotAnMDFe& e) {
      return Refused(file, std::string("não é um MDF-e: ") + e.what());
    }
    // A signature that holds is replaced only by one of another
    // certificate; which one signs is known only to the library, so its
    // refusal (not a cancelled choice, "-2") is what tells.
    const Signing signing = SignDocument(signer, document);
    if (!signing.isSigned && signedAlready && !signing.text.starts_with("-2"))
      return Refused(file, std::string(kSignedAlready));
    if (!signing.isSigned) return Refused(file, "não foi assinado: " + FirstLine(signing.text));
    try {
      batch.AddLines(MDFeFile(signing.text).ForBatch());
    } catch (const NotAnMDFe& e) {
      return Refused(file, std::string("não foi assinado: a resposta da assinatura não é um MDF-e (") + e.what() + ")");
    }
    if (afterEach) afterEach();
  }
  return {std::move(batch).Finish(), {}};
}

std::string BatchDoneLines(std::string_view firstLine, std::size_t documents) {
  std::string lines(firstLine);
  if (documents > 1)
    lines += "\r\nO schema 3.00 publicado aceita um só MDF-e por lote: a SEFAZ recusa este lote de " +
             std::to_string(documents) + " MDF-e";
  return lines;
}

std::string MeanSeconds(std::int64_t totalSeconds, std::size_t files) {
  if (files == 0) files = 1;
  // Hundredths, rounded half up in whole numbers: no binary fraction in the way.
  const auto n = static_cast<std::int64_t>(files);
  const std::int64_t hundredths = (totalSeconds * 200 + n) / (2 * n);
  std::string fraction = std::to_string(hundredths % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return std::to_string(hundredths / 100) + "," + fraction;
}

std::string TimeSummary(std::string_view firstLine, sv::TDateTime start, sv::TDateTime end, std::size_t files,
                        const std::vector<UnsignedFile>& notSigned) {
  // Whole seconds, the fraction cut off; counted in milliseconds first, so
  // that 2 s does not come out as 1.9999 s of day fractions.
  const double milliseconds = std::fabs(end.Serial() - start.Serial()) * 86400000.0;
  const std::int64_t total = std::llround(milliseconds) / 1000;
  std::string text(firstLine);
  text += "\r\nTempo Total (seg): " + std::to_string(total);
  text += "\r\nTempo Médio (seg): " + MeanSeconds(total, files);
  if (!notSigned.empty()) {
    text += "\r\n";
    text += kNotSignedHeading;
    for (const UnsignedFile& f : notSigned) text += "\r\n" + f.file.filename().string() + ": " + f.reason;
  }
  return text;
}

std::optional<std::string> CutReceptionReply(std::string_view replyBytes) {
  const std::size_t start = replyBytes.find(kReplyStart);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = replyBytes.find(kReplyEnd, start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string bare = TextAsLines(replyBytes.substr(start, end - start));
  try {
    sv::TSvXMLDOMDocument document;
    document.LoadFromBytes(bare);
    if (document.DocumentElement() == nullptr) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return bare;
}

}  // namespace mdfe::editor::cravenol
