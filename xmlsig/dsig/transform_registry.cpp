#include "xmlsig/dsig/transform_registry.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/no_destructor.h"
#include "xmlsig/dsig/base64_transform.h"
#include "xmlsig/dsig/c14n_transform.h"
#include "xmlsig/dsig/enveloped_signature_transform.h"
#include "xmlsig/dsig/null_transform.h"
#include "xmlsig/dsig/xpath_transforms.h"

namespace sv {

namespace {

struct Registry {
  TSvSharedResource lock;
  std::vector<const TSvXMLTransformClass*> classes;
};

std::mutex g_lifetime;  // set-up and tear-down
// Built on first use (set-up may run from a library's load function, before
// this file's static initializers) and never destroyed by the run time (the
// library may tear it down after static destructors ran).
std::unique_ptr<Registry>& RegistrySlot() {
  static NoDestructor<std::unique_ptr<Registry>> slot;
  return *slot;
}
std::atomic<Registry*> g_current{nullptr};

class ReadLock {
public:
  explicit ReadLock(TSvSharedResource& r) : r_(r) { r_.BeginRead(); }
  ~ReadLock() { r_.EndRead(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

private:
  TSvSharedResource& r_;
};

class WriteLock {
public:
  explicit WriteLock(TSvSharedResource& r) : r_(r) { r_.BeginWrite(); }
  ~WriteLock() { r_.EndWrite(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

private:
  TSvSharedResource& r_;
};

void Append(Registry& registry, const TSvXMLTransformClass& cls) {
  WriteLock lock(registry.lock);
  for (const TSvXMLTransformClass* known : registry.classes)
    if (known->AcceptsURI(cls.AlgorithmURI())) throw ESvXMLTransformError("Transform already registered.");
  registry.classes.push_back(&cls);
}

Registry& Current() {
  if (Registry* r = g_current.load(std::memory_order_acquire)) return *r;
  SetUpTransformRegistry();
  return *g_current.load(std::memory_order_acquire);
}

}  // namespace

void SetUpTransformRegistry() {
  std::lock_guard guard(g_lifetime);
  if (RegistrySlot()) return;
  auto registry = std::make_unique<Registry>();
  for (const TSvXMLTransformClass* cls :
       {&TransformClassOf<TSvXMLNullTransform>(), &TransformClassOf<TSvXMLBase64Transform>(),
        &TransformClassOf<TSvXMLC14NTransform>(), &TransformClassOf<TSvXMLEnvelopedSignatureTransform>(),
        &TransformClassOf<TSvXMLXPathTransform>(), &TransformClassOf<TSvXMLXPathFilter2Transform>()})
    Append(*registry, *cls);
  RegistrySlot() = std::move(registry);
  g_current.store(RegistrySlot().get(), std::memory_order_release);
}

void TearDownTransformRegistry() {
  std::lock_guard guard(g_lifetime);
  g_current.store(nullptr, std::memory_order_release);
  RegistrySlot().reset();
}

void RegisterTransformClass(const TSvXMLTransformClass& cls) { Append(Current(), cls); }

void UnregisterTransformClass(const TSvXMLTransformClass& cls) {
  Registry* registry = g_current.load(std::memory_order_acquire);
  if (registry == nullptr) return;
  WriteLock lock(registry->lock);
  auto& classes = registry->classes;
  const auto it = std::find_if(classes.begin(), classes.end(), [&](const TSvXMLTransformClass* known) {
    return known->AlgorithmURI() == cls.AlgorithmURI();
  });
  if (it != classes.end()) classes.erase(it);
}

const TSvXMLTransformClass* FindTransformClass(std::u16string_view identifier) {
  Registry* registry = g_current.load(std::memory_order_acquire);
  if (registry == nullptr) return nullptr;
  ReadLock lock(registry->lock);
  for (const TSvXMLTransformClass* cls : registry->classes)
    if (cls->AcceptsURI(identifier)) return cls;
  return nullptr;
}

std::vector<const TSvXMLTransformClass*> RegisteredTransformClasses() {
  Registry* registry = g_current.load(std::memory_order_acquire);
  if (registry == nullptr) return {};
  ReadLock lock(registry->lock);
  return registry->classes;
}

}  // namespace sv
