/*
 * Builds the four log lines the template writes for the new and open outcomes of a title, each
 * starting with kNow and " - ".
 */
#include "editor/template/testsupport/log_lines.h"

#include "editor/template/testsupport/test_time.h"

namespace mdfe::editor::testsupport {

TitleLines LinesOf(const std::string& title) {
  // kNow is copied into a std::string so that the + chain concatenates strings.
  const std::string now = kNow;
  return {now + " - " + title + " Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao " +
              title + " criado",
          now + " - Erro ao tentar gerar " + title + "!",
          now + " - Arquivo de " + title + " carregado com sucesso!",
          now + " - Erro ao tentar carregar arquivo de " + title +
              "! Selecione a opção \"Validar\" para mais informações"};
}

}  // namespace mdfe::editor::testsupport
