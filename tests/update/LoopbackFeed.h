#pragma once

#include "LoopbackHttpsServer.h"

#include "update/UpdateServices.h"

// Points the update check at the loopback server: its probe, both feeds (the menu's and the
// start-up's), and the authority that alone signs the server's certificate.
inline void pointUpdatesAt(UpdateServices& s, const LoopbackHttpsServer& server, const TestAuthority& ca)
{
    s.endpoints.probe = server.url(QStringLiteral("/"));
    s.endpoints.menuFeed = server.url(QStringLiteral("/menu/Quorvel.appcast"));
    s.endpoints.startupFeed = server.url(QStringLiteral("/startup/Quorvel.appcast"));
    s.extraCaCertificates = {ca.authority};
}
