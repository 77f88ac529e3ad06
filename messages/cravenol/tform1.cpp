#include "messages/cravenol/tform1.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "messages/cravenol/batch_core.h"
#include "messages/cravenol/cravenol_definition.h"
#include "platform/clock/clock.h"
#include "model/xmlfw/binding.h"
#include "platform/files/files.h"

namespace mdfe::editor::cravenol {

namespace {

using namespace retEnviMDFe_v300;

constexpr auto Ret = Start<IXMLTRetEnviMDFe>;
constexpr auto InfRec = Ret / CHILD(InfRec);

// tMed as its decimal number, and an empty cell when the reply has none: a
// rejected batch's reply carries no infRec, and the typed getter would fail
// the whole Abrir on it.
const auto TMed = Accessor{[](const auto& e) -> std::u16string {
                             return e->ChildNodes()->FindNode(u"tMed") ? CellText(e->Get_TMed()) : std::u16string();
                           },
                           [](const auto& e, const std::u16string& text) { e->Set_TMed(FromCellText<int>(text)); }};

// The signer as the form hands it to the batch core: the progress bar shows
// that the builder is busy while each document is signed, which may take
// seconds (a large document, the certificate picker); the step after the
// document shows the count again, and so does the end of the action when it
// ends before that step (a refused batch, a failed call).
class BusyWhileSigning final : public DocumentSigner {
public:
  BusyWhileSigning(EditorForm& form, DocumentSigner& signer) : form_(form), signer_(signer) {}
  ~BusyWhileSigning() override {
    try {
      ShowBusy(false);
    } catch (...) {
      // Nothing may leave a destructor; the bar is the form's own and always there.
    }
  }
  std::string Sign(const std::vector<std::string>& lines) override {
    ShowBusy(true);
    return signer_.Sign(lines);
  }

private:
  void ShowBusy(bool busy) {
    ProgressState p = form_.ProgressByName(kProgressBar);
    if (p.busy == busy) return;
    p.busy = busy;
    form_.SetProgress(kProgressBar, p);
  }

