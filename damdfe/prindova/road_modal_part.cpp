#include "damdfe/prindova/road_modal_part.h"

namespace mdfe::damdfe {

NoRoadModal::NoRoadModal()
    : sv::ESvError("O MDF-e não tem a parte do modal rodoviário (o elemento rodo em infMDFe/infModal).") {}

std::shared_ptr<rodo_unit::IXMLRodo> RoadModalPart(mdfe_unit::IXMLTMDFe& mdfe) {
  std::shared_ptr<mdfe_unit::IXMLInfModal> infModal = mdfe.Get_InfMDFe()->Get_InfModal();
  // infModal's own class knows only its version attribute; this object of it
  // learns that its rodo child is the road-modal unit's root class.
  auto node = std::dynamic_pointer_cast<xmlfw::TXMLNode>(infModal);
  if (node == nullptr) throw NoRoadModal();
  node->RegisterChildNode(u"rodo", &xmlfw::Create<rodo_unit::TXMLRodo>);
  std::shared_ptr<xmlfw::IXMLNode> rodo = infModal->ChildNodes()->FindNode(u"rodo");
  if (rodo == nullptr) throw NoRoadModal();
  return xmlfw::As<rodo_unit::IXMLRodo>(rodo);
}

}  // namespace mdfe::damdfe
