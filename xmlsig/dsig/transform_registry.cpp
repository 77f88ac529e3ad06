#include "xmlsig/dsig/transform_registry.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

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
  bool setUp = false;
  std::vector<const TSvXMLTransformClass*> classes;
};

// Built on first use (set-up may run from a library's load function, before
// this file's static initializers) and never destroyed: the library may tear
// it down after static destructors ran, and a lookup on another thread may
// still hold it, so tear-down only empties it.
Registry& TheRegistry() {
  static NoDestructor<Registry> registry;
  return *registry;
}

// The callers hold the write lock.
void Append(Registry& registry, const TSvXMLTransformClass& cls) {
  for (const TSvXMLTransformClass* known : registry.classes)
    if (known->AcceptsURI(cls.AlgorithmURI())) throw ESvXMLTransformError("Transform already registered.");
  registry.classes.push_back(&cls);
}

void Fill(Registry& registry) {
  if (registry.setUp) return;
  for (const TSvXMLTransformClass* cls :
       {&TransformClassOf<TSvXMLNullTransform>(), &TransformClassOf<TSvXMLBase64Transform>(),
        &TransformClassOf<TSvXMLC14NTransform>(), &TransformClassOf<TSvXMLEnvelopedSignatureTransform>(),
        &TransformClassOf<TSvXMLXPathTransform>(), &TransformClassOf<TSvXMLXPathFilter2Transform>()})
    Append(registry, *cls);
  registry.setUp = true;
}

}  // namespace

void SetUpTransformRegistry() {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.lock);
  Fill(registry);
}

void TearDownTransformRegistry() {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.lock);
  // Its memory goes too: the registry outlives the library image, and a
  // library loaded and unloaded again must not leave a buffer behind each time.
  std::vector<const TSvXMLTransformClass*>().swap(registry.classes);
  registry.setUp = false;
}

void RegisterTransformClass(const TSvXMLTransformClass& cls) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.lock);
  Fill(registry);
  Append(registry, cls);
}

void UnregisterTransformClass(const TSvXMLTransformClass& cls) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.lock);
  auto& classes = registry.classes;
  const auto it = std::find_if(classes.begin(), classes.end(), [&](const TSvXMLTransformClass* known) {
    return known->AlgorithmURI() == cls.AlgorithmURI();
  });
  if (it != classes.end()) classes.erase(it);
}

const TSvXMLTransformClass* FindTransformClass(std::u16string_view identifier) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.lock);
  for (const TSvXMLTransformClass* cls : registry.classes)
    if (cls->AcceptsURI(identifier)) return cls;
  return nullptr;
}

std::vector<const TSvXMLTransformClass*> RegisteredTransformClasses() {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.lock);
  return registry.classes;
}

}  // namespace sv
