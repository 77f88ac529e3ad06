// The peers tests compare with (openssl, xmllint, xmlsec1) and the tree's
// folders, from the test core (testsupport/core/peers.h).
#pragma once

#include "testsupport/core/peers.h"
#include "testsupport/program.h"

namespace mdfe::testsupport {

using testcore::CanonicalByXmllint;
using testcore::OfficialSchema;
using testcore::RunOpenSsl;
using testcore::SourceFolder;
using testcore::ValidateAgainstSchema;
using testcore::VerifyWithXmlsec;
using testcore::XmlsecVerification;
using testcore::Xmllint;
using testcore::XmllintOnBytes;

}  // namespace mdfe::testsupport
