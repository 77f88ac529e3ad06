// The schema class of each checked cell: what the published schema lets the
// element hold, found in its XSD files, against the class the row states.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/template/field_table.h"

namespace mdfe::editor::testsupport {

// A line for each checked cell row of `table` whose element or attribute the
// published schema `schema` ("mdfe_v3.00.xsd", with what it includes and
// imports) gives a simple type of another class than the row states, or no
// simple type it can find; none for a sound table. A type named TDec_...
// (or restricting one) is Decimal; else its most derived patterns decide
// (PatternClass, the widest of them); else a list of values is Text, an
// integer built-in type Digits, xs:decimal Decimal, anything else Text.
// Each row's element is the one that holds its marker in the table's
// MarkedDocument:
//   "row 27 (ValueListEditor4 CNPJ) states Text: MDFe/infMDFe/emit/CNPJ is TCnpj, Digits"
std::vector<std::string> SchemaClassProblems(const FieldTableView& table, const std::string& schema);

// The class of a simple type whose pattern facet is `pattern`: Digits for
// digits only (digit classes and literals, groups, alternatives and
// quantifiers, and the [A-Z0-9] of a fixed count that the alphanumeric
// CNPJ brings into CNPJ and key patterns); Decimal when a number also has a
// leading minus sign or one decimal point per alternative; Text for
// anything else.
SchemaClass PatternClass(std::u16string_view pattern);

// "Digits", "Decimal", "Text".
std::string ClassName(SchemaClass c);

}  // namespace mdfe::editor::testsupport
