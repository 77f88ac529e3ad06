// Validity times of a certificate: UTCTime and GeneralizedTime, taken as
// written (a zone letter or offset is not applied).
#pragma once

#include "xmlsig/core/datetime.h"

namespace sv {

class TSvASN1CustomTag;

// Raises ESvCertificateError "Invalid certificate data" for another tag or a
// text too short to hold a date; EConvertError for a date that does not exist.
TDateTime ReadCertificateTime(const TSvASN1CustomTag& tag);

}  // namespace sv
