// The DF-e inclusion event's detail of schema 3.00, root evIncDFeMDFe
// (notation: model/xmlfw/binding.h). Its infDoc is the event's own list of
// included documents, not the infDoc of the MDF-e.
#pragma once

#define EVINCDFE_V300_CLASSES(C)                     \
  C(NODE, EvIncDFeMDFe, EVINCDFE_V300_EvIncDFeMDFe)  \
  C(NODE, InfDoc, EVINCDFE_V300_InfDoc)

#define EVINCDFE_V300_LISTS(L) L(InfDoc)

#define EVINCDFE_V300_EvIncDFeMDFe(F, C)      \
  F(C, TEXT, DescEvento, descEvento, _)       \
  F(C, TEXT, NProt, nProt, _)                 \
  F(C, TEXT, CMunCarrega, cMunCarrega, _)     \
  F(C, TEXT, XMunCarrega, xMunCarrega, _)     \
  F(C, LIST, InfDoc, infDoc, InfDoc)

#define EVINCDFE_V300_InfDoc(F, C)              \
  F(C, TEXT, CMunDescarga, cMunDescarga, _)     \
  F(C, TEXT, XMunDescarga, xMunDescarga, _)     \
  F(C, TEXT, ChNFe, chNFe, _)
