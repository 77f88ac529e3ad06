/*
 * Builds the out-of-bounds error, so index 5 gives "List index out of bounds (5)".
 */
#include "model/xmlfw/xml_errors.h"

namespace mdfe::xmlfw {

EListError EListError::OutOfBounds(int index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace mdfe::xmlfw
