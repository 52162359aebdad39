// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "termlynx/demo/http_server.h"

namespace termlynx::demo {

/// Ports the demo listens on, all on 127.0.0.1; 0 picks a free port.
struct DemoPorts {
  int site = 8091;
  int pageRank = 8092;
  int suggest = 8093;
};

/// The services the demo runs on loopback, from the files in `root`:
/// - the demo web sites: `root`/site/HOST/... served by the Host header's name
///   (www.demo.localhost, www.elsewhere.localhost, elsewhere.localhost); "/moved.html"
///   redirects to elsewhere.localhost, a site without a www label;
/// - a page-rank service answering "/pr/pagerank.php?url=ADDRESS" from `root`/pagerank.txt;
/// - a keyword-suggestion service at "/d/searchinventory/suggestion/" answering its
///   form's "term" from `root`/suggestions.txt.
class DemoServices {
 public:
  /// Throws std::runtime_error when a port cannot be bound or a data file is missing.
  DemoServices(const std::string& root, DemoPorts ports);

  int sitePort() const { return site_->port(); }
  int pageRankPort() const { return pageRank_->port(); }
  int suggestPort() const { return suggest_->port(); }

  /// The answer body for a page-rank query (the raw query string after "?").
  std::string pageRankPage(const std::string& query) const;
  /// The answer body for the suggestion service (the raw query string, may be empty).
  std::string suggestionPage(const std::string& query) const;

 private:
  HttpResponse sitePage(const HttpRequest& request) const;

  std::string root_;
  std::map<std::string, int> ranks_;  // path on the demo site → rank
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> suggestions_;
  std::unique_ptr<HttpServer> site_;
  std::unique_ptr<HttpServer> pageRank_;
  std::unique_ptr<HttpServer> suggest_;
};

/// Decodes %XX escapes, and "+" as a blank when `plusIsBlank`.
std::string percentDecode(const std::string& text, bool plusIsBlank);
/// The value of one field of a query string, decoded; empty when absent.
std::string queryField(const std::string& query, const std::string& name);

}  // namespace termlynx::demo
