// HTTPReqRespBeforePost: the transport's before-post hook. In this order it
// replaces the Content-Type with "application/soap+xml; charset=utf-8",
// lists the current user's "MY" store in the picker of this library
// (kTransmissionPicker), takes the row of "DefCertificado.res" or asks the
// user, and binds the picked row itself as the TLS client certificate, with
// the chain its file holds (or, when it holds none, the store's rows without
// a key to find its issuers among).
//
// When no certificate is bound (the picker cancelled, an empty store, a row
// without a private key, or any failure on the way) the user is told why and
// the request is cancelled with that message: no request ever goes out
// without the client certificate. For a row whose file holds a key that is
// not used, the message ends with the store's reason.
#pragma once

#include "transmission/transport/http_req_resp.h"

namespace mdfe::transmission {

void HTTPReqRespBeforePost(THTTPReqResp& transport, HttpRequest& request);

}  // namespace mdfe::transmission
