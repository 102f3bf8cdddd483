#pragma once
#include <filesystem>
#include <string>

namespace httplib {
struct Request;
}

namespace services {

// Which route a request is, and where its answer comes from.
struct Route {
  std::string id;           // "consent/script", "getAuth", ...; empty for an unknown request
  std::string contentFile;  // relative to the content folder; empty for a built-in answer
  std::string builtinBody;  // answer of the report routes, whose answers nobody reads
  std::string notFound;     // reason, when id is empty or the file name is refused
};

// Routes are matched on the end of the path, so both base addresses may be the server's root
// or any folder under it.
Route routeFor(const httplib::Request& req);

std::string contentTypeFor(const std::string& file);
bool isTextContent(const std::string& file);

}  // namespace services
