/*
 * Hands the tests the key functions bound to libSelvarin's exports.
 */
#include "editor/orquelin/tests/test_key_functions.h"

namespace mdfe::editor::orquelin::testing {

TKeyFunctions KeyFunctionsForTests() { return SelvarinKeyFunctions(); }

}  // namespace mdfe::editor::orquelin::testing
