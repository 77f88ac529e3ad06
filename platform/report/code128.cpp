#include "platform/report/code128.h"

#include <zint.h>

#include <memory>

#include "platform/report/report_error.h"

namespace mdfe::platform::report {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

Code128Symbol EncodeCode128(std::string_view data) {
  // libzint reads a length of 0 as "up to the NUL", so empty data stops here.
  if (data.empty()) throw EReportError("Code 128 cannot be made of an empty text");
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (symbol == nullptr) throw EReportError("Code 128: out of memory");
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  symbol->border_width = 0;
  const int status = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
  if (status >= ZINT_ERROR || symbol->vector == nullptr || symbol->vector->width <= 0)
    throw EReportError(std::string("Code 128 of \"") + std::string(data) + "\" cannot be made: " + symbol->errtxt);

  Code128Symbol result;
  result.modules = symbol->width;
  const double width = symbol->vector->width;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
    result.bars.push_back({r->x / width, r->width / width});
  return result;
}

}  // namespace mdfe::platform::report
