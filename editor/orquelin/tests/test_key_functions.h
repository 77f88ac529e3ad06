// The access-key functions the tests give the form.
#pragma once

#include "editor/orquelin/selvarin_calls.h"

namespace mdfe::editor::orquelin::testing {

TKeyFunctions KeyFunctionsForTests();

}  // namespace mdfe::editor::orquelin::testing
