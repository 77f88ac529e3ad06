// What the library does when it is loaded and unloaded, and nothing else:
// the engine's process-wide registries are built at load time and released
// at unload time, so that no call pays for them and none finds them missing.
#include "xmlsig/crypto/descriptor_map.h"
#include "xmlsig/xml/identifiers.h"

namespace {

__attribute__((constructor)) void SelvarinLoaded() {
  sv::StandardURIs();
  sv::DescriptorMap();
}

}  // namespace
