#include "shell/version_check.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "common/converters.h"
#include "shell/workspace.h"

namespace {

constexpr const char* Version_Path = "/home/download/GetversionSW.asp?nomesw=";
// A version reply is a dozen characters; anything far longer is not one and is not kept.
constexpr size_t Max_Reply_Bytes = 4096;
// The request blocks the user-interface thread, so it must not hang for ever on a dead link.
constexpr long Connect_Timeout_S = 10;
constexpr long Total_Timeout_S = 20;

// Splits UTF-8 text into the characters the version rule counts. The rule counts UTF-16 code
// units, so a character beyond U+FFFF counts twice (its second half is never a digit).
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> chars;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        len = std::min(len, text.size() - i);
        chars.push_back(text.substr(i, len));
        if (len == 4) chars.push_back({});
        i += len;
    }
    return chars;
}

bool Is_Digit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

size_t Append_Reply(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (reply->size() + bytes > Max_Reply_Bytes) return 0;  // makes curl fail the transfer
    reply->append(data, bytes);
    return bytes;
}

void Init_Curl_Once()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

int Conv_Version(std::string_view text)
{
    const size_t blank = text.find(' ');
    const std::string part = Trim(blank == std::string_view::npos ? text : text.substr(blank + 1));
    const auto chars = Characters(part);
    if (chars.size() < 5) return -1;
    int number = 0;
    for (size_t i : {0u, 2u, 3u, 4u}) {
        if (!Is_Digit(chars[i])) return -1;
        number = number * 10 + (chars[i][0] - '0');
    }
    return number;
}

bool Is_Newer_Version(std::string_view reply)
{
    const std::string trimmed = Trim(reply);
    const std::string upper = Upper_Ascii(trimmed);
    if (upper.empty() || upper == "VER. 0.000") return false;
    const int own = Conv_Version(TWorkspace::Software_Version);
    const int remote = Conv_Version(trimmed);
    return own != -1 && remote != -1 && remote > own;
}

std::string Fetch_Version_Reply(const std::string& base_url)
{
    Init_Curl_Once();
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    const std::string url = base_url + Version_Path + TWorkspace::Software_Code;
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is a failure
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The program takes no settings from the environment: no proxy from http_proxy and friends.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, Connect_Timeout_S);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, Total_Timeout_S);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append_Reply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // No cookie engine is switched on, so no cookie is sent or kept.
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) return {};
    return reply;
}

bool Check_Version(const std::string& base_url) { return Is_Newer_Version(Fetch_Version_Reply(base_url)); }

std::string Maker_Base_Url() { return std::string("http://") + Maker_Host; }

std::string Download_Page_Url() { return Maker_Base_Url() + "/Home/download/download.asp#GTW4K21"; }
