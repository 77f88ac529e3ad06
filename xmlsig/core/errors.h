// The engine's exception classes.
//
// Every failure of the XML engine, the signature classes and the certificate
// reader is one of these, raised with a fixed English message (UTF-8) and an
// error code that is 0 unless a class says otherwise. Library fronts and
// programs catch them and turn them into their own results.
#pragma once

#include <stdexcept>
#include <string>

namespace sv {

// Base of every engine error: a message and an integer error code.
class ESvError : public std::runtime_error {
public:
  explicit ESvError(const std::string& message, int code = 0)
      : std::runtime_error(message), code_(code) {}
  int Code() const noexcept { return code_; }
  std::string Message() const { return what(); }

private:
  int code_;
};

#define SV_DECLARE_ERROR(Name, Base)                                       \
  class Name : public Base {                                               \
  public:                                                                  \
    explicit Name(const std::string& message, int code = 0) : Base(message, code) {} \
  };

// XML engine.
SV_DECLARE_ERROR(ESvXMLError, ESvError)
SV_DECLARE_ERROR(ESvXMLEncodingError, ESvXMLError)
SV_DECLARE_ERROR(ESvXMLDecryptionError, ESvXMLError)
SV_DECLARE_ERROR(ESvXMLEncryptionError, ESvXMLError)
SV_DECLARE_ERROR(ESvXMLEncryptedDataStructureError, ESvXMLError)
SV_DECLARE_ERROR(ESvXMLSecurityError, ESvXMLError)
SV_DECLARE_ERROR(ESvXMLAdESError, ESvXMLSecurityError)
SV_DECLARE_ERROR(ESvXMLTransformError, ESvXMLSecurityError)
SV_DECLARE_ERROR(EXMLDOMSyntax, ESvXMLError)
SV_DECLARE_ERROR(EXMLDOMHierarchyRequest, ESvXMLError)
SV_DECLARE_ERROR(EXMLDOMWrongDocument, ESvXMLError)
SV_DECLARE_ERROR(EXMLDOMNotSupported, ESvXMLError)
SV_DECLARE_ERROR(EXMLDOMInUseAttribute, ESvXMLError)
SV_DECLARE_ERROR(EXMLDOMIndexSize, ESvXMLError)

// ASN.1 reader and certificates.
SV_DECLARE_ERROR(ESvASN1Error, ESvError)
SV_DECLARE_ERROR(ESvASN1ReadError, ESvASN1Error)
SV_DECLARE_ERROR(ESvCertificateError, ESvError)
SV_DECLARE_ERROR(ESvX509Error, ESvCertificateError)

// Streams and files ("Cannot open file \"%s\". %s", "Stream write error", ...).
SV_DECLARE_ERROR(EStreamError, ESvError)
SV_DECLARE_ERROR(EFOpenError, EStreamError)
SV_DECLARE_ERROR(EFCreateError, EStreamError)
SV_DECLARE_ERROR(EReadError, EStreamError)
SV_DECLARE_ERROR(EWriteError, EStreamError)

// The class library's conversion error ("Can not assign %s to %s",
// "'%s' is not a valid integer value").
SV_DECLARE_ERROR(EConvertError, ESvError)

#undef SV_DECLARE_ERROR

}  // namespace sv
