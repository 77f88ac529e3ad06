// xmlsec (libxmlsec1 over OpenSSL), the peer the signing benchmarks measure
// against: the same enveloped RSA-SHA1 signature of infMDFe as ours, built
// from a template, with a key loaded once and kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlSecKey xmlSecKey;

namespace mdfe::bench {

// What the template puts into KeyInfo.
enum class XmlsecKeyInfo {
  AsTheSignerWritesIt,  // KeyValue, X509IssuerSerial, X509SubjectName, X509Certificate
  AsTheLibraryLeavesIt  // X509Certificate only, as the signing exports return it
};

class XmlsecSigner {
public:
  // The key and its certificate in PEM, from memory. Throws std::runtime_error.
  XmlsecSigner(std::string_view keyPem, std::string_view certificatePem, XmlsecKeyInfo keyInfo);
  ~XmlsecSigner();
  XmlsecSigner(const XmlsecSigner&) = delete;
  XmlsecSigner& operator=(const XmlsecSigner&) = delete;

  struct DocumentFree {
    void operator()(xmlDoc* doc) const;
  };
  using Document = std::unique_ptr<xmlDoc, DocumentFree>;

  Document Read(std::string_view bytes);
  std::string Write(Document& doc);
  // Signs the first infMDFe of the MDF-e namespace, enveloped, the Signature last under the root.
  void SignDocument(Document& doc);
  std::string Sign(std::string_view bytes);

private:
  xmlSecKey* key_ = nullptr;
  XmlsecKeyInfo keyInfo_;
};

}  // namespace mdfe::bench
