/*
 * Builds, sizes, writes and frees trees of TSvASN1CustomTag without recursion. Flatten lays a
 * subtree out in preorder with parent indices, then one backward pass adds each tag's total size
 * into its parent's content size; WriteFlat emits headers and content in that order and uses a
 * stack to write each indefinite tag's 00 00 once its range is passed. TSvASN1TreeBuilder listens
 * to TSvASN1Parser and hangs every reported tag under the innermost open constructed tag,
 * recording where it lay in the input.
 */
#include "xmlsig/crypto/asn1_tree.h"

#include <cstring>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_parser.h"

namespace sv {

namespace {
// Counts the length octets: 1 in the short form, else 1 plus the octets of the value; 300 is
// 0x012C, so 3 (82 01 2C).
std::size_t LengthOctetCount(std::size_t length) {
  if (length < 0x80) return 1;
  std::size_t n = 1;
  for (; length > 0; length >>= 8) ++n;
  return n;
}

// A subtree laid out in document order, so that sizes and writing need no
// recursion: a tag's subtree is the range [index, end).
struct FlatTag {
  const TSvASN1CustomTag* tag;
  const TSvASN1ConstrainedTag* constrained;
  // Index of the parent in the flat list, or kNone for the root.
  std::size_t parent;
  // One past the last index of the subtree; the root's end is the list size.
  std::size_t end;
  std::size_t contentSize;
  std::size_t totalSize;
};

// A tag with WriteHeader off contributes only its content and no trailer.
std::size_t HeaderSize(const TSvASN1CustomTag& tag, std::size_t contentSize) {
  if (!tag.WriteHeader) return 0;
  return tag.Identifier().size() + (tag.Indefinite ? 1 : LengthOctetCount(contentSize));
}

std::size_t TrailerSize(const TSvASN1CustomTag& tag) { return tag.WriteHeader && tag.Indefinite ? 2 : 0; }

std::vector<FlatTag> Flatten(const TSvASN1CustomTag& root) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<FlatTag> flat;
  // A stack: fields are pushed last to first, so the first one is popped next and the list comes
  // out in preorder.
  std::vector<std::pair<const TSvASN1CustomTag*, std::size_t>> pending{{&root, kNone}};
  while (!pending.empty()) {
    const auto [tag, parent] = pending.back();
    pending.pop_back();
    const auto* constrained = dynamic_cast<const TSvASN1ConstrainedTag*>(tag);
    const std::size_t index = flat.size();
    // end starts as the tag alone and grows in the backward pass.
    flat.push_back({tag, constrained, parent, index + 1, 0, 0});
    if (constrained)
      for (std::size_t i = constrained->FieldCount(); i-- > 0;) pending.push_back({constrained->FieldAt(i), index});
  }
  // Children follow their parent, so a backward pass sees every child first.
  for (std::size_t i = flat.size(); i-- > 0;) {
    FlatTag& f = flat[i];
    if (!f.constrained) {
      const auto* simple = dynamic_cast<const TSvASN1SimpleTag*>(f.tag);
      // A constrained tag's content size is the sum of its fields; a tag that is neither simple
      // nor constrained counts as empty.
      f.contentSize = simple ? simple->ContentOctets().size() : 0;
    }
    // A SEQUENCE holding INTEGER 02 01 05 has content 3 and total 1 + 1 + 3 = 5 with a one-octet
    // identifier: 30 03 02 01 05.
    f.totalSize = HeaderSize(*f.tag, f.contentSize) + f.contentSize + TrailerSize(*f.tag);
    if (f.parent != kNone) {
      flat[f.parent].contentSize += f.totalSize;
      flat[f.parent].end = std::max(flat[f.parent].end, f.end);
    }
  }
  return flat;
}

void WriteFlat(const std::vector<FlatTag>& flat, std::uint8_t* out) {
  std::vector<std::size_t> open;  // tags whose end-of-contents octets are still due
  auto closeUpTo = [&](std::size_t index) {
    // Closes innermost first every open tag whose subtree ends at or before index, writing 00 00
    // for those that had a trailer counted.
    while (!open.empty() && flat[open.back()].end <= index) {
      if (TrailerSize(*flat[open.back()].tag) > 0) {
        *out++ = 0;
        *out++ = 0;
      }
      open.pop_back();
    }
  };
  for (std::size_t i = 0; i < flat.size(); ++i) {
    closeUpTo(i);
    const FlatTag& f = flat[i];
    const TSvASN1CustomTag& tag = *f.tag;
    if (tag.WriteHeader) {
      std::memcpy(out, tag.Identifier().data(), tag.Identifier().size());
      out += tag.Identifier().size();
      if (tag.Indefinite) {
        *out++ = 0x80;
      } else if (f.contentSize < 0x80) {
        *out++ = static_cast<std::uint8_t>(f.contentSize);
      } else {
        const std::size_t count = LengthOctetCount(f.contentSize) - 1;
        *out++ = static_cast<std::uint8_t>(0x80 | count);
        // Writes the value big-endian in count octets after 0x80 | count; 300 gives 82 01 2C.
        for (std::size_t k = count; k-- > 0;) *out++ = static_cast<std::uint8_t>(f.contentSize >> (8 * k));
      }
    }
    if (!f.constrained) {
      if (const auto* simple = dynamic_cast<const TSvASN1SimpleTag*>(f.tag)) {
        const Octets& content = simple->ContentOctets();
        if (!content.empty()) std::memcpy(out, content.data(), content.size());
        out += content.size();
      }
    }
    // Every tag is pushed, primitive ones too; a primitive's end is i + 1, so it is closed when
    // the next tag starts.
    open.push_back(i);
  }
  // Closes whatever is still open after the last tag.
  closeUpTo(flat.size());
}
}  // namespace

