/*
 * Walks a BER or DER buffer once, without recursion, keeping a stack of open constructed tags.
 * Each turn of the loop first closes the definite tags whose content ends at the current octet,
 * then reads one identifier and one length, checks that the content fits both the input and the
 * enclosing tag, and reports it to the listener. A constructed tag is pushed and its fields are
 * read in later turns; a primitive one is reported with its content and skipped. An indefinite tag
 * closes on its 00 00 end-of-contents pair.
 */
#include "xmlsig/crypto/asn1_parser.h"

#include <vector>

#include "xmlsig/core/errors.h"

namespace sv {

namespace {
constexpr std::uint8_t kEndOfContents = 0x00;
constexpr std::uint8_t kUniversalBitString = 0x03;
constexpr std::uint8_t kIndefiniteLength = 0x80;

[[noreturn]] void ReadError(const char* message) { throw ESvASN1ReadError(message); }
[[noreturn]] void LimitError(const char* message) { throw ESvASN1Error(message); }

struct OpenTag {
  bool indefinite;
  // An indefinite tag keeps its parent's limit so that its fields stay bounded until its end
  // marker.
  std::size_t end;  // definite: where the content ends; indefinite: the enclosing limit
};
}  // namespace

void TSvASN1Parser::Parse(Asn1ParserListener& listener) {
  const std::uint8_t* const in = input_.data();
  const std::size_t n = input_.size();
  std::vector<OpenTag> open;
  std::size_t pos = 0;

  for (;;) {
    // Several definite tags can end at the same octet; each gets its own OnConstructedEnd,
    // innermost first.
    while (!open.empty() && !open.back().indefinite && pos == open.back().end) {
      open.pop_back();
      listener.OnConstructedEnd();
    }
    const std::size_t limit = open.empty() ? n : open.back().end;
    // At the end of the input, an open tag can only be an indefinite one still waiting for its 00
    // 00.
    if (pos == n) {
      if (open.empty()) return;
      ReadError("Unexpected stream end");
    }

    const std::size_t start = pos;
    const std::uint8_t first = in[pos++];

    if (first == kEndOfContents) {
      // End-of-contents is the pair 00 00, and only an indefinite tag takes it.
      if (pos == n || in[pos] != 0) ReadError("Invalid ASN1 Sequence");
      ++pos;
      // Closes the innermost open tag, which must be of the indefinite form.
      if (open.empty() || !open.back().indefinite) ReadError("Invalid ASN1 Sequence");
      open.pop_back();
      listener.OnConstructedEnd();
      // The marker itself must lie inside whatever now encloses.
      if (pos > (open.empty() ? n : open.back().end)) ReadError("Invalid stream data");
      continue;
    }

    // Low five bits all set mean the tag number follows in octets with the top bit set on all but
    // the last; 1F 81 00 is three identifier octets.
    if ((first & 0x1F) == 0x1F) {  // high tag number in base-128 octets
      std::size_t numberOctets = 0;
      for (;;) {
        if (pos == n) ReadError("Unexpected stream end");
        if (++numberOctets > kMaxTagNumberOctets) LimitError("Tag size too large");
        if ((in[pos++] & 0x80) == 0) break;
      }
    }
    const std::size_t identifierLength = pos - start;

    // depth counts the open tags, so a tag under 1001 open tags is refused.
    const int depth = static_cast<int>(open.size());
    if (depth > kMaxDepth) LimitError("Maximal ASN.1 tag depth exceeded");

    if (pos == n) ReadError("Invalid ASN1 sequence");
    const bool constructed = (first & 0x20) != 0;
    const std::uint8_t lengthOctet = in[pos++];
    bool indefinite = false;
    std::uint64_t length = 0;
    // The short form gives lengths 0–7F; 80 is indefinite and allowed only on constructed tags;
    // 81–88 give a count of big-endian length octets, so 82 01 00 is 256. Eight octets still fit
    // in the 64-bit length.
    if (lengthOctet < 0x80) {
      length = lengthOctet;
    } else if (lengthOctet == kIndefiniteLength) {
      if (!constructed) ReadError("Invalid ASN1 sequence");
      indefinite = true;
    } else {
      const std::size_t count = lengthOctet & 0x7F;
      if (count > kMaxLengthOctets) LimitError("Block size too large");
      if (count > n - pos) ReadError("Invalid ASN1 sequence");
      for (std::size_t i = 0; i < count; ++i) length = (length << 8) | in[pos++];
    }
    // Checked on the 64-bit value before the narrowing to size_t below.
    if (length > n) ReadError("Invalid size");

    Asn1TagHeader header;
    header.identifier = input_.subspan(start, identifierLength);
    header.constructed = constructed;
    header.indefinite = indefinite;
    header.offset = start;
    header.headerLength = pos - start;
    header.contentLength = static_cast<std::size_t>(length);
    header.depth = depth;

    // Content must lie inside the input and inside the enclosing tag.
    if (pos > limit) ReadError("Invalid stream data");
    if (header.contentLength > n - pos)
      ReadError(constructed ? "Unexpected stream end" : "Invalid ASN1 sequence");
    if (header.contentLength > limit - pos) ReadError("Invalid stream data");

    if (constructed) {
      listener.OnConstructedBegin(header);
      // A definite tag ends after its content; an indefinite one takes the enclosing limit.
      open.push_back({indefinite, indefinite ? limit : pos + header.contentLength});
      continue;
    }

    const std::span<const std::uint8_t> content = input_.subspan(pos, header.contentLength);
    // Applies to the one-octet universal primitive BIT STRING, whose content starts with the
    // unused-bits count.
    if (first == kUniversalBitString && content.empty()) ReadError("Invalid ASN1 sequence");  // no unused-bits octet
    listener.OnPrimitive(header, content);
    pos += header.contentLength;
  }
}

}  // namespace sv
