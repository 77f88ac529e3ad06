// The service status query of schema 3.00, root consStatServMDFe (notation:
// model/xmlfw/binding.h).
#pragma once

#define CONSSTATSERV_V300_CLASSES(C) C(NODE, TConsStatServ, CONSSTATSERV_V300_TConsStatServ)

#define CONSSTATSERV_V300_TConsStatServ(F, C) \
  F(C, ATTR, Versao, versao, _)               \
  F(C, TEXT, TpAmb, tpAmb, _)                 \
  F(C, TEXT, XServ, xServ, _)
