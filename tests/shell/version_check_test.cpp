/*
 * GoogleTest cases for the version check: Conv_Version's parsing, Fetch_Version_Reply and
 * Check_Version against a local HTTP server, and the download page address. OneShotHttpServer
 * binds a system-chosen port, serves exactly one request on a background thread and keeps the
 * request text for inspection. Closed_Port supplies a port where nothing listens, to provoke a
 * refused connection. The reply cases put the program's own version at 1001: "VER. 1.001" is not
 * newer, while "VER. 1.002" is.
 */
#include "shell/version_check.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A one-request HTTP server on 127.0.0.1 (free port chosen by the system). It answers with
// `status` and `body` and keeps the request it received.
class OneShotHttpServer {
public:
    // Binding port 0 lets the system choose a free port, which getsockname then reads back. The
    // thread accepts one connection, reads until the blank line that ends the headers, answers
    // with HTTP/1.0 and a Content-Length, and closes. MSG_NOSIGNAL keeps a client that already
    // hung up from raising SIGPIPE.
    OneShotHttpServer(std::string status, std::string body, const char* address = "127.0.0.1")
        : address_(address)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        inet_pton(AF_INET, address, &addr.sin_addr);
        addr.sin_port = 0;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, status = std::move(status), body = std::move(body)] {
            const int conn = accept(listener_, nullptr, nullptr);
            if (conn < 0) return;
            char buf[4096];
            while (request_.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(conn, buf, sizeof buf, 0);
                if (n <= 0) break;
                request_.append(buf, static_cast<size_t>(n));
            }
            const std::string reply = "HTTP/1.0 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body;
            send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(conn);
        });
    }
    // Shutting down the listener wakes an accept still waiting when no client ever connected. The
    // accept then fails and the thread returns, so the join cannot hang.
    ~OneShotHttpServer()
    {
        shutdown(listener_, SHUT_RDWR);
        Join();
        close(listener_);
    }
    void Join()
    {
        if (thread_.joinable()) thread_.join();
    }
    std::string Base_Url() const { return "http://" + address_ + ":" + std::to_string(port_); }
    // The request received; waits for the server to finish its one exchange.
    const std::string& Request()
    {
        Join();
        return request_;
    }

private:
    std::string address_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
};

// A port on 127.0.0.1 with nothing listening on it.
int Closed_Port()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

}  // namespace

// According to the cases, the number is the digit before the point followed by the next three
// digits, and the point's own position may hold any character. "VER.   1.0021" gives 1002 and
// "ver. 9x999" gives 9999. Fewer than three digits after it, as in "VER. 2.0", gives -1.
TEST(ConvVersion, ReadsFourDigitsAroundThePoint)
{
    const struct { const char* text; int number; } cases[] = {
        {"1.001", 1001},          {"VER. 1.002", 1002}, {"VER.   1.0021", 1002}, {"VER. 1.002b", 1002},
        {"VER. 2.0", -1},         {"VER. x.001", -1},   {"VER. 1.0a1", -1},     {"", -1},
        {"VER. 1.-01", -1},       {"ver. 9x999", 9999},  // the second character is skipped whatever it is
    };
    for (const auto& c : cases) EXPECT_EQ(Conv_Version(c.text), c.number) << c.text;
}

TEST(CheckVersion, AnswersFromTheServiceReply)
{
    const struct { const char* status; const char* body; bool newer; } cases[] = {
        {"200 OK", "VER. 1.001", false},        // equal
        {"200 OK", "ver. 1.100", true},         // lower case still read
        {"200 OK", "VER. 0.000", false},        // the service knows no version
        {"200 OK", "VER. 2.0", false},          // version part too short
        {"200 OK", "VER. 1.0021", true},        // read as 1002
        {"200 OK", "  VER. 1.002\r\n", true},   // blanks and line end around the reply
        {"200 OK", "", false},
        {"404 Not Found", "VER. 9.999", false}, // an error status is a failure, whatever the body
        {"500 Internal Server Error", "VER. 9.999", false},
    };
    for (const auto& c : cases) {
        OneShotHttpServer server(c.status, c.body);
        EXPECT_EQ(Check_Version(server.Base_Url()), c.newer) << c.status << " / " << c.body;
    }
}

// rfind with position 0 tests that the request starts with this exact HTTP/1.0 request line, and
// no Cookie header may appear.
TEST(CheckVersion, SendsOneHttp10GetWithoutCookies)
{
    OneShotHttpServer server("200 OK", "VER. 1.001");
    EXPECT_EQ(Fetch_Version_Reply(server.Base_Url()), "VER. 1.001");
    const std::string& request = server.Request();
    EXPECT_EQ(request.rfind("GET /home/download/GetversionSW.asp?nomesw=CFG4K21 HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_EQ(request.find("Cookie"), std::string::npos) << request;
}

// A refused connection yields an empty reply and "not newer", with no exception escaping.
TEST(CheckVersion, RefusedConnectionIsSwallowed)
{
    const std::string url = "http://127.0.0.1:" + std::to_string(Closed_Port());
    EXPECT_EQ(Fetch_Version_Reply(url), "");
    EXPECT_FALSE(Check_Version(url));
}

TEST(CheckVersion, ProxyFromTheEnvironmentIsNotUsed)
{
    // A proxy that refuses every connection: the request must go straight to the service.
    // 127.0.0.2 is a loopback address that no usual no_proxy list names.
    const std::string dead_proxy = "http://127.0.0.1:" + std::to_string(Closed_Port());
    OneShotHttpServer server("200 OK", "VER. 1.100", "127.0.0.2");
    // Every proxy variable points at the refusing port, and the no_proxy pair, whose names start
    // with N, is removed so no exemption applies. The environment is restored before the check's
    // result is asserted, so a failure does not leave it changed for later tests.
    const char* names[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        if (std::toupper(name[0]) != 'N')
            setenv(name, dead_proxy.c_str(), 1);
        else
            unsetenv(name);
    }
    const bool newer = Check_Version(server.Base_Url());
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
    EXPECT_TRUE(newer);
}

TEST(CheckVersion, OverlongReplyIsNotAVersion)
{
    // A reply of more than 100000 bytes yields an empty reply, even though it begins with a valid
    // version.
    OneShotHttpServer server("200 OK", "VER. 9.999" + std::string(100000, ' '));
    EXPECT_EQ(Fetch_Version_Reply(server.Base_Url()), "");
}

TEST(CheckVersion, DownloadPageCarriesTheFragment)
{
    EXPECT_EQ(Download_Page_Url(), "http://www.velmorin.com/Home/download/download.asp#GTW4K21");
}
