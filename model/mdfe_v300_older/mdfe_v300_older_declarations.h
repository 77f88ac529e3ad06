// The MDF-e document of schema 3.00 in the older generation the DAMDFE printer
// reads (notation: model/xmlfw/binding.h): the MDF-e unit's tree without
// infMDFeSupl, prodPred, infRespTec, infEntregaParcial, indCarregaPosterior
// and the emitter's CPF, and with autXML as one child.
#pragma once

#include "model/mdfe_v300/mdfe_v300_declarations.h"

// Runs the newer unit's class list with the prefix MDFE_V300_OLDER_CHANGED_. For each class name
// that has a macro with this prefix, that macro either replaces the field list (XMLFW_REPLACE) or
// drops the class (XMLFW_DROP).
#define MDFE_V300_OLDER_CLASSES(C) MDFE_V300_CLASSES_WITH(C, MDFE_V300_OLDER_CHANGED_)
#define MDFE_V300_OLDER_LISTS(L) MDFE_V300_LISTS_WITH(L, MDFE_V300_OLDER_CHANGED_)
// String lists are taken unchanged from the newer unit, so TXMLNAverList exists in this generation
// too.
#define MDFE_V300_OLDER_STRING_LISTS(S) MDFE_V300_STRING_LISTS(S)

// Each replacement names one of the older field lists defined below.
#define MDFE_V300_OLDER_CHANGED_TMDFe XMLFW_REPLACE(MDFE_V300_OLDER_TMDFe)
#define MDFE_V300_OLDER_CHANGED_InfMDFe XMLFW_REPLACE(MDFE_V300_OLDER_InfMDFe)
#define MDFE_V300_OLDER_CHANGED_Ide XMLFW_REPLACE(MDFE_V300_OLDER_Ide)
#define MDFE_V300_OLDER_CHANGED_Emit XMLFW_REPLACE(MDFE_V300_OLDER_Emit)
#define MDFE_V300_OLDER_CHANGED_InfCTe XMLFW_REPLACE(MDFE_V300_OLDER_InfCTe)
// Dropped classes have no counterpart in this unit. No field list below refers to them.
#define MDFE_V300_OLDER_CHANGED_InfEntregaParcial XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_ProdPred XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_InfLotacao XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_InfLocalCarrega XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_InfLocalDescarrega XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_TRespTec XMLFW_DROP
#define MDFE_V300_OLDER_CHANGED_InfMDFeSupl XMLFW_DROP
// Without AutXMLList, autXML appears below as a single CHILD of InfMDFe. Only the first autXML
// element of a file is therefore reachable.
#define MDFE_V300_OLDER_CHANGED_AutXMLList XMLFW_DROP

// Every name changed above (checked in the unit's header).
#define MDFE_V300_OLDER_CHANGES(X, P) X(P, TMDFe) X(P, InfMDFe) X(P, Ide) X(P, Emit) \
  X(P, InfCTe) X(P, InfEntregaParcial) X(P, ProdPred) X(P, InfLotacao) X(P, InfLocalCarrega) \
  X(P, InfLocalDescarrega) X(P, TRespTec) X(P, InfMDFeSupl) X(P, AutXMLList)

// Entries read F(C, kind, accessor, element name, class): kind is ATTR, CHILD, LIST or TEXT, and
// `_` means no class. TMDFe has no infMDFeSupl entry.
#define MDFE_V300_OLDER_TMDFe(F, C)          \
  F(C, CHILD, InfMDFe, infMDFe, InfMDFe)     \
  F(C, CHILD, Signature, Signature, SignatureType)

// Unlike the newer unit's LIST, autXML is a CHILD here, and there are no prodPred or infRespTec
// entries.
#define MDFE_V300_OLDER_InfMDFe(F, C)                \
  F(C, ATTR, Versao, versao, _)                      \
  F(C, ATTR, Id, Id, _)                              \
  F(C, CHILD, Ide, ide, Ide)                         \
  F(C, CHILD, Emit, emit, Emit)                      \
  F(C, CHILD, InfModal, infModal, InfModal)          \
  F(C, CHILD, InfDoc, infDoc, InfDoc)                \
  F(C, LIST, Seg, seg, Seg)                          \
  F(C, CHILD, Tot, tot, Tot)                         \
  F(C, LIST, Lacres, lacres, Lacres)                 \
  F(C, CHILD, AutXML, autXML, AutXML)                \
  F(C, CHILD, InfAdic, infAdic, InfAdic)

// The list ends at indCanalVerde with no indCarregaPosterior, so that element in a loaded file is
// never read or written.
#define MDFE_V300_OLDER_Ide(F, C)                                        \
  F(C, TEXT, CUF, cUF, _)                                                \
  F(C, TEXT, TpAmb, tpAmb, _)                                            \
  F(C, TEXT, TpEmit, tpEmit, _)                                          \
  F(C, TEXT, TpTransp, tpTransp, _)                                      \
  F(C, TEXT, Mod, mod, _)                                                \
  F(C, TEXT, Serie, serie, _)                                            \
  F(C, TEXT, NMDF, nMDF, _)                                              \
  F(C, TEXT, CMDF, cMDF, _)                                              \
  F(C, TEXT, CDV, cDV, _)                                                \
  F(C, TEXT, Modal, modal, _)                                            \
  F(C, TEXT, DhEmi, dhEmi, _)                                            \
  F(C, TEXT, TpEmis, tpEmis, _)                                          \
  F(C, TEXT, ProcEmi, procEmi, _)                                        \
  F(C, TEXT, VerProc, verProc, _)                                        \
  F(C, TEXT, UFIni, UFIni, _)                                            \
  F(C, TEXT, UFFim, UFFim, _)                                            \
  F(C, LIST, InfMunCarrega, infMunCarrega, InfMunCarrega)                \
  F(C, LIST, InfPercurso, infPercurso, InfPercurso)                      \
  F(C, TEXT, DhIniViagem, dhIniViagem, _)                                \
  F(C, TEXT, IndCanalVerde, indCanalVerde, _)

// There is a CNPJ but no CPF, so an emitter identified by CPF reads as an empty CNPJ.
#define MDFE_V300_OLDER_Emit(F, C) \
  F(C, TEXT, CNPJ, CNPJ, _)        \
  F(C, TEXT, IE, IE, _)            \
  F(C, TEXT, XNome, xNome, _)      \
  F(C, TEXT, XFant, xFant, _)      \
  F(C, CHILD, EnderEmit, enderEmit, TEndeEmi)

// There is no infEntregaParcial entry after indReentrega.
#define MDFE_V300_OLDER_InfCTe(F, C)                                 \
  F(C, TEXT, ChCTe, chCTe, _)                                        \
  F(C, TEXT, SegCodBarra, SegCodBarra, _)                            \
  F(C, TEXT, IndReentrega, indReentrega, _)                          \
  F(C, LIST, InfUnidTransp, infUnidTransp, TUnidadeTransp)           \
  F(C, LIST, Peri, peri, Peri)
