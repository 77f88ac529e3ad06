// Binding units generated from compact declarations.
//
// A unit declares, in schema order:
//
//   #define UNIT_CLASSES(C)   C(NODE, Ide, UNIT_Ide) C(COLLECTION, ValePed, UNIT_ValePed) ...
//   #define UNIT_LISTS(L)     L(InfMunCarrega) ...   // TXMLInfMunCarregaList of TXMLInfMunCarrega
//   #define UNIT_STRING_LISTS(S) S(NAver)           // TXMLNAverList of text items
//   #define UNIT_Ide(F, C)    F(C, TEXT, CUF, cUF, _) F(C, LIST, InfMunCarrega, infMunCarrega, InfMunCarrega) ...
//
// A class entry gives its kind (NODE: derived from TXMLNode; COLLECTION: an
// element collection, derived from TXMLNodeCollection), its type name (class
// TXML<Type>, interface IXML<Type>) and its member list. A member entry gives
// its kind, the accessor name, the element or attribute name as the schema
// writes it, and the binding type it refers to (_ for text):
//
//   ATTR       attribute text          Get_<Name>, Set_<Name>
//   TEXT       text element            Get_<Name>, Set_<Name>
//   INT        integer element         Get_<Name>, Set_<Name> (strict conversion)
//   CHILD      one child element       Get_<Name> returns IXML<Type>
//   LIST       repeated child          Get_<Name> returns IXML<Type>List
//   STRLIST    repeated text child     Get_<Name> returns IXML<Type>List (a string list)
//   ITEMS      collection items        Get_<Name>(index) returns IXML<Type>; Add, Insert
//   TEXTITEMS  collection text items   Get_<Name>(index) returns the text; Add, Insert (value)
//
// Interfaces list all getters in member order, then the setters in the same
// order, then a collection's Add and Insert: that is their slot order. Every
// class registers its complex children and item elements, and its lists, in
// member order. In the unit's namespace:
//
//   XMLFW_DECLARE_UNIT(UNIT_CLASSES, UNIT_LISTS, UNIT_STRING_LISTS)   // header
//   XMLFW_DEFINE_UNIT(UNIT_CLASSES, UNIT_LISTS, UNIT_STRING_LISTS)    // source
//
// (XMLFW_NONE stands for an empty table.) The document routines are one line
// each over NewBoundDocument and LoadBoundDocument.
//
// Variants. A unit that carries another unit's tree with a few classes
// changed (the processed document's MDF-e, an older generation of a unit)
// reuses that unit's tables and names only what differs. A table meant for
// reuse is written with a second parameter, the prefix P of a variant's
// changes, and passes each entry through XMLFW_ENTRY or XMLFW_LIST_ENTRY:
//
//   #define UNIT_CLASSES_WITH(C, P) XMLFW_ENTRY(C, P, NODE, Ide, UNIT_Ide) ...
//   #define UNIT_CLASSES(C)         UNIT_CLASSES_WITH(C, XMLFW_UNCHANGED_)
//   #define UNIT_LISTS_WITH(L, P)   XMLFW_LIST_ENTRY(L, P, InfMunCarrega) ...
//   #define UNIT_LISTS(L)           UNIT_LISTS_WITH(L, XMLFW_UNCHANGED_)
//
// The variant defines, under a prefix of its own, a change for each class
// <P><Type> and each list <P><Type>List that differs, and expands the base
// tables with that prefix; every entry without a change stays as it is:
//
//   #define VARIANT_CHANGED_Ide XMLFW_REPLACE(VARIANT_Ide)   // other members
//   #define VARIANT_CHANGED_ProdPred XMLFW_DROP              // no such class
//   #define VARIANT_CHANGED_AutXMLList XMLFW_DROP            // no such list
//   #define VARIANT_CLASSES(C) UNIT_CLASSES_WITH(C, VARIANT_CHANGED_) C(NODE, Extra, VARIANT_Extra)
//
// (A change is found by the comma it expands to: an entry whose <P><Type> is
// no macro, or one without a comma, takes the base members.)
//
// So that a change cannot miss its class unnoticed, the variant also lists
// the names it changes, a list by its <Type>List name, and checks the list
// against the base tables after XMLFW_DECLARE_UNIT:
//
//   #define VARIANT_CHANGES(X, P) X(P, Ide) X(P, ProdPred) X(P, AutXMLList)
//   XMLFW_CHECK_VARIANT(UNIT_CLASSES, UNIT_LISTS, VARIANT_CHANGES, VARIANT_CHANGED_)
//
// A listed name that is no class or list of the base tables, or one without
// its <P><Type> change, fails to compile.
//
// A unit whose tree holds a subtree of another unit unchanged (the road-modal
// infPag under a payment event, the signature classes under an event) uses
// that unit's classes themselves, not copies. Before XMLFW_DECLARE_UNIT,
// XMLFW_REUSE_CLASS and XMLFW_REUSE_LIST make their names names of this unit
// too, so its members name them as they name their own; over the other unit's
// table, through a callback of the unit's own:
//
//   #define UNIT_FROM_RODO(KIND, Type, MEMBERS) XMLFW_REUSE_CLASS(mdfeModalRodoviario_v300, Type)
//   RODO_V300_PAYMENT_CLASSES(UNIT_FROM_RODO)
//
// (The unit then links the other one: USES in its mdfe_add_binding_unit.)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/xmlfw/class_info.h"
#include "model/xmlfw/mdfe_namespace.h"
#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_node.h"
#include "model/xmlfw/xml_node_collection.h"

