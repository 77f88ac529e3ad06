// The process-wide registry of transform classes, guarded by a
// readers-writer lock. The signing library sets it up when it is loaded and
// tears it down when it is unloaded (see engine_lifetime.h).
#pragma once

#include <shared_mutex>
#include <string_view>
#include <vector>

#include "xmlsig/dsig/transform.h"

namespace sv {

// The readers-writer lock around the list.
using TSvSharedResource = std::shared_mutex;

// Registers, in this order, the null, base64, canonicalization,
// enveloped-signature, XPath and XPath Filter 2.0 classes. Runs once; later
// calls do nothing until a tear-down.
void SetUpTransformRegistry();
// Empties the list; a later set-up or registration fills it again. The list
// and its lock live for the whole process, so a lookup racing a tear-down
// finds the classes or nothing, never freed memory.
void TearDownTransformRegistry();

// ESvXMLTransformError "Transform already registered." when a registered
// class accepts the new class's identifier.
void RegisterTransformClass(const TSvXMLTransformClass& cls);
// Removes the first class whose identifier equals the given class's.
void UnregisterTransformClass(const TSvXMLTransformClass& cls);
// The first class, in registration order, that accepts the identifier; none otherwise.
const TSvXMLTransformClass* FindTransformClass(std::u16string_view identifier);
// The registered classes in order (empty before set-up).
std::vector<const TSvXMLTransformClass*> RegisteredTransformClasses();

}  // namespace sv
