// Identifiers of the W3C algorithms and recommendations the engine writes and
// recognises, and the small enumerations shared across the engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// How a node is serialised: the plain writer (0 and 5) or a canonical form (1 to 4).
enum TSvXMLCanonicalizationMethod : int {
  xcmNone = 0,
  xcmCanon = 1,
  xcmCanonComment = 2,
  xcmExclCanon = 3,
  xcmExclCanonComment = 4,
  xcmMinCanon = 5,
};

inline bool IsCanonicalMethod(TSvXMLCanonicalizationMethod method) {
  return method >= xcmCanon && method <= xcmExclCanonComment;
}

// The namespace of XML-DSig's elements: the canonical writer leaves its
// Signature elements out of an enveloped signature's data.
inline constexpr std::u16string_view kXMLDSigNamespace = u"http://www.w3.org/2000/09/xmldsig#";

// Kind of text handed to the signature classes' text-formatting event.
enum TSvXMLTextType : int { ttNormal = 0, ttBase64 = 1 };

// One identifier with the older forms under which documents may still name it.
// A variant is an entry made from another one by appending a fragment.
class TSvVersionURI {
public:
  TSvVersionURI(std::string writtenForm, std::vector<std::string> acceptedForms,
                std::string undatedForm);
  static std::unique_ptr<TSvVersionURI> Create(std::string writtenForm,
                                               std::vector<std::string> acceptedForms,
                                               std::string undatedForm);
  static std::unique_ptr<TSvVersionURI> CreateVariant(const TSvVersionURI& base,
                                                      std::string fragment);

  bool Matches(std::string_view identifier) const;
  bool Matches(std::u16string_view identifier) const;

  const std::string& WrittenForm() const { return written_; }
  const std::string& UndatedForm() const { return undated_; }
  const std::vector<std::string>& AcceptedForms() const { return accepted_; }
  const TSvVersionURI* Base() const { return base_; }
  const std::string& Fragment() const { return fragment_; }

private:
  std::string written_;
  std::string undated_;
  std::vector<std::string> accepted_;
  const TSvVersionURI* base_ = nullptr;  // set only for a variant
  std::string fragment_;
};

// The registry, built once on first use and shared read-only afterwards.
enum class Standard {
  XMLEncryption,
  XMLSignature,
  XSLT,
  XPath,
  XPathFilter2,
  C14N,
  C14NWithComments,
  ExclusiveC14N,
  ExclusiveC14NWithComments,
};

const TSvVersionURI& StandardURI(Standard standard);

// All nine entries in the order they were built.
const std::vector<const TSvVersionURI*>& StandardURIs();

}  // namespace sv
