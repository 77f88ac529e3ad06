// A document against one of the published schemas, through xmllint --schema.
#pragma once

#include <string>
#include <vector>

namespace mdfe::editor::testsupport {

// The validity errors xmllint reports for `bytes` against the published
// schema `schema` ("evCancMDFe_v3.00.xsd"), one a line, without the file
// name; none when the document is valid. A refusal that is no validity
// error (a document that is not well formed) is reported as one line too.
std::vector<std::string> SchemaErrors(const std::string& bytes, const std::string& schema);

}  // namespace mdfe::editor::testsupport
