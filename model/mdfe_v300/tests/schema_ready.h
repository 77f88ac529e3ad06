// What a document built through a binding still lacks before the schema takes
// it: the modal part inside infModal, and an enveloped XML-DSig signature
// (the binding's own Signature classes lie in the MDF-e namespace, and the
// signer is not part of this layer).
#pragma once

#include <string_view>

#include "xmlsig/xml/dom.h"

namespace mdfe::test {

// A structurally valid XML-DSig signature of the element with this Id, added
// by hand as the last child of `parent`.
void AppendDSigSignature(sv::TSvXMLDOMElement& parent, std::u16string_view referencedId);

// A copy of a modal document's root as the last child of infModal, without
// the namespace declaration the root of its own document carries.
void PlaceModalIn(sv::TSvXMLDOMElement& infModal, sv::TSvXMLDOMElement& modalRoot);

}  // namespace mdfe::test
