#include "platform/report/code128.h"

#include <zint.h>

#include <memory>

#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The data as a message quotes it: whole when short, else its start, so that
// a message about a text of thousands of characters stays a sentence.
std::string Quoted(std::string_view data) {
  constexpr std::size_t kShown = 24;
  const std::u16string text = sv::Utf8ToU16(data);
  if (text.size() <= kShown) return "\"" + std::string(data) + "\"";
  return "\"" + sv::U16ToUtf8(text.substr(0, kShown)) + "…\" (" + std::to_string(text.size()) + " caracteres)";
}

bool AllLatin1(std::string_view data) {
  for (char16_t c : sv::Utf8ToU16(data))
    if (c > 0xFF) return false;
  return true;
}

}  // namespace

Code128Symbol EncodeCode128(std::string_view data) {
  // libzint reads a length of 0 as "up to the NUL", so empty data stops here.
  if (data.empty()) throw ReportError("o Code 128 não se faz de um texto vazio");
  if (!AllLatin1(data))
    throw ReportError("o texto " + Quoted(data) + " tem caracteres que o Code 128 não carrega (só os do Latin-1)");
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (symbol == nullptr) throw ReportError("falta memória para o Code 128");
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  symbol->border_width = 0;
  const int status = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
  if (status == ZINT_ERROR_TOO_LONG)
    throw ReportError("o texto " + Quoted(data) + " é longo demais para um Code 128");
  if (status >= ZINT_ERROR || symbol->vector == nullptr || symbol->vector->width <= 0)
    throw ReportError("o Code 128 do texto " + Quoted(data) + " não pôde ser feito (libzint: " + symbol->errtxt + ")");

  Code128Symbol result;
  result.modules = symbol->width;
  const double width = symbol->vector->width;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
    result.bars.push_back({r->x / width, r->width / width});
  return result;
}

}  // namespace mdfe::platform::report
