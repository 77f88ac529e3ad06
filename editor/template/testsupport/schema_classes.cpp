/*
 * Checks that each cell row of a field table states the class (Digits, Decimal or Text) that the
 * official schema gives the node its marker lands in. MarkerPaths loads the table's marked
 * document and maps each attribute value and each sole text to the element path that holds it.
 * SchemaSet loads the schema together with the files it includes and imports. Resolve follows a
 * path from a top-level element through complex types, their sequences, choices and attributes
 * down to a simple type, and ClassOf walks that type's restrictions to choose a class from its
 * type names, patterns (through PatternClass), enumerations or builtin base. SchemaClassProblems
 * returns one message per mismatch or path it cannot resolve, and returns none without loading the
 * schema when no row checks a class.
 */
#include "editor/template/testsupport/schema_classes.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "testsupport/peers.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::editor::testsupport {

namespace {

namespace fs = std::filesystem;
using sv::TSvXMLDOMElement;

constexpr std::u16string_view kXsd = u"http://www.w3.org/2001/XMLSchema";

bool IsXsd(const TSvXMLDOMElement& e, std::u16string_view local) {
  return e.NamespaceURI() == kXsd && e.LocalName() == local;
}

// "xs:string" gives "string"; a name without a colon is returned as it is.
std::u16string LocalPart(std::u16string_view qname) {
  const std::size_t colon = qname.find(u':');
  return std::u16string(colon == std::u16string_view::npos ? qname : qname.substr(colon + 1));
}

// Whether a QName written in `at` names something of the XSD namespace itself (xs:string).
bool NamesBuiltin(const TSvXMLDOMElement& at, std::u16string_view qname) {
  const std::size_t colon = qname.find(u':');
  // A name without a prefix looks up the empty prefix, so an unprefixed name counts as builtin
  // only where that resolves to the XSD namespace.
  const std::u16string prefix(colon == std::u16string_view::npos ? std::u16string_view() : qname.substr(0, colon));
  return at.LookupNamespaceURI(prefix) == kXsd;
}

// Returns only the first matching child.
const TSvXMLDOMElement* XsdChild(const TSvXMLDOMElement& parent, std::u16string_view local) {
  for (const TSvXMLDOMElement* c = parent.FirstChildElement(); c; c = c->NextSiblingElement())
    if (IsXsd(*c, local)) return c;
  return nullptr;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What the type of an element or attribute declaration is.
struct TypeRef {
  const TSvXMLDOMElement* complex = nullptr;  // xs:complexType
  const TSvXMLDOMElement* simple = nullptr;   // xs:simpleType
  std::u16string builtin;                     // "string", "unsignedInt"
};

// The published schema file and every file it includes and imports, by the
// names of their top-level declarations (one namespace each, so names do
// not clash).
class SchemaSet {
public:
  // Loads the files breadth first, resolving each schemaLocation against the folder of the file
  // that names it. `seen` keeps a file reached twice from loading again, and a location that does
  // not exist is skipped. The documents are kept in documents_ because the maps hold raw pointers
  // into them. emplace keeps the first declaration when a name repeats.
  explicit SchemaSet(const fs::path& file) {
    std::deque<fs::path> pending{file};
    std::set<fs::path> seen{file};
    while (!pending.empty()) {
      const fs::path next = pending.front();
      pending.pop_front();
      auto doc = sv::TSvXMLDOMDocument::Create();
      doc->LoadFromFile(next.string());
      const TSvXMLDOMElement* root = doc->DocumentElement();
      for (const TSvXMLDOMElement* c = root ? root->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        // Children outside the XSD namespace, such as annotations from another vocabulary, are
        // ignored.
        if (c->NamespaceURI() != kXsd) continue;
        const std::u16string name = c->GetAttribute(u"name");
        if (c->LocalName() == u"include" || c->LocalName() == u"import") {
          const fs::path other = next.parent_path() / sv::U16ToUtf8(c->GetAttribute(u"schemaLocation"));
          if (fs::exists(other) && seen.insert(other).second) pending.push_back(other);
        } else if (c->LocalName() == u"element") {
          elements_.emplace(name, c);
        } else if (c->LocalName() == u"complexType") {
          complexTypes_.emplace(name, c);
        } else if (c->LocalName() == u"simpleType") {
          simpleTypes_.emplace(name, c);
        }
      }
      documents_.push_back(std::move(doc));
    }
  }

  const TSvXMLDOMElement* TopElement(const std::u16string& name) const { return Find(elements_, name); }
  const TSvXMLDOMElement* SimpleType(const std::u16string& name) const { return Find(simpleTypes_, name); }

  // The type of a declaration (xs:element or xs:attribute), through a ref,
  // a type name or an inline type; none when it has none we know.
  std::optional<TypeRef> TypeOf(const TSvXMLDOMElement& declaration) const {
    const TSvXMLDOMElement* d = &declaration;
    // A ref is replaced by the top-level element it names, and that element's own type then
    // decides.
    if (d->HasAttribute(u"ref")) {
      d = TopElement(LocalPart(d->GetAttribute(u"ref")));
      if (!d) return std::nullopt;
    }
    TypeRef t;
    if (d->HasAttribute(u"type")) {
      const std::u16string type = d->GetAttribute(u"type");
      // A builtin type returns at once with neither complex nor simple set.
      if (NamesBuiltin(*d, type)) {
        t.builtin = LocalPart(type);
        return t;
      }
      // A named type is looked up among both complex and simple types; which map holds it decides
      // the kind.
      t.complex = Find(complexTypes_, LocalPart(type));
      t.simple = Find(simpleTypes_, LocalPart(type));
    } else {
      t.complex = XsdChild(*d, u"complexType");
      t.simple = XsdChild(*d, u"simpleType");
    }
    // A declaration with no type attribute and no inline type, or with a name in neither map, has
    // no known type.
    if (!t.complex && !t.simple) return std::nullopt;
    return t;
  }

private:
  static const TSvXMLDOMElement* Find(const std::map<std::u16string, const TSvXMLDOMElement*>& in,
                                      const std::u16string& name) {
    const auto it = in.find(name);
    return it == in.end() ? nullptr : it->second;
  }

  std::vector<std::unique_ptr<sv::TSvXMLDOMDocument>> documents_;
  std::map<std::u16string, const TSvXMLDOMElement*> elements_, complexTypes_, simpleTypes_;
};

// The declaration of the child element `name` in the content of a complex
// type, through its sequences and choices; `underAny` tells whether the
// content has an xs:any where it could stand instead.
const TSvXMLDOMElement* ChildDeclaration(const TSvXMLDOMElement& complexType, const std::u16string& name,
                                         bool& underAny) {
  // Goes depth first through nested sequence, choice and all particles, and no other kind of
  // element is entered. It returns the first element whose name, or the local part of its ref,
  // matches. When nothing matches, underAny tells whether an xs:any was passed anywhere on the
  // way.
  std::vector<const TSvXMLDOMElement*> pending{&complexType};
  while (!pending.empty()) {
    const TSvXMLDOMElement* particle = pending.back();
    pending.pop_back();
    for (const TSvXMLDOMElement* c = particle->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (c->NamespaceURI() != kXsd) continue;
      if (c->LocalName() == u"sequence" || c->LocalName() == u"choice" || c->LocalName() == u"all") {
        pending.push_back(c);
      } else if (c->LocalName() == u"element") {
        if (c->GetAttribute(u"name") == name || LocalPart(c->GetAttribute(u"ref")) == name) return c;
      } else if (c->LocalName() == u"any") {
        underAny = true;
      }
    }
  }
  return nullptr;
}

const TSvXMLDOMElement* AttributeDeclaration(const TSvXMLDOMElement& complexType, const std::u16string& name) {
  // Only xs:attribute elements directly under the complex type are searched.
  for (const TSvXMLDOMElement* c = complexType.FirstChildElement(); c; c = c->NextSiblingElement())
    if (IsXsd(*c, u"attribute") && c->GetAttribute(u"name") == name) return c;
  return nullptr;
}

bool IsIntegerBuiltin(const std::u16string& builtin) {
  // Any of these builtins counts as Digits when no pattern or enumeration decides first.
  static const std::set<std::u16string> kIntegers = {
      u"integer",       u"int",           u"long",          u"short",
      u"byte",          u"unsignedInt",   u"unsignedLong",  u"unsignedShort",
      u"unsignedByte",  u"nonNegativeInteger", u"positiveInteger"};
  return kIntegers.contains(builtin);
}

// The class of a simple type and the name it goes by ("TCnpj", or the
// element's own restriction of "xs:string").
struct TypeClass {
  SchemaClass value = SchemaClass::Text;
  std::string name;
};

TypeClass ClassOf(const SchemaSet& schemas, const TypeRef& type) {
  std::vector<std::u16string> names;
  std::vector<std::u16string> patterns, enumerations;
  std::u16string builtin = type.builtin;
  const TSvXMLDOMElement* simple = type.simple;
  // Follows the restriction bases from the most derived type, for at most 32 steps. It stops at a
  // builtin base, at a base it does not find, or at a type that is no restriction, and records the
  // name of each named step in order.
  for (int depth = 0; simple && depth < 32; ++depth) {
    if (simple->HasAttribute(u"name")) names.push_back(simple->GetAttribute(u"name"));
    const TSvXMLDOMElement* restriction = XsdChild(*simple, u"restriction");
    if (!restriction) break;
    // The most derived facets of each kind are what the value must meet.
    std::vector<std::u16string> stepPatterns, stepValues;
    for (const TSvXMLDOMElement* f = restriction->FirstChildElement(); f; f = f->NextSiblingElement()) {
      if (IsXsd(*f, u"pattern")) stepPatterns.push_back(f->GetAttribute(u"value"));
      if (IsXsd(*f, u"enumeration")) stepValues.push_back(f->GetAttribute(u"value"));
    }
    // Because the walk starts at the most derived type, the first step that has patterns supplies
    // them, and the same holds for enumerations; a base's facets are used only when no derived
    // step had any.
    if (patterns.empty()) patterns = std::move(stepPatterns);
    if (enumerations.empty()) enumerations = std::move(stepValues);
    const std::u16string base = restriction->GetAttribute(u"base");
    if (NamesBuiltin(*restriction, base)) {
      builtin = LocalPart(base);
      break;
    }
    simple = schemas.SimpleType(LocalPart(base));
  }

  TypeClass result;
  // The most derived name is kept. An unnamed inline restriction of a builtin reads "a restriction
  // of xs:string", and a plain builtin reads "xs:unsignedInt".
  if (!names.empty())
    result.name = sv::U16ToUtf8(names.front());
  else
    result.name = (type.simple ? "a restriction of xs:" : "xs:") + sv::U16ToUtf8(builtin);
  // A name beginning with TDec_ anywhere in the chain makes the type Decimal, before any pattern
  // is looked at.
  if (std::any_of(names.begin(), names.end(), [](const std::u16string& n) { return n.starts_with(u"TDec_"); })) {
    result.value = SchemaClass::Decimal;
  } else if (!patterns.empty()) {
    // The patterns of one step are alternatives: the widest decides.
    result.value = SchemaClass::Digits;
    // Text outranks Decimal, and Decimal outranks Digits. A digits-only pattern together with
    // "[0-9]{1,3}\.[0-9]{2}" gives Decimal.
    for (const std::u16string& p : patterns) {
      const SchemaClass c = PatternClass(p);
      if (c == SchemaClass::Text || (c == SchemaClass::Decimal && result.value == SchemaClass::Digits))
        result.value = c;
    }
  } else if (!enumerations.empty()) {
    // Enumerations count as Text even when every value is made of digits.
    result.value = SchemaClass::Text;  // a list of values, whatever they look like
  } else if (IsIntegerBuiltin(builtin)) {
    result.value = SchemaClass::Digits;
  } else if (builtin == u"decimal") {
    result.value = SchemaClass::Decimal;
  }
  return result;
}

// The path of the element or attribute that holds each marker in the
// marked document, by the marker: "MDFe", "infMDFe", "emit", "CNPJ"; an
// attribute's name last, with its "@".
std::map<std::u16string, std::vector<std::u16string>> MarkerPaths(const std::string& bytes) {
  // emplace keeps the first node found for a marker. Paths are built from local names only,
  // starting at the document element.
  std::map<std::u16string, std::vector<std::u16string>> paths;
  auto doc = sv::TSvXMLDOMDocument::Create();
  doc->LoadFromBytes(bytes);
  const auto pathOf = [](const sv::TSvXMLDOMNode* element) {
    std::vector<std::u16string> path;
    for (const sv::TSvXMLDOMNode* n = element; n && n->IsElement(); n = n->ParentNode())
      path.insert(path.begin(), n->LocalName());
    return path;
  };
  sv::WalkSubtree(*doc, [&](sv::TSvXMLDOMNode& node) {
    if (!node.IsElement()) return;
    const TSvXMLDOMElement& e = *node.AsElement();
    const sv::TSvXMLDOMNamedNodeMap& attributes = e.AttributeMap();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
      std::vector<std::u16string> path = pathOf(&e);
      path.push_back(u"@" + attributes.Item(i)->LocalName());
      paths.emplace(attributes.Item(i)->GetNodeValue(), std::move(path));
    }
    const sv::TSvXMLDOMNode* text = e.FirstChild();
    // Only elements whose single child is a text node are recorded; empty elements and elements
    // with mixed content are skipped.
    if (text && !text->NextSibling() && text->NodeType() == sv::XmlNodeType::Text)
      paths.emplace(text->RawValue(), pathOf(&e));
  });
  return paths;
}

std::string Joined(const std::vector<std::u16string>& path) {
  std::string text;
  // Joins the steps with "/", as in "MDFe/infMDFe/emit/CNPJ".
  for (const std::u16string& step : path) text += (text.empty() ? "" : "/") + sv::U16ToUtf8(step);
  return text;
}

// The class of the type the schema gives the element or attribute at
// `path`, or why there is none.
std::optional<TypeClass> Resolve(const SchemaSet& schemas, const std::vector<std::u16string>& path, std::string& why) {
  // The first step must name a top-level element of the schema set.
  const TSvXMLDOMElement* declaration = schemas.TopElement(path.front());
  if (!declaration) {
    why = "no element " + sv::U16ToUtf8(path.front()) + " at the top of the schema";
    return std::nullopt;
  }
  for (std::size_t i = 1; i < path.size(); ++i) {
    const std::optional<TypeRef> type = schemas.TypeOf(*declaration);
    // Every step except the last must have a complex type, because only a complex type has child
    // elements and attributes to search.
    if (!type || !type->complex) {
      why = "the schema gives " + sv::U16ToUtf8(path[i - 1]) + " no content";
      return std::nullopt;
    }
    bool underAny = false;
    // A step beginning with "@" is looked up as an attribute without its "@"; any other step is
    // looked up as a child element.
    declaration = path[i].starts_with(u"@") ? AttributeDeclaration(*type->complex, path[i].substr(1))
                                            : ChildDeclaration(*type->complex, path[i], underAny);
    if (!declaration) {
      why = sv::U16ToUtf8(path[i]) + (underAny ? " lies under an xs:any, which no type holds"
                                              : " is not in the schema's content of " + sv::U16ToUtf8(path[i - 1]));
      return std::nullopt;
    }
  }
  const std::optional<TypeRef> type = schemas.TypeOf(*declaration);
  // The last node must have a simple or builtin type. An element with complex content holds no
  // single value to classify.
  if (!type || type->complex) {
    why = "the schema gives it no simple type";
    return std::nullopt;
  }
  return ClassOf(schemas, *type);
}

}  // namespace