bool TSvASN1CustomTag::WriteOctets(std::uint8_t* buffer, std::size_t& size) const {
  const std::vector<FlatTag> flat = Flatten(*this);
  const std::size_t needed = flat.front().totalSize;
  // A null or short buffer only reports the size needed and returns false.
  if (buffer == nullptr || size < needed) {
    size = needed;
    return false;
  }
  WriteFlat(flat, buffer);
  size = needed;
  return true;
}

Octets TSvASN1CustomTag::EncodedOctets() const {
  std::size_t size = 0;
  // The first call only asks the size; the tree is flattened once for each call.
  WriteOctets(nullptr, size);
  Octets out(size);
  if (!WriteOctets(out.data(), size)) return {};
  return out;
}

std::size_t TSvASN1SimpleTag::EncodedSize() const {
  return HeaderSize(*this, ContentOctets().size()) + ContentOctets().size() + TrailerSize(*this);
}

std::size_t TSvASN1ConstrainedTag::EncodedSize() const { return Flatten(*this).front().totalSize; }

TSvASN1ConstrainedTag::~TSvASN1ConstrainedTag() {
  // Takes the subtree apart level by level, so that deep trees free without recursion.
  std::vector<std::unique_ptr<TSvASN1CustomTag>> pending = std::move(fields_);
  while (!pending.empty()) {
    std::unique_ptr<TSvASN1CustomTag> tag = std::move(pending.back());
    pending.pop_back();
    if (auto* constrained = dynamic_cast<TSvASN1ConstrainedTag*>(tag.get()))
      for (auto& child : constrained->fields_) pending.push_back(std::move(child));
  }
}

TSvASN1CustomTag& TSvASN1ConstrainedTag::AddField(std::unique_ptr<TSvASN1CustomTag> field) {
  fields_.push_back(std::move(field));
  return *fields_.back();
}

// Turns the parser's reports into tags under the innermost open constructed tag.
class TSvASN1TreeBuilder final : public Asn1ParserListener {
public:
  explicit TSvASN1TreeBuilder(TSvASN1ConstrainedTag& root) : open_{&root} {}

