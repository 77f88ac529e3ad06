// The parser on arbitrary bytes: nothing may read out of bounds, recurse
// without end or fail other than by the engine's own exceptions. A document
// that loads must survive what its users do with it: its values are read,
// its root is copied, and it is written back. What it writes must load again,
// in UTF-8 and in UTF-16, and write the same bytes a second time. What a
// strict load takes, a plain load reads to the same document, and what that
// document writes a strict load takes again. Its canonical forms are written
// whole and piece by piece to the same octets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_xml: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::unique_ptr<sv::TSvXMLDOMDocument> Reload(const std::string& bytes, const char* what,
                                              sv::XmlReadMode mode = sv::XmlReadMode::Lenient) {
  auto doc = sv::TSvXMLDOMDocument::Create();
  doc->SetReadMode(mode);
  try {
    doc->LoadFromBytes(bytes, u"utf-8");
  } catch (const sv::ESvError& e) {
    Fail(what, e.what());
  }
  return doc;
}

// What the bindings and the signer read from a loaded tree.
void ReadEverything(sv::TSvXMLDOMDocument& doc) {
  sv::WalkSubtree(doc, [](sv::TSvXMLDOMNode& node) {
    if (sv::TSvXMLDOMElement* el = node.AsElement()) {
      el->LookupNamespaceURI(el->Prefix());
      const sv::TSvXMLDOMNamedNodeMap& map = el->AttributeMap();
      for (std::size_t i = 0; i < map.Count(); ++i) map.Item(i)->GetNodeValue();
    }
  });
  if (sv::TSvXMLDOMElement* root = doc.DocumentElement()) root->GetText();
}

// Each canonical form of the document, as text and as the octets a digest
// takes; the two are the same form.
void Canonicalize(sv::TSvXMLDOMDocument& doc) {
  sv::XmlNodeData data;
  data.Node = &doc;
  for (const auto method : {sv::xcmCanon, sv::xcmCanonComment, sv::xcmExclCanon, sv::xcmExclCanonComment}) {
    std::u16string text;
    try {
      text = sv::CanonicalText(data, method);
    } catch (const sv::ESvError&) {
      continue;  // a value set through the tree that XML cannot carry
    }
    sv::Octets octets;
    sv::AppendCanonicalOctets(data, method, u"", octets);
    if (sv::U16ToUtf8(text) != std::string(octets.begin(), octets.end()))
      Fail("a canonical form", "differs as text and as octets");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto strict = sv::TSvXMLDOMDocument::Create();
  strict->SetReadMode(sv::XmlReadMode::Strict);
  bool strictlyRead = true;
  try {
    strict->LoadFromBytes(input, u"utf-8");
  } catch (const sv::ESvError&) {
    strictlyRead = false;
  }
  auto doc = sv::TSvXMLDOMDocument::Create();
  try {
    doc->LoadFromBytes(input, u"utf-8");
  } catch (const sv::ESvError& e) {
    if (strictlyRead) Fail("what a strict load takes does not load plainly", e.what());
    return 0;
  }
  ReadEverything(*doc);
  Canonicalize(*doc);

  if (sv::TSvXMLDOMElement* root = doc->DocumentElement()) {
    sv::TSvXMLDOMNode* copy = root->CloneNode(true);
    if (copy->OuterXML() != root->OuterXML()) Fail("a deep copy of the root", "writes other text");
    doc->ReleaseNode(copy);
  }

  const std::string written = doc->SaveToBytes();
  auto again = Reload(written, "what was written does not load");
  if (again->SaveToBytes() != written) Fail("what was written", "writes other bytes after a reload");
  if (strictlyRead) {
    if (strict->SaveToBytes() != written) Fail("a strict load", "reads another document than a plain one");
    Reload(written, "what a strictly read document writes does not load strictly", sv::XmlReadMode::Strict);
  }

  const std::string utf16 = doc->SaveToBytes(sv::xcmNone, u"utf-16");
  auto fromUtf16 = Reload(utf16, "what was written in UTF-16 does not load");
  if (fromUtf16->SaveToBytes() != written) Fail("what was written in UTF-16", "is another document");
  return 0;
}
