// The MDF-e document of schema 3.00, root MDFe: every class of the unit with
// its members in schema order (see model/xmlfw/binding.h for the notation).
// Later units that carry this tree, or variants of it, reuse these lists:
// a variant expands MDFE_V300_CLASSES_WITH and MDFE_V300_LISTS_WITH with the
// prefix of its changes.
#pragma once

// Expands every class with XMLFW_UNCHANGED_ as prefix, so each class keeps the member list named
// in its entry; a variant passes its own prefix instead, as the older road-modal unit does with
// RODO_V300_OLDER_CHANGED_, whose names map a class to XMLFW_REPLACE or XMLFW_DROP.
#define MDFE_V300_CLASSES(C) MDFE_V300_CLASSES_WITH(C, XMLFW_UNCHANGED_)

// Every class but the signature subtree passes through a variant's changes (prefix P).
#define MDFE_V300_CLASSES_WITH(C, P)                                        \
  XMLFW_ENTRY(C, P, NODE, TMDFe, MDFE_V300_TMDFe)                           \
  XMLFW_ENTRY(C, P, NODE, InfMDFe, MDFE_V300_InfMDFe)                       \
  XMLFW_ENTRY(C, P, NODE, Ide, MDFE_V300_Ide)                               \
  XMLFW_ENTRY(C, P, NODE, InfMunCarrega, MDFE_V300_InfMunCarrega)           \
  XMLFW_ENTRY(C, P, NODE, InfPercurso, MDFE_V300_InfPercurso)               \
  XMLFW_ENTRY(C, P, NODE, Emit, MDFE_V300_Emit)                             \
  XMLFW_ENTRY(C, P, NODE, TEndeEmi, MDFE_V300_TEndeEmi)                     \
  XMLFW_ENTRY(C, P, NODE, InfModal, MDFE_V300_InfModal)                     \
  XMLFW_ENTRY(C, P, NODE, InfDoc, MDFE_V300_InfDoc)                         \
  XMLFW_ENTRY(C, P, NODE, InfMunDescarga, MDFE_V300_InfMunDescarga)         \
  XMLFW_ENTRY(C, P, NODE, InfCTe, MDFE_V300_InfCTe)                         \
  XMLFW_ENTRY(C, P, NODE, TUnidadeTransp, MDFE_V300_TUnidadeTransp)         \
  XMLFW_ENTRY(C, P, NODE, LacUnidTransp, MDFE_V300_LacUnidTransp)           \
  XMLFW_ENTRY(C, P, NODE, TUnidCarga, MDFE_V300_TUnidCarga)                 \
  XMLFW_ENTRY(C, P, NODE, LacUnidCarga, MDFE_V300_LacUnidCarga)             \
  XMLFW_ENTRY(C, P, NODE, Peri, MDFE_V300_Peri)                             \
  XMLFW_ENTRY(C, P, NODE, InfEntregaParcial, MDFE_V300_InfEntregaParcial)   \
  XMLFW_ENTRY(C, P, NODE, InfNFe, MDFE_V300_InfNFe)                         \
  XMLFW_ENTRY(C, P, NODE, InfMDFeTransp, MDFE_V300_InfMDFeTransp)           \
  XMLFW_ENTRY(C, P, NODE, Seg, MDFE_V300_Seg)                               \
  XMLFW_ENTRY(C, P, NODE, InfResp, MDFE_V300_InfResp)                       \
  XMLFW_ENTRY(C, P, NODE, InfSeg, MDFE_V300_InfSeg)                         \
  XMLFW_ENTRY(C, P, NODE, ProdPred, MDFE_V300_ProdPred)                     \
  XMLFW_ENTRY(C, P, NODE, InfLotacao, MDFE_V300_InfLotacao)                 \
  XMLFW_ENTRY(C, P, NODE, InfLocalCarrega, MDFE_V300_InfLocalCarrega)       \
  XMLFW_ENTRY(C, P, NODE, InfLocalDescarrega, MDFE_V300_InfLocalDescarrega) \
  XMLFW_ENTRY(C, P, NODE, Tot, MDFE_V300_Tot)                               \
  XMLFW_ENTRY(C, P, NODE, Lacres, MDFE_V300_Lacres)                         \
  XMLFW_ENTRY(C, P, NODE, AutXML, MDFE_V300_AutXML)                         \
  XMLFW_ENTRY(C, P, NODE, InfAdic, MDFE_V300_InfAdic)                       \
  XMLFW_ENTRY(C, P, NODE, TRespTec, MDFE_V300_TRespTec)                     \
  XMLFW_ENTRY(C, P, NODE, InfMDFeSupl, MDFE_V300_InfMDFeSupl)               \
  MDFE_V300_SIGNATURE_CLASSES(C)