  EditorForm& form_;
  DocumentSigner& signer_;
};

}  // namespace

FieldTable<RetEnviMDFe> ResponseTable(std::function<std::shared_ptr<RetEnviMDFe>()> newDocument) {
  return FieldTable<RetEnviMDFe>(
      {std::move(newDocument), LoadRetEnviMDFeDocument},
      {
          Cell(kResponseGrid, u"Versao", AsTyped, Ret, FIELD(Versao)),
          Cell(kResponseGrid, u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
          Cell(kResponseGrid, u"CUF", AsTyped, Ret, FIELD(CUF)),
          Cell(kResponseGrid, u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
          Cell(kResponseGrid, u"CStat", AsTyped, Ret, FIELD(CStat)),
          Cell(kResponseGrid, u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
          Cell(kReceiptGrid, u"NRec", AsTyped, InfRec, FIELD(NRec)),
          Cell(kReceiptGrid, u"DhRecbto", AsTyped, InfRec, FIELD(DhRecbto)),
          Cell(kReceiptGrid, u"TMed", AsTyped, InfRec, TMed),
      },
      {{kBatchGrid, u"versao"}, {kBatchGrid, u"idLote"}});
}

struct TForm1::Batch {
  platform::WriteTarget file;
  BatchCells cells;
};

TForm1::TForm1(DocumentSigner& signer) : EditorForm(CravenolDefinition()), signer_(signer), response_(ResponseTable()) {
  RegisterHandler("Button2Click", [this] { Button2Click(); });
  RegisterHandler("Button5Click", [this] { Button5Click(); });
  RegisterHandler("Button61Click", [this] { Button61Click(); });
  RegisterHandler("Button3Click", [this] { Button3Click(); });
  RegisterHandler(kClearFieldsHandler, [this] { ClearFields(); });
}

void TForm1::StartProgress(std::size_t files) {
  ProgressState p;
  p.position = 0;
  p.step = 1;
  p.maximum = static_cast<int>(files);
  SetProgress(kProgressBar, p);
}

std::optional<TForm1::Batch> TForm1::PrepareBatch(const std::vector<std::filesystem::path>& files) {
  ValueListGrid& grid = GridByName(kBatchGrid);
  // The name comes from the cell as typed, before its check.
  auto fileName = BatchFileName(grid.Value(u"idLote"));
  if (!fileName) {
    ShowMessage(platform::MessageKind::Warning, std::string(kBadBatchFileName));
    return std::nullopt;
  }
  BatchCells cells = CheckBatchCells(grid);
  if (!cells.refusal.empty()) {
    ShowMessage(platform::MessageKind::Warning, cells.refusal);
    return std::nullopt;
  }
  // Before any file is read or signed: a batch that cannot be written
  // refuses at once.
  return Batch{CheckBatchTarget(FolderOf(kFolderTree), *fileName, files), std::move(cells)};
}

void TForm1::WriteAndShow(const Batch& batch, std::string_view bytes) {
  WriteBatch(batch.file, bytes);
  RereadFolder(kFolderTree);
}

void TForm1::Button2Click() {
  const auto files = FileListByName(kFileList).SelectedPaths();
  if (const auto refusal = SelectionRefusal(files.size(), FileAction::Sign)) {
    ShowMessage(platform::MessageKind::Warning, *refusal);
    return;
  }
  const sv::TDateTime start = platform::Now();
  StartProgress(files.size());
  const auto notSigned = [&] {
    BusyWhileSigning signer(*this, signer_);
    return SignFilesInPlace(signer, files, [this] { StepProgress(kProgressBar); });
  }();
  ShowMessage(platform::MessageKind::Information,
              TimeSummary(kSigningDone, start, platform::Now(), files.size(), notSigned));
}

void TForm1::Button5Click() {
  const auto files = FileListByName(kFileList).SelectedPaths();
  if (const auto refusal = SelectionRefusal(files.size(), FileAction::Batch)) {
    ShowMessage(platform::MessageKind::Warning, *refusal);
    return;
  }
  const sv::TDateTime start = platform::Now();
  StartProgress(files.size());
  const auto batch = PrepareBatch(files);
  if (!batch) return;
  const BatchOutcome joined = JoinIntoBatch(batch->cells, files, [this] { StepProgress(kProgressBar); });
  if (!joined.bytes) {
    ShowMessage(platform::MessageKind::Warning, joined.refusal);
    return;
  }
  WriteAndShow(*batch, *joined.bytes);
  ShowMessage(platform::MessageKind::Information,
              TimeSummary(BatchDoneLines(kBatchDone, files.size()), start, platform::Now(), files.size()));
}

void TForm1::Button61Click() {
  const auto files = FileListByName(kFileList).SelectedPaths();
  if (const auto refusal = SelectionRefusal(files.size(), FileAction::Batch)) {
    ShowMessage(platform::MessageKind::Warning, *refusal);
    return;
  }
  const sv::TDateTime start = platform::Now();
  StartProgress(files.size());
  const auto batch = PrepareBatch(files);
  if (!batch) return;
  const BatchOutcome signedBatch = [&] {
    BusyWhileSigning signer(*this, signer_);
    return SignIntoBatch(signer, batch->cells, files, [this] { StepProgress(kProgressBar); });
  }();
  if (!signedBatch.bytes) {
    ShowMessage(platform::MessageKind::Warning, signedBatch.refusal);
    return;
  }
  WriteAndShow(*batch, *signedBatch.bytes);
  if (BatchTooLarge(signedBatch.bytes->size()))
    ShowMessage(platform::MessageKind::Warning, std::string(kBatchTooLarge));
  ShowMessage(platform::MessageKind::Information,
              TimeSummary(BatchDoneLines(kSignedBatchDone, files.size()), start, platform::Now(), files.size()));
}

void TForm1::Button3Click() {
  // A raw reply is cut down to its retEnviMDFe and written back bare; any
  // other file is read as it is and never rewritten. A reply the user may
  // not write back is read from memory, and the log says it was kept.
  std::optional<std::filesystem::path> kept;
  bool shown = false;
  RunOpen(
      [&](const std::filesystem::path& file) {
        std::string bytes = platform::ReadWholeFile(file, platform::kDataFile);
        if (auto bare = CutReceptionReply(bytes)) {
          bytes = std::move(*bare);
          try {
            const platform::UserDocument document(file, platform::kDataFile);
            if (auto again = CutReceptionReply(document.Bytes())) {
              document.Replace(*again);
              bytes = std::move(*again);
            }
          } catch (const platform::FileError&) {
            kept = file;
          }
        }
        response_.Show(xmlfw::LoadBoundDocumentFromBytes<RetEnviMDFe>(bytes, u"retEnviMDFe",
                                                                      &xmlfw::Create<retEnviMDFe_v300::TXMLTRetEnviMDFe>),
                       *this);
        shown = true;
      });
  if (shown && kept)
    Log(" - O arquivo " + kept->string() + " não pôde ser gravado; a resposta foi lida sem alterá-lo.");
}

}  // namespace mdfe::editor::cravenol
