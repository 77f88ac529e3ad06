// What the C handles of mdfe_strings.h hold, for the library code that
// reads and fills them. Hosts never see these definitions.
#pragma once

#include <string>
#include <vector>

#include "mdfe_strings.h"

struct mdfe_string {
  std::string text;
};

struct mdfe_string_list {
  std::vector<std::string> lines;
};
