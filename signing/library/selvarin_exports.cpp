// The exported functions of libSelvarin: thin C fronts over the document
// form and the access-key core. Nothing raises across them: every failure
// the callers are meant to see is in the declared result; the status says
// only whether the call completed.
#include "selvarin.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dialogs/call_dialog_port.h"
#include "platform/strings/shared_string_values.h"
#include "signing/accesskey/access_key.h"
#include "signing/accesskey/check_digit.h"
#include "signing/library/selvarin_library.h"
#include "signing/mainform/main_form.h"

namespace {

// The C header spells the form's results again for C callers: they must agree.
static_assert(mdfe::signing::kSigningErrorText == SELVARIN_SIGNING_ERROR);
static_assert(mdfe::signing::kCancelledText == SELVARIN_CANCELLED);
static_assert(mdfe::signing::kFileSigned == SELVARIN_FILE_SIGNED);
static_assert(mdfe::signing::kFileNotSigned == SELVARIN_FILE_NOT_SIGNED);
static_assert(mdfe::signing::kFileMissing == SELVARIN_FILE_MISSING);

using mdfe::signing::Selvarin;  // one call at a time, none from inside another, nothing raises across
using mdfe::signing::TfrmMain;

constexpr uint32_t kCompleted = SELVARIN_OK;
constexpr uint32_t kUnexpected = SELVARIN_E_UNEXPECTED;

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The form of one call, with the dialogs of that call.
std::unique_ptr<TfrmMain> CreateForm(int32_t index) {
  auto form = std::make_unique<TfrmMain>(std::make_shared<mdfe::platform::CallDialogPort>());
  form->SetCertificateIndex(index);
  return form;
}

uint32_t SignText(mdfe_string_list* XML, int32_t idx, mdfe_string* result) {
  // Every call starts by emptying the caller's result, a refused one too.
  if (result) result->text.clear();
  return Selvarin::Guard(kUnexpected, [&] {
    if (!result) return kUnexpected;
    if (!XML) {
      result->text = mdfe::signing::kSigningErrorText;
      return kCompleted;
    }
    const auto form = CreateForm(idx);
    form->prcAssinaTexto(XML->lines, result->text);
    return kCompleted;
  });
}

uint32_t SignFile(const char* Path, int32_t idx, int32_t* result) {
  return Selvarin::Guard(kUnexpected, [&] {
    if (!result) return kUnexpected;
    const std::string path(Text(Path));
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
      *result = mdfe::signing::kFileMissing;
      return kCompleted;
    }
    const auto form = CreateForm(idx);
    *result = form->fncAssinaArquivo(path);
    return kCompleted;
  });
}

}  // namespace

extern "C" {

uint32_t fncAssinarXML(mdfe_string_list* XML, mdfe_string* result) { return SignText(XML, -1, result); }

uint32_t fncAssinarXMLidx(mdfe_string_list* XML, int32_t idx, mdfe_string* result) {
  return SignText(XML, idx, result);
}

uint32_t fncAssinarXMLPath(const char* Path, int32_t* result) { return SignFile(Path, -1, result); }

uint32_t fncAssinarXMLPathidx(const char* Path, int32_t idx, int32_t* result) { return SignFile(Path, idx, result); }

uint32_t fncGeraChave_v100(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod, const char* serie,
                           const char* nMDF, const char* tpEmis, const char* cMDF, uint8_t DV, const char** result) {
  return Selvarin::Guard(kUnexpected, [&] {
    if (!result) return kUnexpected;
    *result = Selvarin::Keep<&fncGeraChave_v100>(mdfe::signing::fncGeraChave_v100(
        Text(cUF), Text(AAMM), Text(CNPJ), Text(mod), Text(serie), Text(nMDF), Text(tpEmis), Text(cMDF), DV != 0));
    return kCompleted;
  });
}

uint32_t fncDVMDFe(const char* key, const char** result) {
  return Selvarin::Guard(kUnexpected, [&] {
    if (!result) return kUnexpected;
    *result = Selvarin::Keep<&fncDVMDFe>(mdfe::signing::fncDVMDFe(Text(key)));
    return kCompleted;
  });
}

}  // extern "C"
