/*
 * Defines the unit's classes, lists and string lists, plus entry points that create or load a
 * document rooted at MDFe through TXMLTMDFe.
 */
#include "model/mdfe_v300_older/mdfe_v300_older.h"

namespace mdfe_v300_older {

XMLFW_DEFINE_UNIT(MDFE_V300_OLDER_CLASSES, MDFE_V300_OLDER_LISTS, MDFE_V300_OLDER_STRING_LISTS)

std::shared_ptr<IXMLTMDFe> NewMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTMDFe>(u"MDFe", &mdfe::xmlfw::Create<TXMLTMDFe>);
}

std::shared_ptr<IXMLTMDFe> LoadMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTMDFe>(fileName, u"MDFe", &mdfe::xmlfw::Create<TXMLTMDFe>);
}

}  // namespace mdfe_v300_older
