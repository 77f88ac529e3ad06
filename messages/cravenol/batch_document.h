// A file of the batch builder's selection read as the XML document it is:
// an MDF-e in any encoding the engine reads, the MDF-e an mdfeProc holds,
// or a file that is none and refuses the batch with its reason.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace sv {
class TSvXMLDOMDocument;
class TSvXMLDOMElement;
}  // namespace sv

namespace mdfe::editor::cravenol {

// Why a file is no MDF-e a batch can carry, in Portuguese: "não é um XML
// bem formado (...)", "traz uma declaração DOCTYPE", "o elemento raiz é
// enviMDFe, e não MDFe ou mdfeProc", ...
class NotAnMDFe : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class MDFeFile {
public:
  // Reads `bytes` strictly, as the signing road reads what it signs. Raises
  // NotAnMDFe for a file that is not well-formed, carries a DOCTYPE, or
  // whose root is neither MDFe nor mdfeProc (holding an MDFe) of the MDF-e
  // namespace.
  explicit MDFeFile(std::string bytes);
  ~MDFeFile();
  MDFeFile(const MDFeFile&) = delete;
  MDFeFile& operator=(const MDFeFile&) = delete;

  // What a batch carries of it, as lines each ended by CR LF. A UTF-8
  // document whose root is an unprefixed MDFe gives its text from that root
  // on, byte for byte but for the line ends, so that its signature stays as
  // it was made; any other gives its MDFe element written as UTF-8, with the
  // namespace declarations it relies on.
  std::string ForBatch() const;

  // The MDF-e as the UTF-8 document the signing library takes: a UTF-8
  // document whose root is MDFe as it was read; any other MDFe document
  // written again as UTF-8; the MDFe of an mdfeProc as a document of its own.
  std::string ForSigning() const;

  // Whether the MDF-e carries a signature of its infMDFe that still holds,
  // as the signing library judges one: a document signed and not changed
  // since, which the library signs again only with another certificate.
  bool SignedAndUnchanged() const;

private:
  std::string bytes_;
  std::unique_ptr<sv::TSvXMLDOMDocument> document_;
  sv::TSvXMLDOMElement* mdfe_ = nullptr;
  bool utf8_ = false;
};

// A document to be signed in place as UTF-8 text: the bytes as read when
// they are UTF-8 (or no XML the engine reads strictly: the library answers
// for those), otherwise the document written again as UTF-8, so that an
// ISO-8859-1 or UTF-16 document is signed with its accents.
std::string AsUtf8Document(std::string bytes);

}  // namespace mdfe::editor::cravenol
