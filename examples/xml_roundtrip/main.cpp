// Loads an MDF-e document, tells what it holds and writes it back.
//
//   xml_roundtrip <input.xml> <output.xml>
#include <cstdio>
#include <exception>
#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace {

// Counts by visiting each node the walk yields and adding one only for element nodes, so text and
// other nodes leave the count unchanged.
std::size_t CountElements(sv::TSvXMLDOMElement& root) {
  std::size_t count = 0;
  sv::WalkSubtree(root, [&](sv::TSvXMLDOMNode& node) { count += node.IsElement() ? 1 : 0; });
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2, kept apart from exit code 1, which every load or save
  // failure below returns.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <input.xml> <output.xml>\n", argv[0]);
    return 2;
  }
  try {
    auto doc = sv::TSvXMLDOMDocument::Create();
    doc->LoadFromFile(argv[1]);
    sv::TSvXMLDOMElement* root = doc->DocumentElement();
    // A document that loads but has no root element ends the run here, before anything is written.
    if (root == nullptr) {
      std::fprintf(stderr, "%s holds no element\n", argv[1]);
      return 1;
    }
    std::printf("root element: %s\n", sv::U16ToUtf8(root->NodeName()).c_str());
    std::printf("namespace:    %s\n", sv::U16ToUtf8(root->NamespaceURI()).c_str());
    std::printf("elements:     %zu\n", CountElements(*root));
    // The lookup uses the root's own namespace, so only an infMDFe child in that namespace is
    // found; without one the line is skipped and the document is still saved.
    if (sv::TSvXMLDOMElement* inf = root->FindChildElement(u"infMDFe", root->NamespaceURI()))
      std::printf("infMDFe Id:   %s (versao %s)\n", sv::U16ToUtf8(inf->GetAttribute(u"Id")).c_str(),
                  sv::U16ToUtf8(inf->GetAttribute(u"versao")).c_str());
    doc->SaveToFile(argv[2]);
    std::printf("written:      %s\n", argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
}
