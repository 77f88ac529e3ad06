/*
 * Engine start-up builds the identifier registry, sets up the transform registry and fills the
 * descriptor map, in that order; shut-down frees only the transform registry.
 */
#include "xmlsig/dsig/engine_lifetime.h"

#include "xmlsig/crypto/descriptor_map.h"
#include "xmlsig/dsig/transform_registry.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

void StartUpSignatureEngine() {
  StandardURIs();
  SetUpTransformRegistry();
  DescriptorMap();
}

void ShutDownSignatureEngine() {
  TearDownTransformRegistry();
}

}  // namespace sv
