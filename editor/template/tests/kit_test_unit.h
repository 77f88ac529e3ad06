// A small binding unit for the kit's tests (namespace kit_test): an order
// with an attribute, text and integer items, children and repeated items,
// and an envelope that carries the order (as mdfeProc carries the MDF-e) and
// an element collection (as retDistMDFe carries loteDistMDFe).
#pragma once

#include <memory>
#include <string>

#include "model/xmlfw/binding.h"

#define KIT_TEST_CLASSES(C)           \
  C(NODE, Envelope, KIT_TEST_Envelope) \
  C(NODE, Pedido, KIT_TEST_Pedido)     \
  C(NODE, Cliente, KIT_TEST_Cliente)   \
  C(NODE, Item, KIT_TEST_Item)         \
  C(NODE, Parcela, KIT_TEST_Parcela)   \
  C(NODE, Obs, KIT_TEST_Obs)           \
  C(COLLECTION, Lote, KIT_TEST_Lote)   \
  C(NODE, Proc, KIT_TEST_Proc)

#define KIT_TEST_LISTS(L) L(Item) L(Parcela)

#define KIT_TEST_Envelope(F, C)       \
  F(C, ATTR, Versao, versao, _)       \
  F(C, CHILD, Pedido, pedido, Pedido) \
  F(C, CHILD, Lote, lote, Lote)

#define KIT_TEST_Pedido(F, C)            \
  F(C, ATTR, Versao, versao, _)          \
  F(C, TEXT, Numero, numero, _)          \
  F(C, INT, Quantidade, quantidade, _)   \
  F(C, TEXT, Emissao, emissao, _)        \
  F(C, TEXT, Entrega, entrega, _)        \
  F(C, CHILD, Cliente, cliente, Cliente) \
  F(C, LIST, Itens, item, Item)          \
  F(C, CHILD, Obs, obs, Obs)

#define KIT_TEST_Cliente(F, C) \
  F(C, TEXT, Nome, nome, _)    \
  F(C, TEXT, CPF, CPF, _)      \
  F(C, TEXT, CNPJ, CNPJ, _)

#define KIT_TEST_Item(F, C)       \
  F(C, TEXT, Codigo, codigo, _)   \
  F(C, TEXT, Descricao, descricao, _) \
  F(C, LIST, Parcelas, parcela, Parcela)

#define KIT_TEST_Parcela(F, C) \
  F(C, TEXT, Valor, valor, _)  \
  F(C, TEXT, Vencimento, vencimento, _)

#define KIT_TEST_Obs(F, C) F(C, TEXT, Texto, texto, _)

#define KIT_TEST_Lote(F, C) F(C, ITEMS, Proc, proc, Proc)

#define KIT_TEST_Proc(F, C) F(C, ATTR, NSU, NSU, _)

namespace kit_test {

XMLFW_DECLARE_UNIT(KIT_TEST_CLASSES, KIT_TEST_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLPedido> NewPedidoDocument();
std::shared_ptr<IXMLPedido> LoadPedidoDocument(const std::u16string& fileName);
std::shared_ptr<IXMLEnvelope> NewEnvelopeDocument();
std::shared_ptr<IXMLEnvelope> LoadEnvelopeDocument(const std::u16string& fileName);

}  // namespace kit_test