namespace mdfe::xmlfw {

// A new document (declaration version "1.0", no encoding) whose root element
// is created and bound to the class, returned as the root interface.
template <class I>
std::shared_ptr<I> NewBoundDocument(const std::u16string& tagName, TXMLNodeFactory factory,
                                    const std::u16string& namespaceURI = std::u16string(kMDFeNamespace)) {
  return As<I>(NewXMLDocument()->GetDocBinding(tagName, factory, namespaceURI));
}

// A loaded file's root bound to the class; "Interface not supported" when the
// root is not that element in that namespace.
template <class I>
std::shared_ptr<I> LoadBoundDocument(const std::u16string& fileName, const std::u16string& tagName,
                                     TXMLNodeFactory factory,
                                     const std::u16string& namespaceURI = std::u16string(kMDFeNamespace)) {
  return As<I>(LoadXMLDocument(fileName)->GetDocBinding(tagName, factory, namespaceURI));
}

// The same for a document already in memory.
template <class I>
std::shared_ptr<I> LoadBoundDocumentFromBytes(std::string_view bytes, const std::u16string& tagName,
                                              TXMLNodeFactory factory,
                                              const std::u16string& namespaceURI = std::u16string(kMDFeNamespace)) {
  return As<I>(LoadXMLDocumentFromBytes(bytes)->GetDocBinding(tagName, factory, namespaceURI));
}

}  // namespace mdfe::xmlfw

#define XMLFW_NONE(X)

// ---------------------------------------------------------------------------
// Entries of reusable tables and a variant's changes.

#define XMLFW_REPLACE(MEMBERS) ~, MEMBERS
#define XMLFW_DROP ~, XMLFW_DROPPED

#define XMLFW_ENTRY(C, P, KIND, Type, MEMBERS) XMLFW_ENTRY_(C, KIND, Type, XMLFW_CHANGE_OR(P##Type, MEMBERS))
#define XMLFW_ENTRY_(C, KIND, Type, MEMBERS) XMLFW_UNLESS_DROPPED(MEMBERS, C)(KIND, Type, MEMBERS)
#define XMLFW_LIST_ENTRY(L, P, Type) XMLFW_LIST_ENTRY_(L, XMLFW_CHANGE_OR(P##Type##List, Type))
#define XMLFW_LIST_ENTRY_(L, Type) XMLFW_UNLESS_DROPPED(Type, L)(Type)

