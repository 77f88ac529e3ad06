// A BER/DER reader over a memory buffer. It walks the encoding once, without
// recursion, and reports every tag to a listener: primitive tags with their
// content, constructed tags when they open and when they close.
//
// It never reads past its input: every length is checked against the octets
// that are left and against the enclosing tag before anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sv {

struct Asn1TagHeader {
  std::span<const std::uint8_t> identifier;  // identifier octets (more than one for high tag numbers)
  bool constructed = false;
  bool indefinite = false;    // length octet 80: content runs to an end-of-contents marker
  std::size_t offset = 0;     // first header octet in the input
  std::size_t headerLength = 0;
  std::size_t contentLength = 0;  // 0 for the indefinite form
  int depth = 0;              // 0 for top-level tags

  std::uint8_t TagOctet() const { return identifier[0]; }
};

class Asn1ParserListener {
public:
  virtual ~Asn1ParserListener() = default;
  // A primitive tag. The content of a universal BIT STRING holds at least
  // its unused-bits octet.
  virtual void OnPrimitive(const Asn1TagHeader& header, std::span<const std::uint8_t> content) = 0;
  virtual void OnConstructedBegin(const Asn1TagHeader& header) = 0;
  virtual void OnConstructedEnd() = 0;
};

class TSvASN1Parser {
public:
  static constexpr int kMaxDepth = 1000;            // levels below the outermost tag
  static constexpr std::size_t kMaxTagNumberOctets = 100;
  static constexpr std::size_t kMaxLengthOctets = 8;

  explicit TSvASN1Parser(std::span<const std::uint8_t> input) : input_(input) {}

  // Reads every top-level tag. Raises ESvASN1ReadError for malformed input and
  // ESvASN1Error when a limit is passed.
  void Parse(Asn1ParserListener& listener);

private:
  std::span<const std::uint8_t> input_;
};

}  // namespace sv
