/*
 * Looks for xmllint at one fixed path and runs it through the shared process helper, treating a
 * run with no exit status as an error.
 */
#include "xmlsig/xml/tests/xmllint_peer.h"

#include <unistd.h>

#include <stdexcept>

#include "testsupport/core/peers.h"

namespace sv::test {

bool XmllintInstalled() { return ::access("/usr/bin/xmllint", X_OK) == 0; }

std::optional<std::string> Xmllint(const std::vector<std::string>& options, const std::string& bytes) {
  const mdfe::testcore::ProcessResult r = mdfe::testcore::XmllintOnBytes(options, bytes);
  if (!r.exitStatus) throw std::runtime_error(r.Describe());  // it did not start, crashed or hung
  if (*r.exitStatus != 0) return std::nullopt;
  return r.output;
}

}  // namespace sv::test