// The XML signature subtree, bound in the MDF-e namespace like the rest.
#define MDFE_V300_SIGNATURE_CLASSES(C)                                 \
  C(NODE, SignatureType, MDFE_V300_SignatureType)                      \
  C(NODE, SignedInfoType, MDFE_V300_SignedInfoType)                    \
  C(NODE, CanonicalizationMethod, MDFE_V300_CanonicalizationMethod)    \
  C(NODE, SignatureMethod, MDFE_V300_SignatureMethod)                  \
  C(NODE, ReferenceType, MDFE_V300_ReferenceType)                      \
  C(COLLECTION, TransformsType, MDFE_V300_TransformsType)              \
  C(COLLECTION, TransformType, MDFE_V300_TransformType)                \
  C(NODE, DigestMethod, MDFE_V300_DigestMethod)                        \
  C(NODE, SignatureValueType, MDFE_V300_SignatureValueType)            \
  C(NODE, KeyInfoType, MDFE_V300_KeyInfoType)                          \
  C(NODE, X509DataType, MDFE_V300_X509DataType)

// One list class per repeated element, named by the element's class rather than by its member:
// each class that a LIST member below names appears here exactly once, even when several parents
// share it (TUnidadeTransp and Peri serve InfCTe, InfNFe and InfMDFeTransp).
#define MDFE_V300_LISTS(L) MDFE_V300_LISTS_WITH(L, XMLFW_UNCHANGED_)
#define MDFE_V300_LISTS_WITH(L, P)       \
  XMLFW_LIST_ENTRY(L, P, InfMunCarrega)  \
  XMLFW_LIST_ENTRY(L, P, InfPercurso)    \
  XMLFW_LIST_ENTRY(L, P, InfMunDescarga) \
  XMLFW_LIST_ENTRY(L, P, InfCTe)         \
  XMLFW_LIST_ENTRY(L, P, TUnidadeTransp) \
  XMLFW_LIST_ENTRY(L, P, LacUnidTransp)  \
  XMLFW_LIST_ENTRY(L, P, TUnidCarga)     \
  XMLFW_LIST_ENTRY(L, P, LacUnidCarga)   \
  XMLFW_LIST_ENTRY(L, P, Peri)           \
  XMLFW_LIST_ENTRY(L, P, InfNFe)         \
  XMLFW_LIST_ENTRY(L, P, InfMDFeTransp)  \
  XMLFW_LIST_ENTRY(L, P, Seg)            \
  XMLFW_LIST_ENTRY(L, P, Lacres)         \
  XMLFW_LIST_ENTRY(L, P, AutXML)

// Passed as the third argument of XMLFW_DECLARE_UNIT and XMLFW_DEFINE_UNIT, the slot where the
// road-modal units pass XMLFW_NONE.
#define MDFE_V300_STRING_LISTS(S) S(NAver)

// Each entry reads F(C, kind, accessor name, element or attribute name, class): here Get_Signature
// returns the Signature element bound as SignatureType, and _ fills the class slot of text and
// attribute members.
#define MDFE_V300_TMDFe(F, C)                        \
  F(C, CHILD, InfMDFe, infMDFe, InfMDFe)             \
  F(C, CHILD, InfMDFeSupl, infMDFeSupl, InfMDFeSupl) \
  F(C, CHILD, Signature, Signature, SignatureType)

// The two ATTR members are attributes of infMDFe and the rest are child elements; LIST members
// (seg, lacres, autXML) give a list object with Count, Add and Get_Item instead of one child, and
// infRespTec is bound with class TRespTec though its accessor is InfRespTec.
#define MDFE_V300_InfMDFe(F, C)                      \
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
  F(C, LIST, AutXML, autXML, AutXML)                 \
  F(C, CHILD, InfAdic, infAdic, InfAdic)             \
  F(C, CHILD, InfRespTec, infRespTec, TRespTec)

// TEXT members give a Get_ and Set_ pair over UTF-16 strings; dhIniViagem and the two indicators
// come after the two lists, not with the other text fields.
#define MDFE_V300_Ide(F, C)                                              \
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
  F(C, TEXT, IndCanalVerde, indCanalVerde, _)                            \
  F(C, TEXT, IndCarregaPosterior, indCarregaPosterior, _)