std::string ClassName(SchemaClass c) {
  switch (c) {
    case SchemaClass::Digits: return "Digits";
    case SchemaClass::Decimal: return "Decimal";
    case SchemaClass::Text: return "Text";
  }
  // Returns "?" for a value that matches none of the three cases.
  return "?";
}

// Reads the pattern once from left to right. Any character other than a digit, a digit set, \d, an
// escaped point or a leading sign sets `text`. A point or a sign sets `number`. Each group records
// whether it contains a point, so that a repeated group can be caught.
SchemaClass PatternClass(std::u16string_view pattern) {
  struct Group {
    bool point = false;
  };
  // The stack of open groups. It is never empty, because its bottom entry stands for the pattern
  // itself.
  std::vector<Group> groups{Group{}};  // the outermost is the pattern itself
  bool text = false, number = false;
  // Counts the escaped points in the current top-level alternative: "\d\.\d\.\d" has two and is
  // Text.
  std::size_t pointsInBranch = 0;
  bool branchStart = true;
  std::size_t i = 0;

  // A quantifier after an atom, if there is one: whether it repeats the atom
  // (more than "?" or "{0,1}"), and whether it is a fixed count "{n}".
  const auto quantifier = [&](bool& repeats, bool& fixed) {
    repeats = false;
    fixed = false;
    if (i >= pattern.size()) return;
    const char16_t q = pattern[i];
    if (q == u'?') {
      ++i;
    } else if (q == u'*' || q == u'+') {
      repeats = true;
      ++i;
    } else if (q == u'{') {
      const std::size_t end = pattern.find(u'}', i);
      // A "{" with no closing brace makes the pattern Text and ends the scan.
      if (end == std::u16string_view::npos) {
        text = true;
        i = pattern.size();
        return;
      }
      const std::u16string_view count = pattern.substr(i + 1, end - i - 1);
      fixed = count.find(u',') == std::u16string_view::npos;
      // A count without a comma is fixed. "{2}" repeats and is fixed, "{1,3}" repeats but is not
      // fixed, and "{1}" neither repeats nor varies.
      repeats = !(count == u"0,1" || count == u"1" || count == u"0");
      i = end + 1;
    }
  };

  while (i < pattern.size() && !text) {
    const char16_t c = pattern[i];
    bool repeats = false, fixed = false;
    if (c == u'[') {
      const std::size_t end = pattern.find(u']', i);
      if (end == std::u16string_view::npos) return SchemaClass::Text;
      const std::u16string_view set = pattern.substr(i + 1, end - i - 1);
      i = end + 1;
      quantifier(repeats, fixed);
      // A set counts as digits only when it is not empty and holds nothing but digits and inner
      // ranges: "0-9" does, while "-0" does not, because its dash comes first.
      bool digits = !set.empty();
      for (std::size_t k = 0; k < set.size(); ++k)
        digits = digits && (IsDigit(set[k]) || (set[k] == u'-' && k > 0 && k + 1 < set.size()));
      // "[A-Z0-9]{8}" with a fixed count stays in the Digits class; "[A-Z0-9]{1,8}" is Text.
      const bool alphanumericCode = (set == u"A-Z0-9" || set == u"0-9A-Z") && fixed;
      if (!digits && !alphanumericCode) text = true;
    } else if (c == u'\\' && i + 1 < pattern.size()) {
      const char16_t e = pattern[i + 1];
      i += 2;
      quantifier(repeats, fixed);
      if (e == u'.') {
        number = true;
        groups.back().point = true;
        // A second point in the same branch, or a repeated point as in "\.+", makes the pattern
        // Text.
        if (++pointsInBranch > 1 || repeats) text = true;
      } else if (e != u'd') {
        // Any escape other than \d and \., such as \s, makes the pattern Text.
        text = true;
      }
    } else if (c == u'(') {
      groups.push_back(Group{});
      ++i;
      continue;  // a group's start is no atom: a sign may still follow
    } else if (c == u')') {
      // A ")" with no open group makes the pattern Text.
      if (groups.size() < 2) return SchemaClass::Text;
      const Group closed = groups.back();
      groups.pop_back();
      ++i;
      quantifier(repeats, fixed);
      // A point in a repeated group is no decimal point (an IP address).
      if (closed.point) {
        if (repeats) text = true;
        // The point is passed up to the enclosing group, so a repeat further out is also caught:
        // "(\d{1,3}\.){3}\d{1,3}" is Text.
        groups.back().point = true;
      }
    } else if (c == u'|') {
      ++i;
      // The point count starts again only for alternatives at the top level; a "|" inside a group
      // keeps the count.
      if (groups.size() == 1) pointsInBranch = 0;
      branchStart = true;
      continue;
    } else if (IsDigit(c)) {
      ++i;
      quantifier(repeats, fixed);
    } else if (c == u'-' && branchStart && groups.size() == 1) {
      number = true;  // a sign
      ++i;
    } else {
      text = true;  // a letter, a blank, another sign, any character
    }
    branchStart = false;
  }
  if (text) return SchemaClass::Text;
  // With no Text character found, a point or a sign makes the pattern Decimal, and anything else
  // is Digits.
  return number ? SchemaClass::Decimal : SchemaClass::Digits;
}

