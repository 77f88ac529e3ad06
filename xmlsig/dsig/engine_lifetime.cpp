#include "xmlsig/dsig/engine_lifetime.h"

#include "xmlsig/crypto/descriptor_map.h"
#include "xmlsig/dsig/canonical_xml.h"
#include "xmlsig/dsig/transform_registry.h"
#include "xmlsig/xml/canonical_writer.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

void StartUpSignatureEngine() {
  StandardURIs();
  SetCanonicalWriter(&CanonicalWriter);
  SetUpTransformRegistry();
  DescriptorMap();
}

void ShutDownSignatureEngine() {
  if (GetCanonicalWriter() == &CanonicalWriter) SetCanonicalWriter(nullptr);
  TearDownTransformRegistry();
}

}  // namespace sv
