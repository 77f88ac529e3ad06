// Everything the editors and builders use to sanitize grid values.
#pragma once

#include "model/fields/accent_removal.h"
#include "model/fields/cell_check.h"
#include "model/fields/character_filter.h"
#include "model/fields/integer_text.h"
#include "model/fields/memory_value_grid.h"
#include "model/fields/portal_settings.h"
#include "model/fields/qrcode_url.h"
#include "model/fields/value_grid.h"
#include "model/fields/zero_fill.h"