// The replacement a change names, else the base entry's own.
#define XMLFW_CHANGE_OR(CHANGE, BASE) XMLFW_SECOND(CHANGE, BASE, ~)
// F, or a macro that swallows the entry when it was dropped.
#define XMLFW_UNLESS_DROPPED(WHAT, F) XMLFW_SECOND(XMLFW_DROPPED_PROBE_##WHAT, F, ~)
#define XMLFW_DROPPED_PROBE_XMLFW_DROPPED ~, XMLFW_SWALLOW
#define XMLFW_SWALLOW(...)
#define XMLFW_SECOND(...) XMLFW_SECOND_(__VA_ARGS__)
#define XMLFW_SECOND_(first, second, ...) second
#define XMLFW_THIRD(...) XMLFW_THIRD_(__VA_ARGS__)
#define XMLFW_THIRD_(first, second, third, ...) third

// A variant's list of changes against its base tables.
#define XMLFW_CHECK_VARIANT(BASE_CLASSES, BASE_LISTS, CHANGES, P)                          \
  enum class XmlfwBaseTableNames { BASE_CLASSES(XMLFW_BASE_CLASS_NAME) BASE_LISTS(XMLFW_BASE_LIST_NAME) }; \
  CHANGES(XMLFW_CHECK_CHANGE, P)
