// Namespaces and algorithm identifiers of XML-DSig (W3C), of its additional
// algorithms (RFC 4051) and of XML Encryption that the signature engine writes.
#pragma once

#include <string_view>

#include "xmlsig/xml/identifiers.h"  // kXMLDSigNamespace

namespace sv {

// The InclusiveNamespaces element that carries an exclusive canonicalization prefix list is
// created in this namespace.
inline constexpr std::u16string_view kExclusiveC14NNamespace = u"http://www.w3.org/2001/10/xml-exc-c14n#";

// Transforms.
inline constexpr std::u16string_view kNullTransformURI = u"http://www.w3.org/2000/09/xmldsig#null";
// TSvXMLBase64Transform accepts only this exact string.
inline constexpr std::u16string_view kBase64TransformURI = u"http://www.w3.org/2000/09/xmldsig#base64";
inline constexpr std::u16string_view kEnvelopedSignatureURI = u"http://www.w3.org/2000/09/xmldsig#enveloped-signature";
// CanonicalizationMethodURI returns this for xcmMinCanon, and TSvXMLC14NTransform accepts it next
// to the four canonicalization forms.
inline constexpr std::u16string_view kMinimalCanonicalizationURI = u"http://www.w3.org/2000/09/xmldsig#minimal";
inline constexpr std::u16string_view kXPathTransformURI = u"http://www.w3.org/TR/1999/REC-xpath-19991116";
inline constexpr std::u16string_view kXPathFilter2TransformURI = u"http://www.w3.org/2002/06/xmldsig-filter2";

// Digests.
inline constexpr std::u16string_view kDigestMD5URI = u"http://www.w3.org/2001/04/xmldsig-more#md5";
// DigestMethodURI indexes an array of these digest identifiers in XmlDigestMethod order, from MD5
// at 0 to RIPEMD-160 at 6. Their order there must follow the enum.
inline constexpr std::u16string_view kDigestSHA1URI = u"http://www.w3.org/2000/09/xmldsig#sha1";
inline constexpr std::u16string_view kDigestSHA224URI = u"http://www.w3.org/2001/04/xmldsig-more#sha224";
// SHA-256, SHA-512 and RIPEMD-160 sit under the XML Encryption namespace, while MD5, SHA-224 and
// SHA-384 use the additional-algorithms one. An identifier therefore cannot be built from one
// shared prefix.
inline constexpr std::u16string_view kDigestSHA256URI = u"http://www.w3.org/2001/04/xmlenc#sha256";
inline constexpr std::u16string_view kDigestSHA384URI = u"http://www.w3.org/2001/04/xmldsig-more#sha384";
inline constexpr std::u16string_view kDigestSHA512URI = u"http://www.w3.org/2001/04/xmlenc#sha512";
inline constexpr std::u16string_view kDigestRIPEMD160URI = u"http://www.w3.org/2001/04/xmlenc#ripemd160";

// Signature methods.
inline constexpr std::u16string_view kSignatureDSASHA1URI = u"http://www.w3.org/2000/09/xmldsig#dsa-sha1";
// RSA-SHA1, like DSA-SHA1, is in the core XML-DSig namespace; the other RSA variants below use the
// additional-algorithms namespace.
inline constexpr std::u16string_view kSignatureRSASHA1URI = u"http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr std::u16string_view kSignatureRSAMD5URI = u"http://www.w3.org/2001/04/xmldsig-more#rsa-md5";
inline constexpr std::u16string_view kSignatureRSASHA256URI = u"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
inline constexpr std::u16string_view kSignatureRSASHA384URI = u"http://www.w3.org/2001/04/xmldsig-more#rsa-sha384";
inline constexpr std::u16string_view kSignatureRSASHA512URI = u"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
inline constexpr std::u16string_view kSignatureRSARIPEMD160URI =
    u"http://www.w3.org/2001/04/xmldsig-more#rsa-ripemd160";

// Keyed hashes.
inline constexpr std::u16string_view kHMACMD5URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-md5";
// HMAC-SHA1 is the only keyed hash here in the core namespace.
inline constexpr std::u16string_view kHMACSHA1URI = u"http://www.w3.org/2000/09/xmldsig#hmac-sha1";
inline constexpr std::u16string_view kHMACSHA224URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-sha224";
inline constexpr std::u16string_view kHMACSHA256URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-sha256";
inline constexpr std::u16string_view kHMACSHA384URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-sha384";
inline constexpr std::u16string_view kHMACSHA512URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-sha512";
inline constexpr std::u16string_view kHMACRIPEMD160URI = u"http://www.w3.org/2001/04/xmldsig-more#hmac-ripemd160";

}  // namespace sv
