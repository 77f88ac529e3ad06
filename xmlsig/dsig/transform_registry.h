// The process-wide registry of transform classes, guarded by a
// readers-writer lock. The signing library sets it up when it is loaded and
// tears it down when it is unloaded (see engine_lifetime.h).
#pragma once

#include <shared_mutex>
#include <string_view>
#include <vector>

#include "xmlsig/dsig/transform.h"

namespace sv {

// A readers-writer lock.
class TSvSharedResource {
public:
  void BeginRead() { mutex_.lock_shared(); }
  void EndRead() { mutex_.unlock_shared(); }
  void BeginWrite() { mutex_.lock(); }
  void EndWrite() { mutex_.unlock(); }

private:
  std::shared_mutex mutex_;
};

// Creates the list and the lock and registers, in this order, the null,
// base64, canonicalization, enveloped-signature, XPath and XPath Filter 2.0
// classes. Runs once; later calls do nothing.
void SetUpTransformRegistry();
// Frees the list and the lock; a later registration sets them up again.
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
