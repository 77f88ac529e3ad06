// The reply decoder and the result-element extractor on arbitrary bytes, as
// a reply body of up to 16 MiB may hold them: nothing may read out of bounds
// or take more than a few passes over the text. What comes out must be what
// the transmission library promises its callers: one element of the name
// asked for, in valid UTF-8, that the engine's strict reading (the signing
// road's) loads as a document whose root is that element.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transmission/webservices/reply_decoding.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace {

constexpr std::string_view kName = "retEnviMDFe";

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_reply: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The root element's name when the text loads strictly, else "".
std::string StrictRoot(std::string_view bytes) {
  auto doc = sv::TSvXMLDOMDocument::Create();
  doc->SetReadMode(sv::XmlReadMode::Strict);
  try {
    doc->LoadFromBytes(bytes, u"utf-8");
  } catch (const sv::ESvError&) {
    return "";
  }
  const sv::TSvXMLDOMElement* root = doc->DocumentElement();
  return root ? sv::U16ToUtf8(root->NodeName()) : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string decoded = mdfe::transmission::fncConverteEntidades(input);
  if (decoded.size() > input.size()) Fail("decoding made the text longer", input);

  const std::optional<std::string> element = mdfe::transmission::ExtractResultElement(input, kName);
  if (!element) return 0;
  if (!mdfe::transmission::IsValidUtf8(*element)) Fail("the element is not UTF-8", *element);
  if (!element->starts_with("<" + std::string(kName)) || !element->ends_with(">"))
    Fail("the element is not one element of the name asked for", *element);
  if (StrictRoot(*element) != kName) Fail("the element does not load strictly as itself", *element);
  return 0;
}
