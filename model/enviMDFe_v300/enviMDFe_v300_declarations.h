// The batch message of schema 3.00, root enviMDFe (notation:
// model/xmlfw/binding.h). The binding reaches the first MDFe of the batch. Its
// MDF-e tree is the MDF-e unit's with infMDFe and seg as the processed
// document has them (autXML one child, nAver a string list) and a single
// infMunDescarga under infDoc, with single infCTe, infNFe and infMDFeTransp
// under it.
#pragma once

#include "model/mdfe_v300/mdfe_v300_declarations.h"
#include "model/procMDFe_v300/procMDFe_v300_declarations.h"

#define ENVI_V300_CLASSES(C)                    \
  C(NODE, TEnviMDFe, ENVI_V300_TEnviMDFe)       \
  MDFE_V300_CLASSES_WITH(C, ENVI_V300_CHANGED_)

#define ENVI_V300_LISTS(L) MDFE_V300_LISTS_WITH(L, ENVI_V300_CHANGED_)

#define ENVI_V300_STRING_LISTS(S) MDFE_V300_STRING_LISTS(S)

#define ENVI_V300_CHANGED_InfMDFe XMLFW_REPLACE(PROCMDFE_V300_InfMDFe)
#define ENVI_V300_CHANGED_Seg XMLFW_REPLACE(PROCMDFE_V300_Seg)
#define ENVI_V300_CHANGED_InfDoc XMLFW_REPLACE(ENVI_V300_InfDoc)
#define ENVI_V300_CHANGED_InfMunDescarga XMLFW_REPLACE(ENVI_V300_InfMunDescarga)
#define ENVI_V300_CHANGED_AutXMLList XMLFW_DROP
#define ENVI_V300_CHANGED_InfMunDescargaList XMLFW_DROP
#define ENVI_V300_CHANGED_InfCTeList XMLFW_DROP
#define ENVI_V300_CHANGED_InfNFeList XMLFW_DROP
#define ENVI_V300_CHANGED_InfMDFeTranspList XMLFW_DROP

// Every name changed above (checked in the unit's header).
#define ENVI_V300_CHANGES(X, P) X(P, InfMDFe) X(P, Seg) X(P, InfDoc) X(P, InfMunDescarga) \
  X(P, AutXMLList) X(P, InfMunDescargaList) X(P, InfCTeList) X(P, InfNFeList) \
  X(P, InfMDFeTranspList)

#define ENVI_V300_TEnviMDFe(F, C)       \
  F(C, ATTR, Versao, versao, _)         \
  F(C, TEXT, IdLote, idLote, _)         \
  F(C, CHILD, MDFe, MDFe, TMDFe)

#define ENVI_V300_InfDoc(F, C) F(C, CHILD, InfMunDescarga, infMunDescarga, InfMunDescarga)

#define ENVI_V300_InfMunDescarga(F, C)                      \
  F(C, TEXT, CMunDescarga, cMunDescarga, _)                 \
  F(C, TEXT, XMunDescarga, xMunDescarga, _)                 \
  F(C, CHILD, InfCTe, infCTe, InfCTe)                       \
  F(C, CHILD, InfNFe, infNFe, InfNFe)                       \
  F(C, CHILD, InfMDFeTransp, infMDFeTransp, InfMDFeTransp)
