// The exported functions of libPondaviz: thin C fronts over the call flows.
// Each runs as one call of the library through the C-library kit; nothing
// raises across them.
#include "pondaviz.h"

#include <string>
#include <string_view>

#include "transmission/calls/service_call.h"
#include "transmission/library/pondaviz_library.h"

namespace {

using mdfe::transmission::Pondaviz;
using mdfe::transmission::Service;

// The C header spells the results again for C callers: they must agree.
static_assert(mdfe::transmission::kTransmissionErrorPrefix == PONDAVIZ_ERROR_PREFIX);
static_assert(mdfe::transmission::kUnknownEnvironmentText == PONDAVIZ_UNKNOWN_ITIPO);
static_assert(mdfe::transmission::kUnknownStateText == PONDAVIZ_UNKNOWN_IUF);
static_assert(mdfe::transmission::kReplyWritten == PONDAVIZ_FILE_WRITTEN);
static_assert(mdfe::transmission::kInputMissing == PONDAVIZ_FILE_INPUT_MISSING);
static_assert(mdfe::transmission::kErrorTextWritten == PONDAVIZ_FILE_ERROR_WRITTEN);
static_assert(mdfe::transmission::kFileFailed == PONDAVIZ_FILE_FAILED);

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Only the low octet of a Boolean counts.
bool Flag(int32_t value) { return (static_cast<uint32_t>(value) & 0xFFu) != 0; }

template <auto Export>
const char* SendText(Service service, const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados,
                     int32_t bRaw, int32_t bIgnoreInvalidCerts) {
  // A refused call (one from inside a running call) gets the fixed text,
  // which lives as long as the library.
  return Pondaviz::Guard<const char*>(PONDAVIZ_CALL_RUNNING, [&] {
    return Pondaviz::Keep<Export>(mdfe::transmission::TransmitText(service, Text(pXML), iUF, iTipo,
                                                                   Text(pVersaoDados), Flag(bRaw),
                                                                   Flag(bIgnoreInvalidCerts)));
  });
}

int32_t SendFile(Service service, const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                 const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts) {
  return Pondaviz::Guard<int32_t>(PONDAVIZ_FILE_FAILED, [&] {
    return static_cast<int32_t>(mdfe::transmission::TransmitFile(service, Text(pInFile), Text(pOutFile), iUF, iTipo,
                                                                 Text(pVersaoDados), Flag(bRaw),
                                                                 Flag(bIgnoreInvalidCerts)));
  });
}

}  // namespace

// The six services, each with its text and its file export.
#define PONDAVIZ_SERVICES(X)                                              \
  X(fncMDFeRecepcao, fncMDFeRecepcaoPath, MDFeRecepcao)                   \
  X(fncMDFeRetRecepcao, fncMDFeRetRecepcaoPath, MDFeRetRecepcao)          \
  X(fncMDFeConsulta, fncMDFeConsultaPath, MDFeConsulta)                   \
  X(fncMDFeStatusServico, fncMDFeStatusServicoPath, MDFeStatusServico)    \
  X(fncMDFeRecepcaoEvento, fncMDFeRecepcaoEventoPath, MDFeRecepcaoEvento) \
  X(fncMDFeConsNaoEnc, fncMDFeConsNaoEncPath, MDFeConsNaoEnc)

#define PONDAVIZ_DEFINE_EXPORTS(textExport, fileExport, service)                                                \
  const char* textExport(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados, int32_t bRaw,  \
                         int32_t bIgnoreInvalidCerts) {                                                         \
    return SendText<&textExport>(Service::service, pXML, iUF, iTipo, pVersaoDados, bRaw, bIgnoreInvalidCerts); \
  }                                                                                                             \
  int32_t fileExport(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,                     \
                     const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts) {                     \
    return SendFile(Service::service, pInFile, pOutFile, iUF, iTipo, pVersaoDados, bRaw, bIgnoreInvalidCerts);  \
  }

extern "C" {
PONDAVIZ_SERVICES(PONDAVIZ_DEFINE_EXPORTS)
}