  void OnPrimitive(const Asn1TagHeader& header, std::span<const std::uint8_t> content) override {
    Octets stored(content.begin(), content.end());
    // A BIT STRING's first octet, the unused-bits count, is stored as 0; an empty INTEGER is
    // stored as a single 0 octet. Position still gives the lengths read from the input.
    if (header.identifier.size() == 1 && header.TagOctet() == asn1::kBitString) {
      // The unused-bits count reads as zero in front of the bits.
      if (!stored.empty()) stored[0] = 0;
    } else if (header.identifier.size() == 1 && header.TagOctet() == asn1::kInteger && content.empty()) {
      stored.push_back(0);
    }
    auto tag = std::make_unique<TSvASN1SimpleTag>(Octets(header.identifier.begin(), header.identifier.end()),
                                                  std::move(stored));
    Place(*tag, header);
    // open_ starts with the root, so a top-level tag becomes a field of the root.
    open_.back()->fields_.push_back(std::move(tag));
  }

  void OnConstructedBegin(const Asn1TagHeader& header) override {
    auto tag = std::make_unique<TSvASN1ConstrainedTag>(Octets(header.identifier.begin(), header.identifier.end()));
    Place(*tag, header);
    TSvASN1ConstrainedTag* raw = tag.get();
    open_.back()->fields_.push_back(std::move(tag));
    // The pointer stays valid: the tag is owned through a unique_ptr in its parent's fields_, and
    // growing that vector moves only the pointers.
    open_.push_back(raw);
  }

  void OnConstructedEnd() override {
    TSvASN1ConstrainedTag* closed = open_.back();
    open_.pop_back();
    // The parser gives the indefinite form a content length of 0; the content runs to the end of
    // the last field plus the 00 00 pair. With offset 0, header 2 and a last field ending at 5, it
    // is 5 + 2 - 0 - 2 = 5.
    if (closed->Indefinite) {  // its size is known only now
      std::size_t end = closed->Position.offset + closed->Position.headerLength;
      if (closed->FieldCount() > 0) {
        const Asn1Position& last = closed->FieldAt(closed->FieldCount() - 1)->Position;
        end = last.offset + last.TotalSize();
      }
      closed->Position.contentLength = end + 2 - closed->Position.offset - closed->Position.headerLength;
    }
  }

private:
  static void Place(TSvASN1CustomTag& tag, const Asn1TagHeader& header) {
    tag.Indefinite = header.indefinite;
    tag.Position = {header.offset, header.headerLength, header.contentLength};
  }
  // Innermost open constructed tag last; the root at the bottom is never popped because the parser
  // pairs each begin with an end.
  std::vector<TSvASN1ConstrainedTag*> open_;
};

bool TSvASN1ConstrainedTag::LoadFromOctets(const std::uint8_t* octets, std::size_t length) {
  // A null pointer is accepted only with a length of 0, which reads as empty input.
  if (octets == nullptr && length > 0) return false;
  try {
    TSvASN1TreeBuilder builder(*this);
    // Tags added before a parse error stay under this tag.
    TSvASN1Parser(std::span<const std::uint8_t>(octets, length)).Parse(builder);
    return true;
  } catch (const ESvASN1Error&) {
    return false;
  }
}

const TSvASN1SimpleTag* SimpleFieldAt(const TSvASN1ConstrainedTag& parent, std::size_t i, std::uint8_t tagOctet) {
  const TSvASN1CustomTag* tag = parent.FieldAt(i);
  // Null when FieldAt gives none, when the field has another tag octet or is constructed, or when
  // it is not a simple tag.
  return tag && tag->IsOfType(tagOctet, false) ? dynamic_cast<const TSvASN1SimpleTag*>(tag) : nullptr;
}

const TSvASN1ConstrainedTag* ConstrainedFieldAt(const TSvASN1ConstrainedTag& parent, std::size_t i,
                                                std::uint8_t tagOctet) {
  const TSvASN1CustomTag* tag = parent.FieldAt(i);
  return tag && tag->IsOfType(tagOctet, true) ? dynamic_cast<const TSvASN1ConstrainedTag*>(tag) : nullptr;
}

}  // namespace sv
