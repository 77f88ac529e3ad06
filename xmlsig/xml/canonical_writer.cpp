/*
 * Stores the process-wide canonical writer in an atomic function pointer, so it can be installed
 * or removed while other threads call WriteCanonicalText.
 */
#include "xmlsig/xml/canonical_writer.h"

#include <atomic>

#include "xmlsig/core/errors.h"

namespace sv {

namespace {
std::atomic<TSvCanonicalWriter> g_writer{nullptr};
}

void SetCanonicalWriter(TSvCanonicalWriter writer) { g_writer.store(writer); }

TSvCanonicalWriter GetCanonicalWriter() { return g_writer.load(); }

std::u16string WriteCanonicalText(TSvXMLDOMNode& node, TSvXMLCanonicalizationMethod method,
                                  TSvXMLDOMElement* context, std::u16string_view inclusivePrefixes) {
  // The pointer is loaded once, so the null check and the call use the same writer even if another
  // thread changes it in between.
  const TSvCanonicalWriter writer = g_writer.load();
  if (writer == nullptr) throw ESvXMLError("TSvXMLDOMNode: no canonical writer installed");
  return writer(node, method, context, inclusivePrefixes);
}

}  // namespace sv