// One loading town: its code and its name, both text.
#define MDFE_V300_InfMunCarrega(F, C)   \
  F(C, TEXT, CMunCarrega, cMunCarrega, _) \
  F(C, TEXT, XMunCarrega, xMunCarrega, _)

#define MDFE_V300_InfPercurso(F, C) F(C, TEXT, UFPer, UFPer, _)

// Both CNPJ and CPF are members; which one a document carries is left to the caller, and the
// sample sets only one of them.
#define MDFE_V300_Emit(F, C)     \
  F(C, TEXT, CNPJ, CNPJ, _)      \
  F(C, TEXT, CPF, CPF, _)        \
  F(C, TEXT, IE, IE, _)          \
  F(C, TEXT, XNome, xNome, _)    \
  F(C, TEXT, XFant, xFant, _)    \
  F(C, CHILD, EnderEmit, enderEmit, TEndeEmi)

// Bound only through Emit's enderEmit member; every field of the address is text, fone and email
// last.
#define MDFE_V300_TEndeEmi(F, C)  \
  F(C, TEXT, XLgr, xLgr, _)       \
  F(C, TEXT, Nro, nro, _)         \
  F(C, TEXT, XCpl, xCpl, _)       \
  F(C, TEXT, XBairro, xBairro, _) \
  F(C, TEXT, CMun, cMun, _)       \
  F(C, TEXT, XMun, xMun, _)       \
  F(C, TEXT, CEP, CEP, _)         \
  F(C, TEXT, UF, UF, _)           \
  F(C, TEXT, Fone, fone, _)       \
  F(C, TEXT, Email, email, _)

// Only the versaoModal attribute is bound; infModal has no child members in this unit.
#define MDFE_V300_InfModal(F, C) F(C, ATTR, VersaoModal, versaoModal, _)

#define MDFE_V300_InfDoc(F, C) F(C, LIST, InfMunDescarga, infMunDescarga, InfMunDescarga)

// Each unloading town holds three separate lists, one per kind of document key it carries: CT-e,
// NF-e and MDF-e.
#define MDFE_V300_InfMunDescarga(F, C)                            \
  F(C, TEXT, CMunDescarga, cMunDescarga, _)                       \
  F(C, TEXT, XMunDescarga, xMunDescarga, _)                       \
  F(C, LIST, InfCTe, infCTe, InfCTe)                              \
  F(C, LIST, InfNFe, infNFe, InfNFe)                              \
  F(C, LIST, InfMDFeTransp, infMDFeTransp, InfMDFeTransp)

// infEntregaParcial is a single CHILD here, and infUnidTransp uses class TUnidadeTransp, which
// InfNFe and InfMDFeTransp share.
#define MDFE_V300_InfCTe(F, C)                                       \
  F(C, TEXT, ChCTe, chCTe, _)                                        \
  F(C, TEXT, SegCodBarra, SegCodBarra, _)                            \
  F(C, TEXT, IndReentrega, indReentrega, _)                          \
  F(C, LIST, InfUnidTransp, infUnidTransp, TUnidadeTransp)           \
  F(C, LIST, Peri, peri, Peri)                                       \
  F(C, CHILD, InfEntregaParcial, infEntregaParcial, InfEntregaParcial)

// qtdRat follows the two lists, so it closes each transport unit; a unit nests its load units
// through infUnidCarga.
#define MDFE_V300_TUnidadeTransp(F, C)                          \
  F(C, TEXT, TpUnidTransp, tpUnidTransp, _)                     \
  F(C, TEXT, IdUnidTransp, idUnidTransp, _)                     \
  F(C, LIST, LacUnidTransp, lacUnidTransp, LacUnidTransp)       \
  F(C, LIST, InfUnidCarga, infUnidCarga, TUnidCarga)            \
  F(C, TEXT, QtdRat, qtdRat, _)

// LacUnidTransp, LacUnidCarga and Lacres have the same single NLacre member but are three classes,
// one per parent, each with its own list class.
#define MDFE_V300_LacUnidTransp(F, C) F(C, TEXT, NLacre, nLacre, _)

#define MDFE_V300_TUnidCarga(F, C)                            \
  F(C, TEXT, TpUnidCarga, tpUnidCarga, _)                     \
  F(C, TEXT, IdUnidCarga, idUnidCarga, _)                     \
  F(C, LIST, LacUnidCarga, lacUnidCarga, LacUnidCarga)        \
  F(C, TEXT, QtdRat, qtdRat, _)

