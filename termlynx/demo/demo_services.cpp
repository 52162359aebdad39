// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/demo/demo_services.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "termlynx/components/ascii_case.h"
#include "termlynx/components/html_escape.h"

namespace termlynx::demo {
namespace {

namespace fs = std::filesystem;

std::string trim(const std::string& text) {
  // Drops blanks, tabs, CR and LF at both ends; an all-whitespace text gives an empty string.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> dataLines(const fs::path& file) {
  std::ifstream in(file);
  // A data file that cannot be opened makes the DemoServices constructor throw.
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Dropping a trailing CR lets files with CR LF endings load. Blank lines and lines starting
    // with "#" are skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  // getline splits on tabs, so "a\t\tb" gives "a", "" and "b"; an empty line gives no field.
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

HttpResponse html(std::string body, int status = 200, std::string reason = "OK") {
  HttpResponse response;
  response.status = status;
  response.reason = std::move(reason);
  response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  response.body = std::move(body);
  return response;
}

std::string contentTypeFor(const fs::path& file) {
  // The extension is compared lower-cased, so ".HTM" is served as HTML. Unknown extensions are
  // served as an octet stream.
  const std::string ext = asciiLower(file.extension().string());
  if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
  if (ext == ".css") return "text/css";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// The path and host of an absolute address: "http://host:port/a?b" → ("host", "/a").
std::pair<std::string, std::string> hostAndPath(const std::string& address) {
  std::string rest = address;
  if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
  const auto slash = rest.find('/');
  std::string host = asciiLower(rest.substr(0, slash));
  host = host.substr(0, host.find(':'));
  std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
  path = path.substr(0, path.find_first_of("?#"));
  return {host, path};
}

const char* kNotFound =
    "<!DOCTYPE html>\n<html><head><title>Not Found</title></head><body><h1>Not Found</h1>"
    "<p>The demo site has no such page.</p></body></html>\n";

}  // namespace

std::string percentDecode(const std::string& text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsBlank) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() &&
               std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string queryField(const std::string& query, const std::string& name) {
  std::size_t start = 0;
  // Walks the "&"-separated pairs; an empty query is checked as one empty pair. The first pair
  // whose decoded name equals `name` wins, and a pair without "=" gives an empty value:
  // "a=1&term=x+y" with "term" gives "x y".
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const auto eq = pair.find('=');
    if (percentDecode(pair.substr(0, eq), true) == name)
      return eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1), true);
    start = end + 1;
  }
  return {};
}

DemoServices::DemoServices(const std::string& root, DemoPorts ports) : root_(root) {
  for (const auto& line : dataLines(fs::path(root) / "pagerank.txt")) {
    const auto fields = splitTabs(line);
    // Lines with fewer than two fields are skipped. A later line for the same path replaces an
    // earlier one.
    if (fields.size() >= 2) ranks_[fields[0]] = std::stoi(fields[1]);
  }
  for (const auto& line : dataLines(fs::path(root) / "suggestions.txt")) {
    const auto fields = splitTabs(line);
    // Keys are trimmed and lower-cased, as the lookups in suggestionPage are. Lines with the same
    // key add their phrase and count pairs in file order.
    if (fields.size() >= 3) suggestions_[asciiLower(trim(fields[0]))].emplace_back(fields[1], fields[2]);
  }
  // The site folder is checked before any server is built, so a missing folder throws without
  // binding any port.
  if (!fs::is_directory(fs::path(root) / "site"))
    throw std::runtime_error("no demo site under " + root);

  // Each server starts serving as soon as it is built, with handlers that capture this. The
  // servers are declared after the data members, so they are destroyed first, and their threads
  // end before ranks_ and suggestions_ go away.
  site_ = std::make_unique<HttpServer>(ports.site);
  site_->fallback([this](const HttpRequest& request) { return sitePage(request); });

  pageRank_ = std::make_unique<HttpServer>(ports.pageRank);
  pageRank_->route("/pr/pagerank.php", [this](const HttpRequest& request) {
    return html(pageRankPage(request.query));
  });
  pageRank_->fallback([](const HttpRequest&) { return html(kNotFound, 404, "Not Found"); });

  suggest_ = std::make_unique<HttpServer>(ports.suggest);
  suggest_->route("/d/searchinventory/suggestion/", [this](const HttpRequest& request) {
    return html(suggestionPage(request.query));
  });
  suggest_->fallback([](const HttpRequest&) { return html(kNotFound, 404, "Not Found"); });
}