#define XMLFW_BASE_CLASS_NAME(KIND, Type, MEMBERS) Type,
#define XMLFW_BASE_LIST_NAME(Type) Type##List,
#define XMLFW_CHECK_CHANGE(P, Name)                                                        \
  static_assert(static_cast<int>(XmlfwBaseTableNames::Name) >= 0, "a change of the base's " #Name); \
  static_assert(XMLFW_THIRD(P##Name, true, false, ~), "the variant lists " #Name " but has no change " #P #Name);

// ---------------------------------------------------------------------------
// Accessor declarations: P before, S after each (virtual ... = 0; or ... override;).

#define XMLFW_GET_ATTR(P, S, Name, Type) P std::u16string Get_##Name() S
#define XMLFW_GET_TEXT(P, S, Name, Type) P std::u16string Get_##Name() S
#define XMLFW_GET_INT(P, S, Name, Type) P int Get_##Name() S
#define XMLFW_GET_CHILD(P, S, Name, Type) P std::shared_ptr<IXML##Type> Get_##Name() S
#define XMLFW_GET_LIST(P, S, Name, Type) P std::shared_ptr<IXML##Type##List> Get_##Name() S
#define XMLFW_GET_STRLIST(P, S, Name, Type) P std::shared_ptr<IXML##Type##List> Get_##Name() S
#define XMLFW_GET_ITEMS(P, S, Name, Type) P std::shared_ptr<IXML##Type> Get_##Name(int index) S
#define XMLFW_GET_TEXTITEMS(P, S, Name, Type) P std::u16string Get_##Name(int index) S

#define XMLFW_SET_ATTR(P, S, Name, Type) P void Set_##Name(const std::u16string& value) S
#define XMLFW_SET_TEXT(P, S, Name, Type) P void Set_##Name(const std::u16string& value) S
#define XMLFW_SET_INT(P, S, Name, Type) P void Set_##Name(int value) S
#define XMLFW_SET_CHILD(P, S, Name, Type)
#define XMLFW_SET_LIST(P, S, Name, Type)
#define XMLFW_SET_STRLIST(P, S, Name, Type)
#define XMLFW_SET_ITEMS(P, S, Name, Type)
#define XMLFW_SET_TEXTITEMS(P, S, Name, Type)

#define XMLFW_ADD_ATTR(P, S, Name, Type)
#define XMLFW_ADD_TEXT(P, S, Name, Type)
#define XMLFW_ADD_INT(P, S, Name, Type)
#define XMLFW_ADD_CHILD(P, S, Name, Type)
#define XMLFW_ADD_LIST(P, S, Name, Type)
#define XMLFW_ADD_STRLIST(P, S, Name, Type)
#define XMLFW_ADD_ITEMS(P, S, Name, Type) \
  P std::shared_ptr<IXML##Type> Add() S P std::shared_ptr<IXML##Type> Insert(int index) S
#define XMLFW_ADD_TEXTITEMS(P, S, Name, Type)                                    \
  P std::shared_ptr<::mdfe::xmlfw::IXMLNode> Add(const std::u16string& value) S \
  P std::shared_ptr<::mdfe::xmlfw::IXMLNode> Insert(int index, const std::u16string& value) S

#define XMLFW_IGET(C, KIND, Name, xml, Type) XMLFW_GET_##KIND(virtual, = 0;, Name, Type)
#define XMLFW_ISET(C, KIND, Name, xml, Type) XMLFW_SET_##KIND(virtual, = 0;, Name, Type)
#define XMLFW_IADD(C, KIND, Name, xml, Type) XMLFW_ADD_##KIND(virtual, = 0;, Name, Type)
#define XMLFW_CGET(C, KIND, Name, xml, Type) XMLFW_GET_##KIND(, override;, Name, Type)
#define XMLFW_CSET(C, KIND, Name, xml, Type) XMLFW_SET_##KIND(, override;, Name, Type)
#define XMLFW_CADD(C, KIND, Name, xml, Type) XMLFW_ADD_##KIND(, override;, Name, Type)

// ---------------------------------------------------------------------------
// Accessor definitions in class TXML<C>.

#define XMLFW_DEF(C, KIND, Name, xml, Type) XMLFW_DEF_##KIND(C, Name, u"" #xml, Type)

#define XMLFW_DEF_ATTR(C, Name, xml, Type)                                       \
  std::u16string TXML##C::Get_##Name() { return AttributeText(xml); }           \
  void TXML##C::Set_##Name(const std::u16string& value) { SetAttributeText(xml, value); }
#define XMLFW_DEF_TEXT(C, Name, xml, Type)                                       \
  std::u16string TXML##C::Get_##Name() { return ChildText(xml); }               \
  void TXML##C::Set_##Name(const std::u16string& value) { SetChildText(xml, value); }
#define XMLFW_DEF_INT(C, Name, xml, Type)                      \
  int TXML##C::Get_##Name() { return ChildInteger(xml); }     \
  void TXML##C::Set_##Name(int value) { SetChildInteger(xml, value); }
#define XMLFW_DEF_CHILD(C, Name, xml, Type) \
  std::shared_ptr<IXML##Type> TXML##C::Get_##Name() { return ::mdfe::xmlfw::As<IXML##Type>(ChildNode(xml)); }
#define XMLFW_DEF_LIST(C, Name, xml, Type)                         \
  std::shared_ptr<IXML##Type##List> TXML##C::Get_##Name() {        \
    return ::mdfe::xmlfw::As<IXML##Type##List>(Collection(xml));   \
  }
#define XMLFW_DEF_STRLIST(C, Name, xml, Type) XMLFW_DEF_LIST(C, Name, xml, Type)
#define XMLFW_DEF_ITEMS(C, Name, xml, Type)                                                                   \
  std::shared_ptr<IXML##Type> TXML##C::Get_##Name(int index) { return ::mdfe::xmlfw::As<IXML##Type>(List(index)); } \
  std::shared_ptr<IXML##Type> TXML##C::Add() { return ::mdfe::xmlfw::As<IXML##Type>(AddItem(-1)); }           \
  std::shared_ptr<IXML##Type> TXML##C::Insert(int index) { return ::mdfe::xmlfw::As<IXML##Type>(AddItem(index)); }
#define XMLFW_DEF_TEXTITEMS(C, Name, xml, Type)                                                          \
  std::u16string TXML##C::Get_##Name(int index) { return List(index)->Text(); }                         \
  std::shared_ptr<::mdfe::xmlfw::IXMLNode> TXML##C::Add(const std::u16string& value) {                  \
    return Insert(-1, value);                                                                            \
  }                                                                                                      \
  std::shared_ptr<::mdfe::xmlfw::IXMLNode> TXML##C::Insert(int index, const std::u16string& value) {    \
    std::shared_ptr<::mdfe::xmlfw::IXMLNode> item = AddItem(index);                                     \
    item->SetNodeValue(value);                                                                           \
    return item;                                                                                         \
  }

