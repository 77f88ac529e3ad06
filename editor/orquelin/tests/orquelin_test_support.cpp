/*
 * Gives the editor's tests a HOME folder that lasts as long as a TemporaryHome, and the fixed time
 * their clocks read.
 */
#include "editor/orquelin/tests/orquelin_test_support.h"

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::editor::orquelin::testing {

// folder_ is declared before home_, so it already exists when HOME is set here.
TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

}  // namespace mdfe::editor::orquelin::testing