HttpResponse DemoServices::sitePage(const HttpRequest& request) const {
  std::string host = "www.demo.localhost";
  // parseRequestHead stores header names lower-cased. A missing Host header gives the default
  // site, and any port is cut off.
  if (auto it = request.headers.find("host"); it != request.headers.end())
    host = asciiLower(it->second.substr(0, it->second.find(':')));
  // Decoded with "+" kept as it stands, as in a path.
  const std::string path = percentDecode(request.path, false);
  if (path == "/moved.html") {
    HttpResponse response;
    response.status = 302;
    response.reason = "Found";
    response.headers = {
        {"Location", "http://elsewhere.localhost:" + std::to_string(site_->port()) + "/"}};
    return response;
  }
  // Only names of the shipped sites, and no way out of their folders.
  const fs::path sites = fs::weakly_canonical(fs::path(root_) / "site");
  fs::path file = fs::weakly_canonical(sites / host / fs::path(path).relative_path());
  const std::string prefix = (sites / host).string() + "/";
  if (host.find('/') != std::string::npos || host.find("..") != std::string::npos ||
      (file.string() + "/").rfind(prefix, 0) != 0)
    return html(kNotFound, 404, "Not Found");
  // A folder is served through its index.html.
  if (fs::is_directory(file)) file /= "index.html";
  std::ifstream in(file, std::ios::binary);
  if (!in) return html(kNotFound, 404, "Not Found");
  std::stringstream body;
  body << in.rdbuf();
  HttpResponse response;
  response.headers = {{"Content-Type", contentTypeFor(file)}};
  response.body = body.str();
  return response;
}

std::string DemoServices::pageRankPage(const std::string& query) const {
  // The address may arrive escaped or, from older clients, as it is: take all after "url=".
  const auto at = query.find("url=");
  const std::string address =
      percentDecode(at == std::string::npos ? "" : query.substr(at + 4), false);
  const auto [host, path] = hostAndPath(address);
  std::string answer;
  if (auto it = ranks_.find(path); host == "www.demo.localhost" && it != ranks_.end()) {
    answer = "<p class=\"rank\">PageRank: " + std::to_string(it->second) + " </p>";
  } else {
    answer =
        "<p class=\"rank\"><img src=\"/pr/PageRank/unknown.gif\" alt=\"unknown\"> Not ranked "
        "yet</p>";
  }
  return "<!DOCTYPE html>\n<html><head><title>PageRank lookup</title></head><body>\n"
         "<h1>Demo PageRank service</h1>\n<p>Address: " +
         escapeHtml(address) + "</p>\n" + answer + "\n</body></html>\n";
}

std::string DemoServices::suggestionPage(const std::string& query) const {
  const std::string term = queryField(query, "term");
  std::string page =
      "<!DOCTYPE html>\n<html><head><title>Keyword Suggestion Tool</title></head><body>\n"
      "<table class=\"layout\" width=\"100%\"><tr><td><b>Demo Search Inventory</b></td>"
      "<td>Keyword suggestion tool</td></tr></table>\n"
      "<form action=\"/d/searchinventory/suggestion/\" method=\"get\">\n"
      "<label>Term <input type=\"text\" name=\"term\" value=\"" +
      escapeHtml(term) +
      "\"></label>\n<input type=\"submit\" value=\"Get suggestions\">\n</form>\n";
  // The form always appears. Results appear only when a query was sent, looked up with the same
  // trimming and lower-casing as the keys.
  if (!query.empty()) {
    const auto it = suggestions_.find(asciiLower(trim(term)));
    if (it == suggestions_.end()) {
      page += "<p>No suggestions for " + escapeHtml(term) + ".</p>\n";
    } else {
      page += "<table class=\"results\">\n<tr><th>Search term</th><th>Count</th></tr>\n";
      for (const auto& [phrase, count] : it->second)
        page += "<tr><td>" + escapeHtml(phrase) + "</td><td>" + count + "</td></tr>\n";
      page += "</table>\n";
    }
  }
  return page + "</body></html>\n";
}

}  // namespace termlynx::demo
