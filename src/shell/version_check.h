#pragma once
// Asking the maker's version service whether a newer release of this program exists.
#include <string>
#include <string_view>

// The number of a version text such as "1.001" or a reply such as "VER. 1.001" (1001),
// -1 when it has none. Only the first five characters of the version part count.
int Conv_Version(std::string_view text);

// True when `reply` (the service's answer body) names a version newer than Software_Version.
bool Is_Newer_Version(std::string_view reply);

// One HTTP/1.0 GET of the version service under `base_url` (for example "http://host:port"),
// without cookies. Every failure (no network, refused connection, HTTP error status, a reply
// too long to be a version text) gives an empty reply.
std::string Fetch_Version_Reply(const std::string& base_url);

// Fetch_Version_Reply + Is_Newer_Version. Blocks until the reply arrives or the request fails.
bool Check_Version(const std::string& base_url);

// "http://" + Maker_Host: where the production version service lives.
std::string Maker_Base_Url();
// The maker's download page, opened by the "new version" links.
std::string Download_Page_Url();
