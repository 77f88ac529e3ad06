// Unit Validacao_MDFe: the field sanitizer the batch, query and event builders
// check their grid values with. It is the field helpers themselves (cell
// check, character filter, accent removal, model/fields/), under the name
// those programs use.
#pragma once

#include "model/fields/accent_removal.h"
#include "model/fields/cell_check.h"
#include "model/fields/character_filter.h"
#include "model/fields/value_grid.h"

namespace Validacao_MDFe {

using mdfe::model::fncFiltraCaracteres;
using mdfe::model::fncRemoveAcentos;
using mdfe::model::fncValidaCampo;
using mdfe::model::IValueGrid;

}  // namespace Validacao_MDFe
