/*
 * Builds the QR-code query text from an Id or a key, with the portal address only for environments
 * 1 and 2.
 */
#include "model/fields/qrcode_url.h"

#include "model/fields/integer_text.h"
#include "model/fields/portal_settings.h"

namespace mdfe::model {

namespace {
constexpr std::size_t kKeyLength = 44;
constexpr std::size_t kIdPrefixLength = 4;  // "MDFe"
}  // namespace

std::u16string fncURLQRCode(std::u16string_view idOrKey, std::u16string_view tpAmb) {
  // A tpAmb that is no number throws here, before any text is built.
  const std::int32_t environment = StrToInt(tpAmb);

  std::u16string url;
  if (environment == 1 || environment == 2) {  // production and homologation share the page
    url.append(u"https://").append(kPortalHost).append(u"/mdfe/qrCode");
  }
  // A 48-character Id, "MDFe" plus the key, gives substr(4, 44), the bare key; a 44-character key
  // is used as given.
  const std::u16string_view key = idOrKey.size() > kKeyLength
                                      ? idOrKey.substr(kIdPrefixLength, kKeyLength)
                                      : idOrKey;
  url.append(u"?chMDFe=").append(key).append(u"&tpAmb=").append(tpAmb);
  return url;
}

}  // namespace mdfe::model
