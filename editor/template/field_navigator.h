// Navigators: how a field-table row reaches its element from the root of a
// document, written once and used both ways.
//
//   constexpr auto Doc = Start<mdfe_v300::IXMLTMDFe>;
//   constexpr auto Ide = Doc / CHILD(InfMDFe) / CHILD(Ide);
//   constexpr auto MunCarrega = Ide / FIRST_ITEM(InfMunCarrega);
//   constexpr auto MunDescarga = InfDoc / REQUIRED_FIRST_ITEM(InfMunDescarga);
//   constexpr auto Proc = Ret / CHILD(LoteDistMDFe) / REQUIRED_FIRST_OWN_ITEM(Proc);
//
// A step names an accessor of the element it starts from, so one navigator
// serves every binding unit whose accessors carry those names (the MDF-e tree
// inside mdfeProc, the older units of the printer): a chain written from
// `Here` is a template over the types it meets, and joins a rooted one
// with `/`.
//
// CHILD(X) steps to the element Get_X() returns; FIRST_ITEM(X) to the first
// item of the list Get_X() returns; FIRST_OWN_ITEM(X) to the first item
// Get_X(index) of an element collection (the element is the list).
//
// Building, a list step addresses the list's first item, which the table's
// NewItem row appended before it; an item that is not there raises the
// binding's "List index out of bounds (0)". Reading, FIRST_ITEM is the list
// rule: a list without items gives no element, and every row below it reads
// as empty text; REQUIRED_FIRST_ITEM raises instead. Reading never creates an
// element: the bindings create children only when something is written.
//
// Each step written with a macro is a type of its own, and a navigator
// written on top of another carries its steps: a navigator's Path() tells
// which rows reach into the element of an optional row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "model/xmlfw/xml_errors.h"

