// The reply decoder and the result-element extractor on arbitrary bytes, as
// a reply body of up to 16 MiB may hold them: nothing may read out of bounds
// or take more than a few passes over the text. What comes out must be what
// the transmission library promises its callers: one element of the name
// asked for, in valid UTF-8; taken from well-formed markup, it is itself
// well-formed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transmission/webservices/reply_decoding.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/xml/dom.h"

namespace {

constexpr std::string_view kName = "retEnviMDFe";

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_reply: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

bool Loads(std::string_view bytes) {
  auto doc = sv::TSvXMLDOMDocument::Create();
  try {
    doc->LoadFromBytes(bytes, u"utf-8");
  } catch (const sv::ESvError&) {
    return false;
  }
  return true;
}

// Markup the extractor does not look into: comments, CDATA sections,
// processing instructions and a document type with its entities.
bool HasHiddenMarkup(std::string_view input) {
  const std::size_t afterDeclaration = input.starts_with("<?xml") ? input.find("?>") : 0;
  return input.find("<!") != std::string_view::npos ||
         input.find("<?", afterDeclaration == std::string_view::npos ? 0 : afterDeclaration) != std::string_view::npos;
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

  const bool fromMarkup = !mdfe::transmission::fncExtraiElemento(input, kName).empty();
  if (fromMarkup && !HasHiddenMarkup(input) && Loads(input) && !Loads(*element))
    Fail("an element taken from well-formed markup does not load", *element);
  return 0;
}
