/*
 * Holds the registry of algorithm identifiers: each entry has a written form, an undated form and
 * older accepted forms, and Matches decides whether an identifier read from a document names it. A
 * variant entry matches by stripping its fragment and asking its base. The registry is built on
 * first call, owns every entry and lists them in the order of the Standard enumeration, which
 * StandardURI uses directly as an index.
 */
#include "xmlsig/xml/identifiers.h"

#include "xmlsig/core/text.h"

namespace sv {

TSvVersionURI::TSvVersionURI(std::string writtenForm, std::vector<std::string> acceptedForms,
                             std::string undatedForm)
    : written_(std::move(writtenForm)),
      undated_(std::move(undatedForm)),
      accepted_(std::move(acceptedForms)) {}

std::unique_ptr<TSvVersionURI> TSvVersionURI::Create(std::string writtenForm,
                                                     std::vector<std::string> acceptedForms,
                                                     std::string undatedForm) {
  return std::make_unique<TSvVersionURI>(std::move(writtenForm), std::move(acceptedForms),
                                         std::move(undatedForm));
}

std::unique_ptr<TSvVersionURI> TSvVersionURI::CreateVariant(const TSvVersionURI& base,
                                                            std::string fragment) {
  // One trailing '#' of the base is dropped before the fragment is added, so a base written "X#"
  // with fragment "#F" gives "X#F", not "X##F".
  std::string written = base.written_;
  if (!written.empty() && written.back() == '#') written.pop_back();
  written += fragment;
  auto entry = Create(std::move(written), base.accepted_, base.undated_ + fragment);
  // The base is owned by the same registry list as the variant, so this pointer stays valid as
  // long as the variant.
  entry->base_ = &base;
  entry->fragment_ = std::move(fragment);
  return entry;
}

bool TSvVersionURI::Matches(std::string_view id) const {
  if (id.empty()) return false;
  if (id == written_) return true;
  // A variant accepts only a base form followed by its fragment. With fragment "#F", "Y#F" matches
  // when the base matches "Y"; an identifier without the fragment, or that is the fragment alone,
  // fails.
  if (base_ != nullptr) {
    if (id.size() > fragment_.size() && id.substr(id.size() - fragment_.size()) == fragment_)
      return base_->Matches(id.substr(0, id.size() - fragment_.size()));
    return false;
  }
  if (id == undated_) return true;
  // One trailing '#' is ignored before the accepted forms are compared, so "Y#" matches an
  // accepted "Y".
  if (id.back() == '#') id.remove_suffix(1);
  for (const auto& form : accepted_)
    if (id == form) return true;
  return false;
}

// A non-ASCII character can equal no entry, so such text fails before conversion. The conversion
// to UTF-8 leaves ASCII text byte for byte the same.
bool TSvVersionURI::Matches(std::u16string_view id) const {
  for (char16_t c : id)
    if (c > 0x7F) return false;  // every identifier of the registry is ASCII
  return Matches(std::string_view(U16ToUtf8(id)));
}

namespace {

constexpr const char* kTR = "http://www.w3.org/TR/";

std::string TR(const char* dated) { return std::string(kTR) + dated; }

struct Registry {
  // Entries sit behind unique_ptr so their addresses stay fixed while the vector grows, which the
  // variants' base pointers rely on.
  std::vector<std::unique_ptr<TSvVersionURI>> owned;
  std::vector<const TSvVersionURI*> all;

  // Returns the stored entry so that a later variant can refer to it.
  const TSvVersionURI& Add(std::unique_ptr<TSvVersionURI> entry) {
    owned.push_back(std::move(entry));
    all.push_back(owned.back().get());
    return *owned.back();
  }

