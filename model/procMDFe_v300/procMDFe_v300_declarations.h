// The processed MDF-e (schema 3.00), root mdfeProc: the MDF-e with the
// authorization protocol the tax authority returned for it (notation:
// model/xmlfw/binding.h). The MDF-e tree is the MDF-e unit's with three
// classes changed; the protocol classes are shared with the units of the
// messages that carry a protMDFe.
#pragma once

#include "model/mdfe_v300/mdfe_v300_declarations.h"

#define PROCMDFE_V300_CLASSES(C)                          \
  C(NODE, MdfeProc, PROCMDFE_V300_MdfeProc)               \
  PROCMDFE_V300_PROTOCOL_CLASSES(C)                       \
  MDFE_V300_CLASSES_WITH(C, PROCMDFE_V300_CHANGED_)

// protMDFe with its infProt and infFisco; its Signature is the MDF-e unit's
// SignatureType, so a message unit that carries a protMDFe takes both:
//   PROCMDFE_V300_PROTOCOL_CLASSES(C) MDFE_V300_SIGNATURE_CLASSES(C)
#define PROCMDFE_V300_PROTOCOL_CLASSES(C)       \
  C(NODE, TProtMDFe, PROCMDFE_V300_TProtMDFe)   \
  C(NODE, InfProt, PROCMDFE_V300_InfProt)       \
  C(NODE, InfFisco, PROCMDFE_V300_InfFisco)

#define PROCMDFE_V300_LISTS(L)                           \
  MDFE_V300_LISTS_WITH(L, PROCMDFE_V300_CHANGED_)        \
  L(InfEntregaParcial)

#define PROCMDFE_V300_STRING_LISTS(S) MDFE_V300_STRING_LISTS(S)

// What differs from the MDF-e unit: autXML is one child, infEntregaParcial a
// list, nAver only a string list.
#define PROCMDFE_V300_CHANGED_InfMDFe XMLFW_REPLACE(PROCMDFE_V300_InfMDFe)
#define PROCMDFE_V300_CHANGED_InfCTe XMLFW_REPLACE(PROCMDFE_V300_InfCTe)
#define PROCMDFE_V300_CHANGED_Seg XMLFW_REPLACE(PROCMDFE_V300_Seg)
#define PROCMDFE_V300_CHANGED_AutXMLList XMLFW_DROP

// Every name changed above (checked in the unit's header).
#define PROCMDFE_V300_CHANGES(X, P) X(P, InfMDFe) X(P, InfCTe) X(P, Seg) X(P, AutXMLList)

#define PROCMDFE_V300_MdfeProc(F, C)                 \
  F(C, ATTR, Versao, versao, _)                      \
  F(C, ATTR, IpTransmissor, ipTransmissor, _)        \
  F(C, CHILD, MDFe, MDFe, TMDFe)                     \
  F(C, CHILD, ProtMDFe, protMDFe, TProtMDFe)

#define PROCMDFE_V300_TProtMDFe(F, C)                \
  F(C, ATTR, Versao, versao, _)                      \
  F(C, CHILD, InfProt, infProt, InfProt)             \
  F(C, CHILD, InfFisco, infFisco, InfFisco)          \
  F(C, CHILD, Signature, Signature, SignatureType)

#define PROCMDFE_V300_InfProt(F, C)     \
  F(C, ATTR, Id, Id, _)                 \
  F(C, TEXT, TpAmb, tpAmb, _)           \
  F(C, TEXT, VerAplic, verAplic, _)     \
  F(C, TEXT, ChMDFe, chMDFe, _)         \
  F(C, TEXT, DhRecbto, dhRecbto, _)     \
  F(C, TEXT, NProt, nProt, _)           \
  F(C, TEXT, DigVal, digVal, _)         \
  F(C, TEXT, CStat, cStat, _)           \
  F(C, TEXT, XMotivo, xMotivo, _)

#define PROCMDFE_V300_InfFisco(F, C) \
  F(C, TEXT, CMsg, cMsg, _)          \
  F(C, TEXT, XMsg, xMsg, _)

#define PROCMDFE_V300_InfMDFe(F, C)                  \
  F(C, ATTR, Versao, versao, _)                      \
  F(C, ATTR, Id, Id, _)                              \
  F(C, CHILD, Ide, ide, Ide)                         \
  F(C, CHILD, Emit, emit, Emit)                      \
  F(C, CHILD, InfModal, infModal, InfModal)          \
  F(C, CHILD, InfDoc, infDoc, InfDoc)                \
  F(C, LIST, Seg, seg, Seg)                          \
  F(C, CHILD, ProdPred, prodPred, ProdPred)          \
  F(C, CHILD, Tot, tot, Tot)                         \
  F(C, LIST, Lacres, lacres, Lacres)                 \
  F(C, CHILD, AutXML, autXML, AutXML)                \
  F(C, CHILD, InfAdic, infAdic, InfAdic)             \
  F(C, CHILD, InfRespTec, infRespTec, TRespTec)

#define PROCMDFE_V300_InfCTe(F, C)                                   \
  F(C, TEXT, ChCTe, chCTe, _)                                        \
  F(C, TEXT, SegCodBarra, SegCodBarra, _)                            \
  F(C, TEXT, IndReentrega, indReentrega, _)                          \
  F(C, LIST, InfUnidTransp, infUnidTransp, TUnidadeTransp)           \
  F(C, LIST, Peri, peri, Peri)                                       \
  F(C, LIST, InfEntregaParcial, infEntregaParcial, InfEntregaParcial)

#define PROCMDFE_V300_Seg(F, C)               \
  F(C, CHILD, InfResp, infResp, InfResp)      \
  F(C, CHILD, InfSeg, infSeg, InfSeg)         \
  F(C, TEXT, NApol, nApol, _)                 \
  F(C, STRLIST, NAver, nAver, NAver)