#define MDFE_V300_LacUnidCarga(F, C) F(C, TEXT, NLacre, nLacre, _)

// All six members are text, the quantities included, so numbers are kept as the strings given.
#define MDFE_V300_Peri(F, C)          \
  F(C, TEXT, NONU, nONU, _)           \
  F(C, TEXT, XNomeAE, xNomeAE, _)     \
  F(C, TEXT, XClaRisco, xClaRisco, _) \
  F(C, TEXT, GrEmb, grEmb, _)         \
  F(C, TEXT, QTotProd, qTotProd, _)   \
  F(C, TEXT, QVolTipo, qVolTipo, _)

// Both quantities of a partial delivery are text; nothing here checks that the partial one is
// below the total.
#define MDFE_V300_InfEntregaParcial(F, C) \
  F(C, TEXT, QtdTotal, qtdTotal, _)       \
  F(C, TEXT, QtdParcial, qtdParcial, _)

// Same members as InfCTe without infEntregaParcial.
#define MDFE_V300_InfNFe(F, C)                             \
  F(C, TEXT, ChNFe, chNFe, _)                              \
  F(C, TEXT, SegCodBarra, SegCodBarra, _)                  \
  F(C, TEXT, IndReentrega, indReentrega, _)                \
  F(C, LIST, InfUnidTransp, infUnidTransp, TUnidadeTransp) \
  F(C, LIST, Peri, peri, Peri)

// Like InfNFe with chMDFe as the key and without SegCodBarra.
#define MDFE_V300_InfMDFeTransp(F, C)                      \
  F(C, TEXT, ChMDFe, chMDFe, _)                            \
  F(C, TEXT, IndReentrega, indReentrega, _)                \
  F(C, LIST, InfUnidTransp, infUnidTransp, TUnidadeTransp) \
  F(C, LIST, Peri, peri, Peri)

// nAver is a single TEXT member here, so Seg offers Set_NAver and the sample walk writes one value
// per insurance.
#define MDFE_V300_Seg(F, C)                   \
  F(C, CHILD, InfResp, infResp, InfResp)      \
  F(C, CHILD, InfSeg, infSeg, InfSeg)         \
  F(C, TEXT, NApol, nApol, _)                 \
  F(C, TEXT, NAver, nAver, _)

// The responsible party takes one of CNPJ and CPF; the sample gives the first insurance a CNPJ and
// the second a CPF, so both members are exercised.
#define MDFE_V300_InfResp(F, C)     \
  F(C, TEXT, RespSeg, respSeg, _)   \
  F(C, TEXT, CNPJ, CNPJ, _)         \
  F(C, TEXT, CPF, CPF, _)

#define MDFE_V300_InfSeg(F, C) \
  F(C, TEXT, XSeg, xSeg, _)    \
  F(C, TEXT, CNPJ, CNPJ, _)

// infLotacao is the only child; the other four members are text.
#define MDFE_V300_ProdPred(F, C)    \
  F(C, TEXT, TpCarga, tpCarga, _)   \
  F(C, TEXT, XProd, xProd, _)       \
  F(C, TEXT, CEAN, cEAN, _)         \
  F(C, TEXT, NCM, NCM, _)           \
  F(C, CHILD, InfLotacao, infLotacao, InfLotacao)

// Two single children, one for the loading place and one for the unloading place.
#define MDFE_V300_InfLotacao(F, C)                                      \
  F(C, CHILD, InfLocalCarrega, infLocalCarrega, InfLocalCarrega)        \
  F(C, CHILD, InfLocalDescarrega, infLocalDescarrega, InfLocalDescarrega)

#define MDFE_V300_InfLocalCarrega(F, C) \
  F(C, TEXT, CEP, CEP, _)               \
  F(C, TEXT, Latitude, latitude, _)     \
  F(C, TEXT, Longitude, longitude, _)

// Expands InfLocalCarrega's member list, so the two classes always have the same members and a
// change to one changes both.
#define MDFE_V300_InfLocalDescarrega(F, C) MDFE_V300_InfLocalCarrega(F, C)

