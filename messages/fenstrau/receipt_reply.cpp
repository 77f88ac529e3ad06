#include "messages/fenstrau/receipt_reply.h"

#include "model/xmlfw/binding.h"
#include "model/xmlfw/xml_document.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::editor::fenstrau {

using retConsReciMDFe_v300::IXMLTRetConsReciMDFe;
using retConsReciMDFe_v300::TXMLTRetConsReciMDFe;

namespace {

constexpr char16_t kResponse[] = u"retConsReciMDFe";

sv::TSvXMLDOMElement* ResponseInside(sv::TSvXMLDOMElement& wrapper) {
  for (sv::TSvXMLDOMNode* child = wrapper.FirstChild(); child != nullptr; child = child->NextSibling())
    if (child->IsElement() && child->LocalName() == kResponse && child->NamespaceURI() == xmlfw::kMDFeNamespace)
      return child->AsElement();
  return nullptr;
}

}  // namespace

std::shared_ptr<IXMLTRetConsReciMDFe> LoadRetConsReciMDFeReply(const std::u16string& fileName) {
  const auto doc = xmlfw::LoadXMLDocument(fileName);
  sv::TSvXMLDOMDocument& dom = doc->DOMDocument();
  sv::TSvXMLDOMElement* root = dom.DocumentElement();
  // The wrapper gives way to a copy of the response inside it, which then
  // binds as a file of its own would; nothing is written back.
  if (root != nullptr && root->LocalName() == kReceiptResultWrapper) {
    if (sv::TSvXMLDOMElement* response = ResponseInside(*root)) dom.ReplaceChild(response->CloneNode(true), root);
  }
  return xmlfw::As<IXMLTRetConsReciMDFe>(
      doc->GetDocBinding(kResponse, &xmlfw::Create<TXMLTRetConsReciMDFe>, std::u16string(xmlfw::kMDFeNamespace)));
}

}  // namespace mdfe::editor::fenstrau
