// The service status query's response of schema 3.00, root retConsStatServMDFe
// (notation: model/xmlfw/binding.h).
#pragma once

// The unit has one class, the root; it has no child nodes and no lists.
#define RETCONSSTATSERV_V300_CLASSES(C) C(NODE, TRetConsStatServ, RETCONSSTATSERV_V300_TRetConsStatServ)

// TMed is the only INT field, and its getter converts the element's text to an integer. When tMed
// is absent, the empty text raises EConvertError, while the TEXT fields simply read empty.
#define RETCONSSTATSERV_V300_TRetConsStatServ(F, C) \
  F(C, ATTR, Versao, versao, _)                     \
  F(C, TEXT, TpAmb, tpAmb, _)                       \
  F(C, TEXT, VerAplic, verAplic, _)                 \
  F(C, TEXT, CStat, cStat, _)                       \
  F(C, TEXT, XMotivo, xMotivo, _)                   \
  F(C, TEXT, CUF, cUF, _)                           \
  F(C, TEXT, DhRecbto, dhRecbto, _)                 \
  F(C, INT, TMed, tMed, _)                          \
  F(C, TEXT, DhRetorno, dhRetorno, _)               \
  F(C, TEXT, XObs, xObs, _)