// Totals are plain text members; nothing here derives them from the lists.
#define MDFE_V300_Tot(F, C)     \
  F(C, TEXT, QCTe, qCTe, _)     \
  F(C, TEXT, QNFe, qNFe, _)     \
  F(C, TEXT, QMDFe, qMDFe, _)   \
  F(C, TEXT, VCarga, vCarga, _) \
  F(C, TEXT, CUnid, cUnid, _)   \
  F(C, TEXT, QCarga, qCarga, _)

#define MDFE_V300_Lacres(F, C) F(C, TEXT, NLacre, nLacre, _)

// Item class of the autXML list, each item holding CNPJ or CPF.
#define MDFE_V300_AutXML(F, C) \
  F(C, TEXT, CNPJ, CNPJ, _)    \
  F(C, TEXT, CPF, CPF, _)

#define MDFE_V300_InfAdic(F, C)         \
  F(C, TEXT, InfAdFisco, infAdFisco, _) \
  F(C, TEXT, InfCpl, infCpl, _)

// Class of infMDFe's infRespTec member; idCSRT and hashCSRT come last.
#define MDFE_V300_TRespTec(F, C)        \
  F(C, TEXT, CNPJ, CNPJ, _)             \
  F(C, TEXT, XContato, xContato, _)     \
  F(C, TEXT, Email, email, _)           \
  F(C, TEXT, Fone, fone, _)             \
  F(C, TEXT, IdCSRT, idCSRT, _)         \
  F(C, TEXT, HashCSRT, hashCSRT, _)

// Text of the single qrCodMDFe element.
#define MDFE_V300_InfMDFeSupl(F, C) F(C, TEXT, QrCodMDFe, qrCodMDFe, _)

#define MDFE_V300_SignatureType(F, C)                              \
  F(C, ATTR, Id, Id, _)                                            \
  F(C, CHILD, SignedInfo, SignedInfo, SignedInfoType)              \
  F(C, CHILD, SignatureValue, SignatureValue, SignatureValueType)  \
  F(C, CHILD, KeyInfo, KeyInfo, KeyInfoType)

#define MDFE_V300_SignedInfoType(F, C)                                                \
  F(C, ATTR, Id, Id, _)                                                               \
  F(C, CHILD, CanonicalizationMethod, CanonicalizationMethod, CanonicalizationMethod) \
  F(C, CHILD, SignatureMethod, SignatureMethod, SignatureMethod)                      \
  F(C, CHILD, Reference, Reference, ReferenceType)

// CanonicalizationMethod, SignatureMethod and DigestMethod each bind one Algorithm attribute and
// nothing else.
#define MDFE_V300_CanonicalizationMethod(F, C) F(C, ATTR, Algorithm, Algorithm, _)

#define MDFE_V300_SignatureMethod(F, C) F(C, ATTR, Algorithm, Algorithm, _)

// Three attributes, then the Transforms and DigestMethod children, then DigestValue as text.
#define MDFE_V300_ReferenceType(F, C)                         \
  F(C, ATTR, Id, Id, _)                                       \
  F(C, ATTR, URI, URI, _)                                     \
  F(C, ATTR, Type, Type, _)                                   \
  F(C, CHILD, Transforms, Transforms, TransformsType)         \
  F(C, CHILD, DigestMethod, DigestMethod, DigestMethod)       \
  F(C, TEXT, DigestValue, DigestValue, _)

// A COLLECTION class whose ITEMS member Transform yields the items: the sample walk calls Add to
// append one, and Count with Get_Transform(i) to read them.
#define MDFE_V300_TransformsType(F, C) F(C, ITEMS, Transform, Transform, TransformType)

// TEXTITEMS gives repeated XPath text elements inside each Transform: Add(text) appends one and
// Get_XPath(k) reads the k-th, both as the sample walk uses them.
#define MDFE_V300_TransformType(F, C)     \
  F(C, ATTR, Algorithm, Algorithm, _)     \
  F(C, TEXTITEMS, XPath, XPath, _)

#define MDFE_V300_DigestMethod(F, C) F(C, ATTR, Algorithm, Algorithm, _)

// Only the Id attribute is a member; the signature value itself is the element's text, set and
// read through the node's SetText and Text.
#define MDFE_V300_SignatureValueType(F, C) F(C, ATTR, Id, Id, _)

#define MDFE_V300_KeyInfoType(F, C) \
  F(C, ATTR, Id, Id, _)             \
  F(C, CHILD, X509Data, X509Data, X509DataType)

// The certificate is the one text member of X509Data.
#define MDFE_V300_X509DataType(F, C) F(C, TEXT, X509Certificate, X509Certificate, _)