// ---------------------------------------------------------------------------
// Registrations of a class table, in member order.

#define XMLFW_REG(C, KIND, Name, xml, Type) XMLFW_REG_##KIND(u"" #xml, Type)

#define XMLFW_REG_ATTR(xml, Type)
#define XMLFW_REG_TEXT(xml, Type)
#define XMLFW_REG_INT(xml, Type)
#define XMLFW_REG_CHILD(xml, Type) info.RegisterChild(xml, &::mdfe::xmlfw::Create<TXML##Type>);
#define XMLFW_REG_LIST(xml, Type)                                  \
  info.RegisterChild(xml, &::mdfe::xmlfw::Create<TXML##Type>);     \
  info.RegisterList(xml, &::mdfe::xmlfw::CreateList<TXML##Type##List>, &::mdfe::xmlfw::Create<TXML##Type>);
#define XMLFW_REG_STRLIST(xml, Type) \
  info.RegisterList(xml, &::mdfe::xmlfw::CreateList<TXML##Type##List>, nullptr);
#define XMLFW_REG_ITEMS(xml, Type)                              \
  info.RegisterChild(xml, &::mdfe::xmlfw::Create<TXML##Type>);  \
  info.SetItems(xml, &::mdfe::xmlfw::Create<TXML##Type>);
#define XMLFW_REG_TEXTITEMS(xml, Type) info.SetItems(xml, nullptr);

// ---------------------------------------------------------------------------
// Classes.

#define XMLFW_BASE_I_NODE ::mdfe::xmlfw::IXMLNode
#define XMLFW_BASE_I_COLLECTION ::mdfe::xmlfw::IXMLNodeCollection
#define XMLFW_BASE_C_NODE ::mdfe::xmlfw::TXMLNode
#define XMLFW_BASE_C_COLLECTION ::mdfe::xmlfw::TXMLNodeCollection

#define XMLFW_FORWARD(KIND, Type, MEMBERS) \
  class IXML##Type;                        \
  class TXML##Type;

#define XMLFW_INTERFACE(KIND, Type, MEMBERS)                                                \
  class IXML##Type : public virtual XMLFW_BASE_I_##KIND {                                  \
  public:                                                                                   \
    MEMBERS(XMLFW_IGET, Type) MEMBERS(XMLFW_ISET, Type) MEMBERS(XMLFW_IADD, Type)           \
  };

#define XMLFW_CLASS(KIND, Type, MEMBERS)                                                    \
  class TXML##Type : public XMLFW_BASE_C_##KIND, public IXML##Type {                       \
  public:                                                                                   \
    explicit TXML##Type(::mdfe::xmlfw::NodeRefPtr ref);                                \
    static const ::mdfe::xmlfw::BindingClassInfo& ClassInfo();                                \
    MEMBERS(XMLFW_CGET, Type) MEMBERS(XMLFW_CSET, Type) MEMBERS(XMLFW_CADD, Type)           \
  };

#define XMLFW_DEFINE_CLASS(KIND, Type, MEMBERS)                                            \
  TXML##Type::TXML##Type(::mdfe::xmlfw::NodeRefPtr ref)                                \
      : XMLFW_BASE_C_##KIND(std::move(ref), &ClassInfo()) {}                               \
  const ::mdfe::xmlfw::BindingClassInfo& TXML##Type::ClassInfo() {                            \
    static const ::mdfe::xmlfw::BindingClassInfo table = [] {                                 \
      ::mdfe::xmlfw::BindingClassInfo info;                                                   \
      MEMBERS(XMLFW_REG, Type)                                                              \
      return info;                                                                          \
    }();                                                                                    \
    return table;                                                                           \
  }                                                                                         \
  MEMBERS(XMLFW_DEF, Type)

// ---------------------------------------------------------------------------
// List classes: a collection whose item accessors are those of an ITEMS or a
// TEXTITEMS member named Item, with Add and Insert in the first slots.
//   LISTS         Add, Insert, Get_Item of the item interface
//   STRING_LISTS  Add (value), Insert (index, value), Get_Item (index) as text

#define XMLFW_LIST_FORWARD(Type) \
  class IXML##Type##List;        \
  class TXML##Type##List;

#define XMLFW_LIST_INTERFACE_OF(KIND, Type)                                                   \
  class IXML##Type##List : public virtual ::mdfe::xmlfw::IXMLNodeCollection {                \
  public:                                                                                     \
    XMLFW_ADD_##KIND(virtual, = 0;, Item, Type) XMLFW_GET_##KIND(virtual, = 0;, Item, Type)  \
  };

#define XMLFW_LIST_CLASS_OF(KIND, Type)                                                         \
  class TXML##Type##List : public ::mdfe::xmlfw::TXMLNodeCollection, public IXML##Type##List {  \
  public:                                                                                       \
    explicit TXML##Type##List(::mdfe::xmlfw::NodeRefPtr ref)                               \
        : ::mdfe::xmlfw::TXMLNodeCollection(std::move(ref)) {}                                 \
    XMLFW_ADD_##KIND(, override;, Item, Type) XMLFW_GET_##KIND(, override;, Item, Type)        \
  };

