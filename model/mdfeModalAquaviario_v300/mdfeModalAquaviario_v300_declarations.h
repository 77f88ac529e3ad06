// The waterway modal part of an MDF-e (schema 3.00), root aquav: every class
// of the unit with its members in schema order (notation: model/xmlfw/binding.h).
#pragma once

// Each C entry names a node class and the macro listing its members. Aquav is the root; the other
// five are the item types of its repeated elements.
#define AQUAV_V300_CLASSES(C)                               \
  C(NODE, Aquav, AQUAV_V300_Aquav)                          \
  C(NODE, InfTermCarreg, AQUAV_V300_InfTermCarreg)          \
  C(NODE, InfTermDescarreg, AQUAV_V300_InfTermDescarreg)    \
  C(NODE, InfEmbComb, AQUAV_V300_InfEmbComb)                \
  C(NODE, InfUnidCargaVazia, AQUAV_V300_InfUnidCargaVazia)  \
  C(NODE, InfUnidTranspVazia, AQUAV_V300_InfUnidTranspVazia)

// Each L entry asks for a list class over that item type. Every LIST member of Aquav names one of
// these as its item type.
#define AQUAV_V300_LISTS(L) \
  L(InfTermCarreg)          \
  L(InfTermDescarreg)       \
  L(InfEmbComb)             \
  L(InfUnidCargaVazia)      \
  L(InfUnidTranspVazia)

// Each F entry gives the kind, the suffix of the Get_ and Set_ accessors, the XML element name,
// and the item class for LIST members, with _ there for TEXT. Nine single text elements precede
// the five lists.
#define AQUAV_V300_Aquav(F, C)                                               \
  F(C, TEXT, Irin, irin, _)                                                  \
  F(C, TEXT, TpEmb, tpEmb, _)                                                \
  F(C, TEXT, CEmbar, cEmbar, _)                                              \
  F(C, TEXT, XEmbar, xEmbar, _)                                              \
  F(C, TEXT, NViag, nViag, _)                                                \
  F(C, TEXT, CPrtEmb, cPrtEmb, _)                                            \
  F(C, TEXT, CPrtDest, cPrtDest, _)                                          \
  F(C, TEXT, PrtTrans, prtTrans, _)                                          \
  F(C, TEXT, TpNav, tpNav, _)                                                \
  F(C, LIST, InfTermCarreg, infTermCarreg, InfTermCarreg)                    \
  F(C, LIST, InfTermDescarreg, infTermDescarreg, InfTermDescarreg)           \
  F(C, LIST, InfEmbComb, infEmbComb, InfEmbComb)                             \
  F(C, LIST, InfUnidCargaVazia, infUnidCargaVazia, InfUnidCargaVazia)        \
  F(C, LIST, InfUnidTranspVazia, infUnidTranspVazia, InfUnidTranspVazia)

// Each item holds two text elements, a code and a name; the four item types below follow the same
// two-member shape.
#define AQUAV_V300_InfTermCarreg(F, C)      \
  F(C, TEXT, CTermCarreg, cTermCarreg, _)   \
  F(C, TEXT, XTermCarreg, xTermCarreg, _)

#define AQUAV_V300_InfTermDescarreg(F, C)         \
  F(C, TEXT, CTermDescarreg, cTermDescarreg, _)   \
  F(C, TEXT, XTermDescarreg, xTermDescarreg, _)

#define AQUAV_V300_InfEmbComb(F, C)   \
  F(C, TEXT, CEmbComb, cEmbComb, _)   \
  F(C, TEXT, XBalsa, xBalsa, _)

// Identifier and type of an empty load unit; the transport unit below pairs the same two.
#define AQUAV_V300_InfUnidCargaVazia(F, C)            \
  F(C, TEXT, IdUnidCargaVazia, idUnidCargaVazia, _)   \
  F(C, TEXT, TpUnidCargaVazia, tpUnidCargaVazia, _)

#define AQUAV_V300_InfUnidTranspVazia(F, C)             \
  F(C, TEXT, IdUnidTranspVazia, idUnidTranspVazia, _)   \
  F(C, TEXT, TpUnidTranspVazia, tpUnidTranspVazia, _)
