// Tables of cases a program's tests give the kit's harness, which runs each
// case on the program's form: `CaseTest<C>` is instantiated with the
// program's description combined with its table.
//
//   INSTANTIATE_TEST_SUITE_P(Nelquorn, NewOfTypedCellsTest,
//                            ::testing::Combine(::testing::Values(NelquornProgram()), ::testing::Values(
//                                TypedCellsCase{"DhTremGetsBrasilia", {{V3, u"DhTrem", u"2013-02-26T18:00:00"}},
//                                               "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"})),
//                            TypedCellsCaseName);
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/template/testsupport/program_suites.h"

namespace mdfe::editor::testsupport {

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: a part of the saved document, a part it must
// not hold (nullptr for none), cells and the text they show afterwards (an
// alternative of a choice that is not written keeps what was typed), and,
// when given, every line logged after the success line, after the date and
// time (" - O valor digitado em ...").
struct TypedCellsCase {
  const char* name;
  std::vector<TypedCell> typed;
  const char* written;
  const char* absent = nullptr;
  std::vector<TypedCell> shown = {};
  std::optional<std::vector<std::string>> notes = std::nullopt;
};

// "Abrir" into cleared grids ("0" in every cell: what it does not fill shows
// it) of a document of tests/data (`file`) or given here (`document`), and
// the cells it then shows; no grid gains a row, and with
// `othersKeepTheirValues` every cell not listed keeps its "0". Reading never
// changes the document: saved again, it keeps the canonical form
// (xmllint --c14n) of the file it opened. When `newNotes` is given, a
// "1. Novo" after that logs exactly those lines after its success line,
// after the date and time (what of the document the grids did not hold).
struct OpenCase {
  const char* name;
  const char* file;
  const char* document;
  std::vector<TypedCell> cells;
  bool othersKeepTheirValues = false;
  std::optional<std::vector<std::string>> newNotes = std::nullopt;
};

void PrintTo(const TypedCellsCase& c, std::ostream* os);
void PrintTo(const OpenCase& c, std::ostream* os);

template <class Case>
class CaseTest : public ::testing::TestWithParam<std::tuple<ProgramDescription, Case>> {
protected:
  CaseTest() : f_(std::get<0>(this->GetParam())) {}
  const ProgramDescription& Program() const { return std::get<0>(this->GetParam()); }
  const Case& ThisCase() const { return std::get<1>(this->GetParam()); }
  ProgramFormFixture f_;
};

using NewOfTypedCellsTest = CaseTest<TypedCellsCase>;
using OpenCaseTest = CaseTest<OpenCase>;

// The case's name, for the instantiation.
std::string TypedCellsCaseName(const ::testing::TestParamInfo<std::tuple<ProgramDescription, TypedCellsCase>>& info);
std::string OpenCaseName(const ::testing::TestParamInfo<std::tuple<ProgramDescription, OpenCase>>& info);

}  // namespace mdfe::editor::testsupport