  // The Add calls must follow the order of the Standard enumeration, because StandardURI uses the
  // enumerator's value as the index into all.
  Registry() {
    Add(TSvVersionURI::Create(TR("2002/REC-xmlenc-core-20021210/"),
                              {TR("2002/REC-xmlenc-core-20021210/"), TR("2002/PR-xmlenc-core-20021003/")},
                              TR("xmlenc-core/")));
    Add(TSvVersionURI::Create(TR("2002/REC-xmldsig-core-20020212/"),
                              {TR("2002/REC-xmldsig-core-20020212/"), "http://www.ietf.org/rfc/rfc3275.txt",
                               TR("2001/PR-xmldsig-core-20010820/"), TR("2001/CR-xmldsig-core-20010419/"),
                               "http://www.ietf.org/rfc/rfc3075.txt"},
                              TR("xmldsig-core/")));
    Add(TSvVersionURI::Create(TR("1999/REC-xslt-19991116"),
                              {TR("1999/REC-xslt-19991116"), TR("1999/PR-xslt-19991008"),
                               "http://www.w3.org/1999/08/WD-xslt-19990813",
                               "http://www.w3.org/1999/07/WD-xslt-19990709", TR("1999/WD-xslt-19990421"),
                               TR("1998/WD-xsl-19981216"), TR("1998/WD-xsl-19980818")},
                              TR("xslt")));
    Add(TSvVersionURI::Create(TR("1999/REC-xpath-19991116"),
                              {TR("1999/REC-xpath-19991116"), TR("1999/PR-xpath-19991008"),
                               "http://www.w3.org/1999/08/WD-xpath-19990813",
                               "http://www.w3.org/1999/07/WD-xpath-19990709", TR("1999/WD-xslt-19990421")},
                              TR("xpath")));
    Add(TSvVersionURI::Create("http://www.w3.org/2002/06/xmldsig-filter2",
                              {TR("2002/REC-xmldsig-filter2-20021108"), TR("2002/PR-xmldsig-filter2-20020827"),
                               TR("2002/CR-xmldsig-filter2-20020718"), TR("2002/WD-xmldsig-filter2-20020620"),
                               TR("2002/WD-xmldsig-filter2-20020425"), "http://www.w3.org/2002/06/xmldsig-filter2",
                               "http://www.w3.org/2002/04/xmldsig-filter2"},
                              TR("xmldsig-filter2")));
    const auto& c14n = Add(TSvVersionURI::Create(
        TR("2001/REC-xml-c14n-20010315"),
        {TR("2001/REC-xml-c14n-20010315"), TR("2001/PR-xml-c14n-20010119"), TR("2000/CR-xml-c14n-20001212"),
         TR("2000/CR-xml-c14n-20001026"), TR("2000/WD-xml-c14n-20001011"), TR("2000/WD-xml-c14n-20000907"),
         TR("2000/WD-xml-c14n-20000710"), TR("2000/WD-xml-c14n-20000613"), TR("2000/WD-xml-c14n-20000601"),
         TR("2000/WD-xml-c14n-20000119"), TR("1999/WD-xml-c14n-19991115"), TR("1999/WD-xml-c14n-19991109"),
         "http://www.w3.org/1999/07/WD-xml-c14n-19990729"},
        TR("xml-c14n")));
    Add(TSvVersionURI::CreateVariant(c14n, "#WithComments"));
    const auto& exc = Add(TSvVersionURI::Create(
        "http://www.w3.org/2001/10/xml-exc-c14n#",
        {TR("2002/REC-xml-exc-c14n-20020718/"), TR("2002/PR-xml-exc-c14n-20020524/"),
         TR("2002/CR-xml-exc-c14n-20020212"), TR("2001/WD-xml-exc-c14n-20011120"),
         "http://www.w3.org/2001/10/xml-exc-c14n", "http://www.w3.org/2001/10/xml-exc-c14n#"},
        TR("xml-exc-c14n/")));
    Add(TSvVersionURI::CreateVariant(exc, "#WithComments"));
  }
};

// As a function-local static, the registry is built once on first call, and C++11 makes that
// initialisation thread-safe.
const Registry& TheRegistry() {
  static const Registry registry;
  return registry;
}

}  // namespace

const TSvVersionURI& StandardURI(Standard standard) {
  // at throws std::out_of_range for a value outside the nine entries instead of reading past the
  // list.
  return *TheRegistry().all.at(static_cast<std::size_t>(standard));
}

const std::vector<const TSvVersionURI*>& StandardURIs() { return TheRegistry().all; }

}  // namespace sv
