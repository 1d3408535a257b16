/*
 * Drives CurlWebClient over real sockets on the loopback address, against a small HTTP server and
 * against a port that refuses connections. Tests start requests, keep the ids, and collect answers
 * through Await, which polls until the client hands one out. The server's routes are built around
 * the limits the tests set: how long a reply takes, how big it is, and where a redirect points.
 * The server runs on its own thread, so what handlers share with a test has to be atomic.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/CurlWebClient.h"

namespace host {
namespace {

using namespace std::chrono_literals;

/// A server on a free port of 127.0.0.1, running for the length of a test.
class LoopbackServer {
public:
    // Registers the routes, binds, starts the listening thread, and returns only once the server
    // is running, so a test can send a request straight away.
    LoopbackServer() {
        ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy of the machine's must not stand between
        // Returns the content type, the body as it was sent and the decoded `name`, so one reply
        // shows both the encoding on the wire and what a server makes of it.
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.get_header_value("Content-Type") + "|" + request.body + "|" + request.get_param_value("name"),
                "text/plain");
        });
        server.Get("/picture", [](const httplib::Request&, httplib::Response& response) {
            // The length is given because the bytes contain a zero; without it the string would
            // end after four bytes instead of six.
            response.set_content(std::string("\x89PNG\0\1", 6), "image/png");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            // Points from http to a local file, which a client following redirects blindly would
            // read and hand out as the reply.
            response.set_redirect("file:///etc/hostname");
        });
        server.Post("/forward", [](const httplib::Request&, httplib::Response& response) {
            // A 307 asks for the same method and body again, so a client that followed it would
            // post the form a second time and be counted below.
            response.set_redirect("/forwarded", 307);
        });
        server.Post("/forwarded", [this](const httplib::Request& request, httplib::Response& response) {
            ++forwardedPosts;
            response.set_content(request.body, "text/plain");
        });
        server.Get("/picture-moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/picture", 302);
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than both the 0.1 second timeout and the 500 ms allowed for closing in the
            // tests below, so neither can be met by the answer simply arriving.
            std::this_thread::sleep_for(600ms);
            response.set_content("late", "text/plain");
        });
        server.Get("/long", [](const httplib::Request&, httplib::Response& response) {
            // Three times the 100'000 byte cap that the test of failures sets.
            response.set_content(std::string(300'000, 'x'), "text/plain");
        });
        // Binding apart from listening makes the port known before the thread starts, so Url is
        // right from then on.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        // Makes listen_after_bind return; the join would otherwise wait for ever, and destroying a
        // thread that is still joinable ends the program.
        server.stop();
        thread.join();
    }
    /// Posts that reached "/forwarded", the target of "/forward"'s redirect.
    std::atomic<int> forwardedPosts = 0;

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

/// A port on which nothing listens: bound but never listening, so connecting is refused at once.
class ClosedPort {
public:
    ClosedPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, which lets the system choose a free one; getsockname then
        // tells which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "bind failed";
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    // The socket is held until here so that no other process can take the port and start to listen
    // on it.
    ~ClosedPort() { ::close(fd); }
    std::string url;

private:
    int fd = -1;
};

engine::WebRequest Get(std::string url, double timeoutSeconds = 5) {
    return {engine::WebRequest::Method::Get, std::move(url), {}, timeoutSeconds};
}

/// Polls as a frame loop would, until the answer comes or a few seconds pass.
std::optional<engine::WebResponse> Await(CurlWebClient& client, engine::WebRequestId id) {
    // The limit turns a request that is never handed out into an empty result and not a hung test.
    // A successful Poll uses the answer up, so an id can be awaited only once.
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
        if (auto response = client.Poll(id)) return response;
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

TEST(CurlWebClient, PostsAFormWithItsFieldsInOrder) {
    LoopbackServer server;
    CurlWebClient client;
    engine::WebRequestId id = client.Start({engine::WebRequest::Method::PostForm,
                                            server.Url("/echo"),
                                            {{"api_key", "k"}, {"identifier", "a b"}, {"name", "Zoë&Bo"}},
                                            5});
    auto response = Await(client, id);
    ASSERT_TRUE(response);
    ASSERT_TRUE(response->transportOk) << response->error;
    EXPECT_EQ(response->status, 200);
    // The space becomes "+", the two UTF-8 bytes of "ë" become %C3%AB, and "&" becomes %26, since
    // a bare one would start a new field. After the last bar stands the name as the server decoded
    // it.
    EXPECT_EQ(response->body, "application/x-www-form-urlencoded|api_key=k&identifier=a+b&name=Zo%C3%AB%26Bo|Zoë&Bo");
    EXPECT_FALSE(client.Poll(id));  // handed out once
}

TEST(CurlWebClient, AFormIsNeverResentWhereARedirectPointsButAPictureFollowsOne) {
    LoopbackServer server;
    CurlWebClient client;
    engine::WebRequestId form =
        client.Start({engine::WebRequest::Method::PostForm, server.Url("/forward"), {{"api_key", "k"}}, 5});
    engine::WebRequestId picture = client.Start(Get(server.Url("/picture-moved")));
    auto redirected = Await(client, form);
    ASSERT_TRUE(redirected && redirected->transportOk) << (redirected ? redirected->error : "no answer");
    EXPECT_EQ(redirected->status, 307);  // not 2xx, so the call fails
    // Read after the form's answer has come, so a redirect that was followed would already have
    // been counted.
    EXPECT_EQ(server.forwardedPosts, 0);
    auto moved = Await(client, picture);
    ASSERT_TRUE(moved && moved->transportOk);
    EXPECT_EQ(moved->status, 200);
    EXPECT_EQ(moved->body, std::string("\x89PNG\0\1", 6));
}

TEST(CurlWebClient, GetsBytesAndStatusesOfManyRequestsAtOnce) {
    LoopbackServer server;
    CurlWebClient client;
    std::vector<engine::WebRequestId> pictures;
    pictures.reserve(6);
    // The seven requests are started before the first poll and awaited in starting order, so an
    // answer that finishes early has to be kept until its own id is asked for.
    for (int i = 0; i < 6; ++i) pictures.push_back(client.Start(Get(server.Url("/picture"))));
    engine::WebRequestId missing = client.Start(Get(server.Url("/missing")));
    for (engine::WebRequestId id : pictures) {
        auto response = Await(client, id);
        ASSERT_TRUE(response && response->transportOk);
        EXPECT_EQ(response->body, std::string("\x89PNG\0\1", 6));
    }
    auto notFound = Await(client, missing);
    ASSERT_TRUE(notFound && notFound->transportOk);  // an answer, though not a good one
    EXPECT_EQ(notFound->status, 404);
}

TEST(CurlWebClient, TimeoutsCapsAndForeignSchemesFail) {
    LoopbackServer server;
    CurlWebClient::Options options;
    options.maxReplyBytes = 100'000;
    CurlWebClient client(options);
    engine::WebRequestId slow = client.Start(Get(server.Url("/slow"), 0.1));
    engine::WebRequestId tooLong = client.Start(Get(server.Url("/long")));
    engine::WebRequestId localFile = client.Start(Get("file:///etc/hostname"));
    engine::WebRequestId redirected = client.Start(Get(server.Url("/moved")));
    // The four fail for different reasons: 0.1 seconds against a 600 ms reply, 300'000 bytes
    // against a cap of 100'000, a file address, and a redirect to one. They must look alike to the
    // caller, with an error text and no partial body.
    for (engine::WebRequestId id : {slow, tooLong, localFile, redirected}) {
        auto response = Await(client, id);
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->transportOk) << id;
        EXPECT_TRUE(response->body.empty()) << id;
        EXPECT_FALSE(response->error.empty()) << id;
    }
}

TEST(CurlWebClient, ACancelledRequestIsNeverHandedOut) {
    LoopbackServer server;
    CurlWebClient client;
    engine::WebRequestId slow = client.Start(Get(server.Url("/slow")));
    // Started after `slow` and just as long, so once it is answered the cancelled one has had its
    // time too, and an empty Poll is not merely an early one.
    engine::WebRequestId other = client.Start(Get(server.Url("/slow")));
    std::this_thread::sleep_for(50ms);  // under way
    client.Cancel(slow);
    ASSERT_TRUE(Await(client, other));
    EXPECT_FALSE(client.Poll(slow));
    client.Cancel(other);  // already handed out: nothing happens
}

TEST(CurlWebClient, WithoutANetworkOnlyThisMachineIsReachableAndARefusingServerIsNoMissingNetwork) {
    bool network = false;
    CurlWebClient::Options options;
    // Captured by reference, so setting `network` further down changes what the client is told.
    // The variable is declared first and outlives the client.
    options.machineHasNetwork = [&] { return network; };
    CurlWebClient client(options);
    struct Case {
        const char* url;
        bool offline;  // reachable with no network connection
    };
    const Case cases[] = {{"https://kit.example.com/api/", false},
                          {"http://127.0.0.1:8080/api/", true},
                          {"http://127.9.0.1/", true},
                          {"http://localhost:9000/api/", true},
                          {"http://[::1]:8080/api/", true},
                          {"https://128.0.0.1/", false},
                          {"https://localhost.example.com/", false},
                          {"not a url", false}};
    for (const Case& c : cases) EXPECT_EQ(client.IsReachable(c.url), c.offline) << c.url;
    // With a network even "not a url" counts as reachable: the question is about the connection,
    // not about the address.
    network = true;
    for (const Case& c : cases) EXPECT_TRUE(client.IsReachable(c.url)) << c.url;

    // Refusals from a server that is down say nothing about the network.
    ClosedPort closed;
    // Several refusals in a row, so that a client counting failures towards "offline" would be
    // caught.
    for (int i = 0; i < 3; ++i) {
        auto response = Await(client, client.Start(Get(closed.url)));
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->transportOk);
    }
    EXPECT_TRUE(client.IsReachable(closed.url));
    EXPECT_TRUE(client.IsReachable("https://kit.example.com/api/"));
}

TEST(CurlWebClient, ClosingWithRequestsUnderWayIsClean) {
    LoopbackServer server;
    auto client = std::make_unique<CurlWebClient>();
    client->Start(Get(server.Url("/slow")));
    client->Start(Get(server.Url("/picture")));
    auto started = std::chrono::steady_clock::now();
    client.reset();
    // Less than the 600 ms that "/slow" sleeps, so closing cannot have waited for that answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
}

TEST(CurlWebClient, WithoutItsLibraryEveryRequestFailsAtOnceAndClosingIsClean) {
    // The server is up and would answer "/picture", so the missing library is what makes the
    // requests fail.
    LoopbackServer server;
    CurlWebClient::Options options;
    options.library = "libcurl-not-installed.so.4";
    {
        CurlWebClient unused(options);
    }  // never asked: nothing was opened or started
    CurlWebClient client(options);
    engine::WebRequestId first = client.Start(Get(server.Url("/picture")));
    engine::WebRequestId second = client.Start(Get(server.Url("/picture")));
    // The third request starts while the list is built, before any answer is polled, so it too
    // must fail by itself and name the library.
    for (engine::WebRequestId id : {first, second, client.Start(Get(server.Url("/picture")))}) {
        auto response = Await(client, id);
        ASSERT_TRUE(response) << id;
        EXPECT_FALSE(response->transportOk);
        EXPECT_NE(response->error.find("libcurl-not-installed.so.4"), std::string::npos) << response->error;
    }
}

}  // namespace
}  // namespace host
