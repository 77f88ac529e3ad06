// Keys and certificates made at test time (testsupport/core/pki.h).
#pragma once

#include "testsupport/core/pki.h"

namespace mdfe::testsupport {

using testcore::CertificateRequest;
using testcore::IssuedCertificate;
using testcore::Pkcs12File;
using testcore::Pkcs12Request;
using testcore::PkiBuilder;

}  // namespace mdfe::testsupport