std::vector<std::string> SchemaClassProblems(const FieldTableView& table, const std::string& schema) {
  std::vector<std::string> problems;
  bool checked = false;
  // A quick pass: when no cell row checks more than IsAsTyped, the function returns an empty list
  // without loading the schema.
  for (std::size_t i = 0; i < table.RowCount(); ++i)
    checked = checked || (table.Info(i).kind == RowKind::Cell && !table.Info(i).check.IsAsTyped());
  if (!checked) return problems;

  const SchemaSet schemas(mdfe::testsupport::OfficialSchema(schema));
  const auto paths = MarkerPaths(table.MarkedDocument());
  for (std::size_t i = 0; i < table.RowCount(); ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (row.kind != RowKind::Cell || row.check.IsAsTyped()) continue;
    const std::string stated = DescribeRow(i, row) + " states " + ClassName(row.check.schemaClass);
    // The row's marker comes from StructureMarker(i). A marker that never reached the document is
    // reported instead of being resolved.
    const auto at = paths.find(StructureMarker(i));
    if (at == paths.end()) {
      problems.push_back(stated + ": its marker is in no element or attribute of the document");
      continue;
    }
    std::string why;
    const std::optional<TypeClass> found = Resolve(schemas, at->second, why);
    if (!found) {
      problems.push_back(stated + ": " + Joined(at->second) + ": " + why);
    } else if (found->value != row.check.schemaClass) {
      // Reports a mismatch as "<row> states Digits: <path> is <type name>, <class>", giving both
      // the stated class and the class the schema gives.
      problems.push_back(stated + ": " + Joined(at->second) + " is " + found->name + ", " + ClassName(found->value));
    }
  }
  return problems;
}

}  // namespace mdfe::editor::testsupport
