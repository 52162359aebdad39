// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "termlynx/demo/http_server.h"

namespace termlynx::testing {

// The tests serve their fixtures with the same loopback server the demo uses.
using demo::HttpRequest;
using demo::HttpResponse;
using TestHttpServer = demo::HttpServer;

}  // namespace termlynx::testing