#define XMLFW_DEFINE_LIST_OF(KIND, Type) XMLFW_DEF_##KIND(Type##List, Item, , Type)

#define XMLFW_LIST_INTERFACE(Type) XMLFW_LIST_INTERFACE_OF(ITEMS, Type)
#define XMLFW_LIST_CLASS(Type) XMLFW_LIST_CLASS_OF(ITEMS, Type)
#define XMLFW_DEFINE_LIST(Type) XMLFW_DEFINE_LIST_OF(ITEMS, Type)
#define XMLFW_STRING_LIST_INTERFACE(Type) XMLFW_LIST_INTERFACE_OF(TEXTITEMS, Type)
#define XMLFW_STRING_LIST_CLASS(Type) XMLFW_LIST_CLASS_OF(TEXTITEMS, Type)
#define XMLFW_DEFINE_STRING_LIST(Type) XMLFW_DEFINE_LIST_OF(TEXTITEMS, Type)

// ---------------------------------------------------------------------------
// Classes of another unit, used as they are (see the top of this file).

#define XMLFW_REUSE_CLASS(Unit, Type) \
  using Unit::IXML##Type;             \
  using Unit::TXML##Type;
#define XMLFW_REUSE_LIST(Unit, Type) \
  using Unit::IXML##Type##List;      \
  using Unit::TXML##Type##List;

// ---------------------------------------------------------------------------
// Whole units.

#define XMLFW_DECLARE_UNIT(CLASSES, LISTS, STRING_LISTS)                                   \
  CLASSES(XMLFW_FORWARD) LISTS(XMLFW_LIST_FORWARD) STRING_LISTS(XMLFW_LIST_FORWARD)        \
  CLASSES(XMLFW_INTERFACE) LISTS(XMLFW_LIST_INTERFACE) STRING_LISTS(XMLFW_STRING_LIST_INTERFACE) \
  CLASSES(XMLFW_CLASS) LISTS(XMLFW_LIST_CLASS) STRING_LISTS(XMLFW_STRING_LIST_CLASS)

#define XMLFW_DEFINE_UNIT(CLASSES, LISTS, STRING_LISTS) \
  CLASSES(XMLFW_DEFINE_CLASS) LISTS(XMLFW_DEFINE_LIST) STRING_LISTS(XMLFW_DEFINE_STRING_LIST)
