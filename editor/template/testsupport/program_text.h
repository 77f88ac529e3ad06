// What a program shows and writes, as the text of its reviewed golden file
// tests/data/program.txt: the window's caption, its pages and the controls
// on them with their captions, the side panel's texts and, for a program
// with a current document, what "1. Novo", "2. Salvar" and "Abrir" write in
// the log, the name "2. Salvar" proposes and the options of both dialogs,
// as the form asks for them. The user's home folder is written "~".
#pragma once

#include <string>

#include "editor/template/testsupport/program_description.h"

namespace mdfe::editor::testsupport {

std::string ProgramText(const ProgramDescription& program);

}  // namespace mdfe::editor::testsupport