namespace mdfe::editor {

// Which way a table runs.
enum class Reach { Building, Reading };

// The steps of a navigator, by type: each CHILD or list step is a type of its
// own, so two navigators share a prefix exactly when one was written on top
// of the other (MunDescarga / FIRST_ITEM(InfCTe) on MunDescarga).
using NavigatorPath = std::vector<std::type_index>;

// Whether a row whose navigator has the steps `inner` reaches into the
// element `outer` reaches (or that element itself).
inline bool Within(const NavigatorPath& inner, const NavigatorPath& outer) {
  return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// A child element: the element the getter returns.
template <class Get>
struct ChildStep {
  Get get;
  template <class E>
  auto operator()(const E& element, Reach) const {
    return get(element);
  }
};

// The first item of a list. `kRequired`: reading raises when there is none.
template <class GetList, bool kRequired>
struct FirstItemStep {
  GetList list;
  template <class E>
  auto operator()(const E& element, Reach reach) const {
    const auto items = list(element);
    using Item = decltype(items->Get_Item(0));
    if (reach == Reach::Reading && !kRequired && items->Count() == 0) return Item();
    return items->Get_Item(0);
  }
  // Appends one item to the list.
  template <class E>
  void AddItem(const E& element) const {
    list(element)->Add();
  }
};

// The first of an element collection's own items (an element whose children
// are the repeats of one element, such as loteDistMDFe's proc): `item(element,
// index)` is the item accessor. Building, NewItem appends with the
// collection's Add.
template <class GetItem, bool kRequired>
struct FirstOwnItemStep {
  GetItem item;
  template <class E>
  auto operator()(const E& element, Reach reach) const {
    using Item = decltype(item(element, 0));
    if (reach == Reach::Reading && !kRequired && element->Count() == 0) return Item();
    return item(element, 0);
  }
  template <class E>
  void AddItem(const E& element) const {
    element->Add();
  }
};

template <class Get>
constexpr ChildStep<Get> Child(Get get) {
  return {get};
}
template <class GetList>
constexpr FirstItemStep<GetList, false> FirstItem(GetList list) {
  return {list};
}
template <class GetList>
constexpr FirstItemStep<GetList, true> RequiredFirstItem(GetList list) {
  return {list};
}

template <class GetItem>
constexpr FirstOwnItemStep<GetItem, false> FirstOwnItem(GetItem item) {
  return {item};
}
template <class GetItem>
constexpr FirstOwnItemStep<GetItem, true> RequiredFirstOwnItem(GetItem item) {
  return {item};
}

// Reading, a required item whose list's owner is missing is missing too.
template <class Step>
inline constexpr bool kRaisesOnMissingOwner = false;
template <class GetList, bool kRequired>
inline constexpr bool kRaisesOnMissingOwner<FirstItemStep<GetList, kRequired>> = kRequired;
template <class GetItem, bool kRequired>
inline constexpr bool kRaisesOnMissingOwner<FirstOwnItemStep<GetItem, kRequired>> = kRequired;

template <class Step>
inline constexpr bool kIsChildStep = false;
template <class Get>
inline constexpr bool kIsChildStep<ChildStep<Get>> = true;

template <class Step>
inline constexpr bool kIsListStep = false;
template <class GetList, bool kRequired>
inline constexpr bool kIsListStep<FirstItemStep<GetList, kRequired>> = true;
template <class GetItem, bool kRequired>
inline constexpr bool kIsListStep<FirstOwnItemStep<GetItem, kRequired>> = true;

// The root type of a navigator written from no particular root.
struct Anywhere {};

template <class Root, class... Steps>
struct Navigator {
  std::tuple<Steps...> steps;

  // The element reached from `start` (the document's root for a rooted
  // navigator); an empty pointer when, reading, a list on the way has no item.
  template <class E>
  auto operator()(const E& start, Reach reach) const {
    return Walk<0>(start, reach);
  }

  // The steps, for what a row reaches into (NavigatorPath).
  static NavigatorPath Path() { return {std::type_index(typeid(Steps))...}; }

  // Whether the last step is a list step (FIRST_ITEM and its kin), or a CHILD step.
  static constexpr bool kEndsInList = [] {
    if constexpr (sizeof...(Steps) == 0) return false;
    else return kIsListStep<std::tuple_element_t<sizeof...(Steps) - 1, std::tuple<Steps...>>>;
  }();
  static constexpr bool kEndsInChild = [] {
    if constexpr (sizeof...(Steps) == 0) return false;
    else return kIsChildStep<std::tuple_element_t<sizeof...(Steps) - 1, std::tuple<Steps...>>>;
  }();

  // Appends one item to the list of the last step (a FIRST_ITEM step).
  template <class E>
  void AddItem(const E& start) const {
    static_assert(kEndsInList, "NewItem needs a navigator that ends in FIRST_ITEM or REQUIRED_FIRST_ITEM");
    std::get<sizeof...(Steps) - 1>(steps).AddItem(Walk<0, sizeof...(Steps) - 1>(start, Reach::Building));
  }

private:
  template <std::size_t N, std::size_t End = sizeof...(Steps), class E>
  auto Walk(const E& element, Reach reach) const {
    if constexpr (N == End) {
      return element;
    } else {
      using Step = std::tuple_element_t<N, std::tuple<Steps...>>;
      using Next = decltype(std::declval<const Step&>()(element, reach));
      using Result = decltype(Walk<N + 1, End>(std::declval<const Next&>(), reach));
      if (!element) {
        if constexpr (kRaisesOnMissingOwner<Step>) throw xmlfw::EListError::OutOfBounds(0);
        return Result();
      }
      return Walk<N + 1, End>(std::get<N>(steps)(element, reach), reach);
    }
  }
};

// The root of a document of the binding interface I.
template <class I>
inline constexpr Navigator<I> Start{};

// The start of a chain that joins a rooted navigator later.
inline constexpr Navigator<Anywhere> Here{};

template <class Root, class... Steps, class Get>
constexpr auto operator/(const Navigator<Root, Steps...>& n, const ChildStep<Get>& step) {
  return Navigator<Root, Steps..., ChildStep<Get>>{std::tuple_cat(n.steps, std::make_tuple(step))};
}

template <class Root, class... Steps, class GetList, bool kRequired>
constexpr auto operator/(const Navigator<Root, Steps...>& n, const FirstItemStep<GetList, kRequired>& step) {
  return Navigator<Root, Steps..., FirstItemStep<GetList, kRequired>>{std::tuple_cat(n.steps, std::make_tuple(step))};
}

template <class Root, class... Steps, class GetItem, bool kRequired>
constexpr auto operator/(const Navigator<Root, Steps...>& n, const FirstOwnItemStep<GetItem, kRequired>& step) {
  return Navigator<Root, Steps..., FirstOwnItemStep<GetItem, kRequired>>{std::tuple_cat(n.steps, std::make_tuple(step))};
}

template <class Root, class... Steps, class... More>
constexpr auto operator/(const Navigator<Root, Steps...>& n, const Navigator<Anywhere, More...>& chain) {
  return Navigator<Root, Steps..., More...>{std::tuple_cat(n.steps, chain.steps)};
}

template <class N>
inline constexpr bool kIsRooted = false;
template <class Root, class... Steps>
inline constexpr bool kIsRooted<Navigator<Root, Steps...>> = !std::is_same_v<Root, Anywhere>;

template <class N>
struct NavigatorRoot;
template <class Root, class... Steps>
struct NavigatorRoot<Navigator<Root, Steps...>> {
  using type = Root;
};

}  // namespace mdfe::editor

// The steps, by accessor name (Get_<Name>).
#define CHILD(Name) ::mdfe::editor::Child([](const auto& e) { return e->Get_##Name(); })
#define FIRST_ITEM(Name) ::mdfe::editor::FirstItem([](const auto& e) { return e->Get_##Name(); })
#define REQUIRED_FIRST_ITEM(Name) ::mdfe::editor::RequiredFirstItem([](const auto& e) { return e->Get_##Name(); })
// The same for a collection element's own items, by their accessor (Get_<Name>(index)).
#define FIRST_OWN_ITEM(Name) ::mdfe::editor::FirstOwnItem([](const auto& e, int i) { return e->Get_##Name(i); })
#define REQUIRED_FIRST_OWN_ITEM(Name) \
  ::mdfe::editor::RequiredFirstOwnItem([](const auto& e, int i) { return e->Get_##Name(i); })
