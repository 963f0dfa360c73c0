/*
 * Keeps the URL, request method and TLS trust settings it is given. Each Send stores a non-empty
 * URL, then answers locally with the status text "not implemented" and the body "{}", without
 * calling the receive callback.
 */
#include "service/httpclient.h"

TMyHTTPClient::TMyHTTPClient(const QString& aURL, THTTPRequestMethod aMethod) : Method(aMethod), URL(aURL) {}

TMyHTTPClient::~TMyHTTPClient() = default;

void TMyHTTPClient::setTlsTrust(const QString& trustedCertificateFile, const QString& pinnedPublicKey) {
    m_trustedCertificateFile = trustedCertificateFile;
    m_pinnedPublicKey = pinnedPublicKey;
}

// Wraps the reference overload: it starts from a default response and returns what that overload
// filled in.
TCustomHTTPResponse TMyHTTPClient::Send(const QString& aURL, const TReceiveDataCallback& aReceiveDataCallback) {
    TCustomHTTPResponse response;
    Send(response, aURL, aReceiveDataCallback);
    return response;
}

// An empty aURL keeps the URL from the constructor or an earlier call. The response is reset
// first, so no field from a previous use survives.
void TMyHTTPClient::Send(TCustomHTTPResponse& aResponse, const QString& aURL, const TReceiveDataCallback&) {
    if (!aURL.isEmpty())
        URL = aURL;
    aResponse = {};
    aResponse.Status_Text = QStringLiteral("not implemented");
    aResponse.Response_Body = QStringLiteral("{}");
}

namespace vantorix {

// Returns an empty string whatever it is given.
QString normalizedPublicKeyPin(const QString&) {
    return {};
}

} // namespace vantorix
