// Start-up and shut-down of the signature engine, for the signing library to
// call when it is loaded and unloaded.
#pragma once

namespace sv {

// Builds the algorithm-identifier registry, sets up the transform registry
// and fills the distinguished-name descriptor map. Safe to call more than
// once.
void StartUpSignatureEngine();

// Frees the transform registry. The identifier registry and the descriptor
// map are read-only tables of the library image and go with it when it is
// unloaded.
void ShutDownSignatureEngine();

}  // namespace sv
