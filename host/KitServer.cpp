/*
 * Runs a small HTTP server on a thread inside the calling process and answers a fixed set of
 * endpoints from parsed settings and a database. Start prepares settings, store, routes and port
 * in that order, and hands out an object only once the listening loop is up; Stop ends the loop
 * and joins its thread. An API request goes from its route through Serve to Check, which tests id,
 * form, key and identifier before it calls one action. Actions that need a known device or social
 * account use shared helpers, which yield either an id or a ready refusal.
 */
#include "host/KitServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>

#include "host/FolderResources.h"
#include "host/KitServer/Form.h"
#include "host/KitServer/Settings.h"
#include "host/KitServer/Store.h"

namespace host {
namespace {

using kitserver::Form;
using kitserver::Store;
using Json = nlohmann::ordered_json;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::int64_t kLargestId = 2147483647;  // ids are 32-bit on the device
// Bounds leaderboard names as well as social user ids. The refusal texts spell out "1 to 128
// bytes", so they have to change with it.
constexpr std::size_t kMaxSocialIdBytes = 128;
constexpr std::size_t kMaxTokenBytes = 4096;
constexpr std::size_t kMaxNameBytes = 256;
constexpr std::size_t kMaxPictureUrlBytes = 2048;
// The refusal in Scores names 200 in its text, so the two change together.
constexpr std::int64_t kMaxPageRows = 200;

// The text names the database file and the kinds of data the actions store, so a change to
// kDatabaseName or to what is stored needs a matching change here.
constexpr std::string_view kPrivacyPage = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tumblegrove: privacy</title>
<style>
body { font-family: sans-serif; max-width: 40em; margin: 2em auto; padding: 0 1em; line-height: 1.5;
       color: #3b2a1a; background: #fdf6e3; }
h1 { color: #7a4a1e; }
</style>
</head>
<body>
<h1>Privacy</h1>
<p>This copy of Tumblegrove talks to a kit server that runs on this computer. It listens on 127.0.0.1 only,
so nothing it receives leaves the machine, and it sends nothing anywhere.</p>
<h2>What is stored, and where</h2>
<p>In the game's data folder, the file <code>kit-server.sqlite</code> keeps:</p>
<ul>
<li>the install id that the game made for this device, and the user id given to it;</li>
<li>the device facts the game reports when it starts: model, system and version, screen, language,
the game's version, the advertising id and tracking choice as the system gives them;</li>
<li>when the device was first and last seen;</li>
<li>game events (such as the level reached) and a record of each paid sample ad;</li>
<li>when you log in: the account's network, its id and first name, its picture address, a salted hash of its
access token (never the token itself), the progress you save to the cloud and the scores you submit.</li>
</ul>
<p>Your progress and settings are kept in the same folder, in the game's own preferences.</p>
<h2>Deleting your data</h2>
<p>"Delete account" in the game's privacy window removes this device and everything stored for it from the
kit server's file, with the accounts you logged in with here, their saves and their scores, unless another
device of yours is still linked to them. You can also delete the data folder.</p>
</body>
</html>
)html";

// What an action answers, kept apart from the httplib response so that a helper can hand a refusal
// up to its caller, which returns it unchanged.
struct Reply {
    int status = 200;
    std::string body;
};

Reply Ok() {
    return {200, R"({"result":"ok"})"};
}

Reply Refuse(int status, std::string_view reason) {
    Json body = {{"error", reason}};
    // Writes compact JSON. The replace handler matters because dump throws on invalid UTF-8 by
    // default; here bad bytes become the replacement character and the reply still goes out.
    return {status, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// Takes the text only when all of it is one decimal integer that fits 64 bits, because from_chars
// must stop exactly at the end. "12" gives 12 and "-1" gives -1, while "12x", " 12", "+12" and an
// empty text give nothing.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as numbers, so the finiteness test is needed to keep them
    // out. A value too large for a double, such as "1e999", already fails with an error code.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Uses the wall clock because the times are stored and later compared with those of other runs, as
// the ranking does with its time span; a steady clock has no epoch shared between runs.
std::int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

/// Text from the network made safe for one short log line.
std::string Loggable(std::string_view text) {
    // The cut counts bytes, so it can fall inside a multi-byte character.
    std::string line{text.substr(0, 120)};
    for (char& c : line) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; the cast keeps UTF-8 text from turning into question marks. Replacing line breaks
        // keeps one request on one log line.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return line;
}

// Supplies the reason for replies that have a status but no body. Codes without a case fall into
// two groups: 503 reads as a server failure, 429 as a refused request.
constexpr std::string_view DefaultReason(int status) {
    switch (status) {
        case 400:
            return "the request is malformed";
        case 404:
            return "there is nothing at this address";
        case 405:
            return "this address does not take this method";
        case 413:
            return "the request is larger than this server accepts";
        case 414:
            return "the address is too long";
        default:
            return status >= 500 ? "the server failed" : "the request was refused";
    }
}

}  // namespace

// Everything one server needs while it runs, kept on the heap so that its address stays the same
// when ownership moves from Start into the KitServer; the route handlers and the listening thread
// hold that address. Settings, port, origin and picture folder are filled in before the thread
// starts and only read afterwards. Members are destroyed in reverse order, so the server goes
// before the store its handlers use.
struct KitServer::Running {
    kitserver::Settings settings;
    std::unique_ptr<Store> store;
    httplib::Server server;
    std::thread thread;
    // Written by the listening thread and polled by Start, hence atomic. It lets Start notice a
    // loop that ended before it was ever seen running.
    std::atomic<bool> listenEnded = false;
    // The port actually bound, which differs from the requested one when that was 0.
    int port = 0;
    // Scheme, host and port with no slash at the end; the public address methods append paths that
    // begin with one.
    std::string origin;

    std::filesystem::path picturesDir;

    using Action = Reply (Running::*)(std::int64_t pathId, const Form& form);

    void Route();
    void Serve(const httplib::Request& request, httplib::Response& response, Action action);
    Reply Check(const httplib::Request& request, Action action);

    Reply Authenticate(std::int64_t appId, const Form& form);
    Reply DeleteAccount(std::int64_t appId, const Form& form);
    Reply LogEvent(std::int64_t userId, const Form& form);
    Reply AdRevenue(std::int64_t userId, const Form& form);
    Reply LinkSocialAccount(std::int64_t appId, const Form& form);
    Reply UnlinkSocialAccount(std::int64_t appId, const Form& form);
    Reply Save(std::int64_t appId, const Form& form);
    Reply Load(std::int64_t appId, const Form& form);
    Reply SubmitScore(std::int64_t appId, const Form& form);
    Reply Scores(std::int64_t appId, const Form& form);

    /// The social account a request speaks for, from a registered device, or the refusal to answer with.
    std::variant<kitserver::SocialSender, Reply> SocialSenderOf(const Form& form);
    /// The account when the sender owns it.
    std::variant<std::int64_t, Reply> OwnedAccount(const Form& form, kitserver::SocialSender& sender);

    /// The registered device that sends the request, or the refusal to answer with.
    std::variant<std::int64_t, Reply> Sender(std::int64_t pathUserId, const Form& form);
    void ServePicture(const httplib::Request& request, httplib::Response& response);
};

// Registers the handlers and must run before the server listens. The handlers capture this
// object's address, so it has to outlive the listening loop.
void KitServer::Running::Route() {
    // The address is the endpoint, the decimal id and the path, as the kit builds it.
    auto api = [this](std::string_view path, Action action) {
        // The id is the first capture group, which Check reads back as matches[1]. Ten digits
        // always fit 64 bits, so an id too large for the device gets through the pattern and is
        // refused in Check with a proper reason.
        server.Post(std::string{R"(/api/(\d{1,10}))"} + std::string{path},
                    [this, action](const httplib::Request& request, httplib::Response& response) {
                        Serve(request, response, action);
                    });
    };
    api("/authenticate", &Running::Authenticate);
    api("/delete-account", &Running::DeleteAccount);
    api("/log-event", &Running::LogEvent);
    api("/ad-revenue", &Running::AdRevenue);
    api("/link_social_account", &Running::LinkSocialAccount);
    api("/unlink_social_account", &Running::UnlinkSocialAccount);
    api("/save", &Running::Save);
    api("/load", &Running::Load);
    api("/submitscore", &Running::SubmitScore);
    api("/scores", &Running::Scores);

    server.Get("/privacy", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string{kPrivacyPage}, "text/html; charset=utf-8");
    });
    server.Get(
        R"(/pictures/[A-Za-z0-9._-]+\.png)",
        [this](const httplib::Request& request, httplib::Response& response) { ServePicture(request, response); });

    // Every refusal carries a reason: those of httplib itself (413, 404, ...) get one here.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse{[](const httplib::Request&, httplib::Response& response) {
            // Replies from Serve already have a JSON body and are left alone. A bare status, such
            // as the 404 from ServePicture, has none and is given one below.
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            Reply reply = Refuse(response.status, DefaultReason(response.status));
            response.set_content(reply.body, "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }});
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, const std::exception_ptr& ep) {
            // An exception_ptr can't be inspected directly, so it is thrown again to reach its
            // message. That message goes to the log; the client gets just the general reason for
            // status 500.
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                spdlog::error("Kit server: {} {} failed: {}", request.method, Loggable(request.path), e.what());
            } catch (...) {
                spdlog::error("Kit server: {} {} failed.", request.method, Loggable(request.path));
            }
            Reply reply = Refuse(500, DefaultReason(500));
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
    // Bodies are never logged: they carry the api key and the install id.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        spdlog::debug("Kit server: {} {} -> {}", request.method, Loggable(request.path), response.status);
    });
}

// Turns the Reply of Check into the HTTP response. Logging refusals here covers both those of
// Check and those of the actions, so neither needs to log its own.
void KitServer::Running::Serve(const httplib::Request& request, httplib::Response& response, Action action) {
    Reply reply = Check(request, action);
    if (reply.status >= 400) {
        spdlog::info("Kit server refused {} {}: {}", request.method, Loggable(request.path), Loggable(reply.body));
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

// The gate in front of the actions. The form lives in this frame until the action returns, so an
// action may work with string views into it, but a Reply must own its text, as its std::string
// body does.
Reply KitServer::Running::Check(const httplib::Request& request, Action action) {
    std::optional<std::int64_t> pathId = ParseInteger(request.matches[1].str());
    // The pattern lets 2147483648 through, but it is one above the largest 32-bit id and ends here
    // with 404. Id 0 passes, since Sender gives it a meaning of its own.
    if (!pathId || *pathId > kLargestId) return Refuse(404, "there is no such id");

    std::string error;
    std::optional<Form> form = Form::Decode(request.body, error);
    if (!form) return Refuse(400, error);

    std::optional<std::string_view> apiKey = form->Find("api_key");
    if (!apiKey || apiKey->empty()) return Refuse(401, "the field \"api_key\" is missing");
    // Compared in full whatever the first difference, so that the answer's timing does not reveal the key.
    std::string_view expected = settings.apiKey;
    // Unequal lengths set a bit at once, which the loop can add to but not clear. Without it "abc"
    // sent against "abcd" would match, as its three bytes agree. The modulo in the loop keeps the
    // index within the expected key when the sent one is longer.
    unsigned difference = apiKey->size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < apiKey->size(); ++i) {
        difference |=
            static_cast<unsigned char>((*apiKey)[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
    }
    if (difference != 0) return Refuse(403, "the api_key is not this server's");

    // Actions rely on this test and pass the identifier to the store without checking it again.
    if (form->Text("identifier").empty()) return Refuse(400, "the field \"identifier\" is missing");
    return (this->*action)(*pathId, *form);
}

// Registers the device under its identifier and answers with the configuration for its user id.
// The id in the address is ignored, as the user id is what the reply is meant to deliver.
Reply KitServer::Running::Authenticate(std::int64_t, const Form& form) {
    Json facts = Json::object();
    for (const auto& [name, value] : form.Fields()) {
        // The key and the identifier stay out of the stored facts; whatever else the device sent
        // is kept under its own name, without a fixed list. A name sent twice keeps the later
        // value.
        if (name != "api_key" && name != "identifier") facts[name] = value;
    }
    // Read once, so that the registration and the reply carry the same time.
    std::int64_t now = NowSeconds();
    std::optional<std::int64_t> userId =
        store->RegisterDevice(form.Text("identifier"), facts.dump(-1, ' ', false, Json::error_handler_t::replace), now);
    if (!userId) return Refuse(500, "the device could not be registered");
    return {200, settings.AuthenticateReply(*userId, now, origin)};
}

// The identifier alone picks the device; the id in the address is not consulted. NotFound is
// answered apart from Failed, so a repeated deletion gives 404 and not a server error.
Reply KitServer::Running::DeleteAccount(std::int64_t, const Form& form) {
    switch (store->DeleteDevice(form.Text("identifier"))) {
        case Store::Deletion::Deleted:
            spdlog::info("Kit server deleted an account.");
            return Ok();
        case Store::Deletion::NotFound:
            return Refuse(404, "there is no account for this device");
        case Store::Deletion::Failed:
            break;
    }
    return Refuse(500, "the account could not be deleted");
}

// Looks the device up by identifier and returns its stored user id, which callers use instead of
// the one in the address.
std::variant<std::int64_t, Reply> KitServer::Running::Sender(std::int64_t pathUserId, const Form& form) {
    std::optional<std::int64_t> userId = store->FindDevice(form.Text("identifier"));
    if (!userId) return Refuse(500, "the device could not be looked up");
    // The store reports a failed lookup as an empty optional and an unknown device as 0, so the
    // two need separate tests and get different statuses.
    if (*userId == 0) return Refuse(404, "this device is not registered; authenticate first");
    // A device that has only a stored configuration does not know its user id yet and sends 0.
    if (pathUserId != 0 && pathUserId != *userId) return Refuse(403, "the user id in the address is not this device's");
    return *userId;
}

// The fields are checked before the sender, so a malformed event is refused without a device
// lookup. The value may be negative but must be present.
Reply KitServer::Running::LogEvent(std::int64_t pathUserId, const Form& form) {
    std::string_view event = form.Text("event");
    if (event.empty()) return Refuse(400, "the field \"event\" is missing");
    std::optional<std::int64_t> value = ParseInteger(form.Text("value"));
    if (!value) return Refuse(400, "the field \"value\" must be a whole number");

    auto sender = Sender(pathUserId, form);
    if (auto* refusal = std::get_if<Reply>(&sender)) return *refusal;
    if (!store->AddEvent(std::get<std::int64_t>(sender), event, *value, NowSeconds()))
        return Refuse(500, "the event could not be stored");
    return Ok();
}

Reply KitServer::Running::AdRevenue(std::int64_t pathUserId, const Form& form) {
    std::optional<double> micro = ParseReal(form.Text("micro_revenue"));
    // Zero is accepted. ParseReal has already refused NaN, which would otherwise slip past this
    // comparison because NaN is not less than 0.
    if (!micro || *micro < 0) return Refuse(400, "the field \"micro_revenue\" must be a number of at least 0");

    auto sender = Sender(pathUserId, form);
    if (auto* refusal = std::get_if<Reply>(&sender)) return *refusal;
    // The record owns copies of the texts. Just the amount is validated; the other fields are
    // handed on as they were sent.
    kitserver::AdRevenueRecord record{*micro,
                                      std::string{form.Text("currency")},
                                      std::string{form.Text("placement")},
                                      std::string{form.Text("network")},
                                      std::string{form.Text("mediation")},
                                      std::string{form.Text("format")},
                                      std::string{form.Text("precision")}};
    if (!store->AddAdRevenue(std::get<std::int64_t>(sender), record, NowSeconds()))
        return Refuse(500, "the ad revenue could not be stored");
    return Ok();
}

// Checks the social fields first and the device last, so bad input costs no lookup. The names of
// networks are compared exactly, including case: "facebook" is refused.
std::variant<kitserver::SocialSender, Reply> KitServer::Running::SocialSenderOf(const Form& form) {
    std::string_view network = form.Text("network");
    if (network != "Facebook" && network != "Apple" && network != "GameServices")
        return Refuse(400, "the field \"network\" names no network this server knows");
    std::string_view userId = form.Text("user_id");
    if (userId.empty() || userId.size() > kMaxSocialIdBytes)
        return Refuse(400, "the field \"user_id\" must be 1 to 128 bytes");
    if (form.Text("token").size() > kMaxTokenBytes) return Refuse(400, "the field \"token\" is too long");
    // The id in the address of a social request is an app id and not a user id. Passing 0 makes
    // Sender skip the comparison, which would otherwise refuse the request with 403.
    auto device = Sender(0, form);
    if (auto* refusal = std::get_if<Reply>(&device)) return *refusal;
    return kitserver::SocialSender{network, userId, form.Text("token"), std::get<std::int64_t>(device)};
}

// Goes one step beyond SocialSenderOf by asking the store whether the sender may use the account.
// The account id is the result, while the sender comes back through the reference because Unlink
// also needs its device id.
std::variant<std::int64_t, Reply> KitServer::Running::OwnedAccount(const Form& form, kitserver::SocialSender& sender) {
    auto found = SocialSenderOf(form);
    if (auto* refusal = std::get_if<Reply>(&found)) return *refusal;
    // Filled in before the ownership test, so a sender that has been set does not by itself mean
    // that access was granted; callers go by the returned variant.
    sender = std::get<kitserver::SocialSender>(found);
    std::int64_t accountId = 0;
    switch (store->Owned(sender, accountId)) {
        case Store::Access::Granted:
            return accountId;
        case Store::Access::NotFound:
            return Refuse(404, "this account is not linked; link it first");
        case Store::Access::Refused:
            return Refuse(403, "this account is not the sender's");
        case Store::Access::Failed:
            break;
    }
    return Refuse(500, "the account could not be looked up");
}

// Uses SocialSenderOf and not OwnedAccount, which would answer 404 for an account that has not
// been linked yet.
Reply KitServer::Running::LinkSocialAccount(std::int64_t, const Form& form) {
    auto found = SocialSenderOf(form);
    if (auto* refusal = std::get_if<Reply>(&found)) return *refusal;
    std::string_view name = form.Text("name");
    if (name.size() > kMaxNameBytes) return Refuse(400, "the field \"name\" is too long");
    switch (store->Link(std::get<kitserver::SocialSender>(found), name)) {
        case Store::Access::Granted:
            return Ok();
        case Store::Access::Refused:
            return Refuse(403, "this account is not the sender's");
        // For a link request NotFound is no answer the client could act on, so it shares the 500
        // with Failed.
        case Store::Access::NotFound:
        case Store::Access::Failed:
            break;
    }
    return Refuse(500, "the account could not be linked");
}

// Passes the device id along with the account, because the link being removed is the one between
// these two.
Reply KitServer::Running::UnlinkSocialAccount(std::int64_t, const Form& form) {
    kitserver::SocialSender sender;
    auto account = OwnedAccount(form, sender);
    if (auto* refusal = std::get_if<Reply>(&account)) return *refusal;
    if (!store->Unlink(std::get<std::int64_t>(account), sender.deviceId))
        return Refuse(500, "the account could not be unlinked");
    return Ok();
}

Reply KitServer::Running::Save(std::int64_t, const Form& form) {
    kitserver::SocialSender sender;
    auto account = OwnedAccount(form, sender);
    if (auto* refusal = std::get_if<Reply>(&account)) return *refusal;
    // Find tells a missing field from an empty one, so an empty save is accepted and stored, while
    // a request without the field leaves the earlier save untouched.
    if (!form.Find("data")) return Refuse(400, "the field \"data\" is missing");
    if (!store->SaveData(std::get<std::int64_t>(account), form.Text("data")))
        return Refuse(500, "the data could not be saved");
    return Ok();
}

// An empty optional means that the read failed. An empty string is a valid result and goes out as
// empty "data" with status 200.
Reply KitServer::Running::Load(std::int64_t, const Form& form) {
    kitserver::SocialSender sender;
    auto account = OwnedAccount(form, sender);
    if (auto* refusal = std::get_if<Reply>(&account)) return *refusal;
    std::optional<std::string> data = store->LoadData(std::get<std::int64_t>(account));
    if (!data) return Refuse(500, "the data could not be loaded");
    Json body = {{"result", "ok"}, {"data", *data}};
    return {200, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// Checks the score's own fields before the account, so that a bad score is refused without
// touching the store. Empty names and pictures are allowed.
Reply KitServer::Running::SubmitScore(std::int64_t, const Form& form) {
    std::string_view leaderboard = form.Text("leaderboard");
    if (leaderboard.empty() || leaderboard.size() > kMaxSocialIdBytes)
        return Refuse(400, "the field \"leaderboard\" must be 1 to 128 bytes");
    std::optional<std::int64_t> score = ParseInteger(form.Text("score"));
    if (!score) return Refuse(400, "the field \"score\" must be a whole number");
    std::string_view name = form.Text("name");
    std::string_view picture = form.Text("picture");
    if (name.size() > kMaxNameBytes) return Refuse(400, "the field \"name\" is too long");
    // Other players' games fetch it: a web address or nothing.
    if (picture.size() > kMaxPictureUrlBytes ||
        (!picture.empty() && !picture.starts_with("https://") && !picture.starts_with("http://")))
        return Refuse(400, "the field \"picture\" must be a web address");

    // Holds the sender that OwnedAccount fills in; just the account id is used after that.
    kitserver::SocialSender sender;
    auto account = OwnedAccount(form, sender);
    if (auto* refusal = std::get_if<Reply>(&account)) return *refusal;
    if (!store->AddScore(std::get<std::int64_t>(account), leaderboard, *score, name, picture, NowSeconds()))
        return Refuse(500, "the score could not be stored");
    return Ok();
}

// Returns one page of a leaderboard. It reads the whole ranking for the time span, works out the
// index of the first row and copies out up to count rows, with the starts of the neighbouring
// pages. Unlike the other score and save actions it asks for no social account.
Reply KitServer::Running::Scores(std::int64_t, const Form& form) {
    std::string_view leaderboard = form.Text("leaderboard");
    if (leaderboard.empty() || leaderboard.size() > kMaxSocialIdBytes)
        return Refuse(400, "the field \"leaderboard\" must be 1 to 128 bytes");
    std::optional<std::int64_t> start = ParseInteger(form.Text("start"));
    // Positions count from 0, so 0 is the top row. The upper bound also keeps the page sums below
    // far from 64-bit overflow.
    if (!start || *start < -1 || *start > kLargestId)
        return Refuse(400, "the field \"start\" must be a position, or -1 for the sender's own place");
    std::optional<std::int64_t> count = ParseInteger(form.Text("count"));
    if (!count || *count < 1 || *count > kMaxPageRows) return Refuse(400, "the field \"count\" must be 1 to 200");
    std::optional<std::int64_t> currentScore = ParseInteger(form.Text("current_score"));
    if (!currentScore) return Refuse(400, "the field \"current_score\" must be a whole number");
    // Spans reach back from now: a day, a week, thirty days, a year.
    static const std::map<std::string_view, std::int64_t> kSpanDays{
        {"today", 1}, {"week", 7}, {"month", 30}, {"year", 365}};
    auto span = kSpanDays.find(form.Text("time_span"));
    if (span == kSpanDays.end()) return Refuse(400, "the field \"time_span\" must be today, week, month or year");
    // Any other value, or none at all, counts as no and is not refused.
    bool unique = form.Text("unique") == "yes";

    // A device that has not registered yet still sees the board, with no row of its own.
    std::optional<std::int64_t> device = store->FindDevice(form.Text("identifier"));
    // Three cases share one optional: empty for a failed lookup, 0 for a device without an
    // account, and otherwise the account id. An unregistered device passes its 0 straight on and
    // skips the account lookup.
    std::optional<std::int64_t> me = device && *device != 0 ? store->LatestAccountOf(*device) : device;
    // The oldest time to include: "week" gives now minus 7 * 86400, which is 604800 seconds.
    auto rows = store->Ranking(leaderboard, NowSeconds() - span->second * 86400, unique);
    // Tests both results together, so that a failed device lookup is not mistaken for a sender who
    // has no row.
    if (!me || !rows) return Refuse(500, "the scores could not be read");

    auto total = static_cast<std::int64_t>(rows->size());
    std::int64_t first = *start;
    if (first < 0) {
        // The sender's own place: their best row, else where their current score would stand.
        auto own = std::find_if(rows->begin(), rows->end(),
                                [&](const kitserver::ScoreRow& row) { return *me != 0 && row.accountId == *me; });
        // Without a row of their own, the sender stands below the rows with a strictly higher
        // score. With scores 90, 70 and 50 and a current score of 70, one row is higher, so the
        // place is 1, level with the equal score.
        std::int64_t place = own != rows->end()
                                 ? own - rows->begin()
                                 : std::count_if(rows->begin(), rows->end(), [&](const kitserver::ScoreRow& row) {
                                       return row.score > *currentScore;
                                   });
        // Puts the sender near the middle of the page. Place 12 with a count of 10 starts at row 7
        // and covers 7 to 16; place 3 would start at -2 and is held at 0.
        first = std::max<std::int64_t>(0, place - *count / 2);
    }
    Json scores = Json::array();
    // A start at or beyond the last row leaves the list empty and is not an error. For 20 rows,
    // start 15 and count 10, the loop covers 15 to 19, and "next" becomes -1 because 25 is not
    // below 20.
    for (std::int64_t i = first; i < std::min(total, first + *count); ++i) {
        const kitserver::ScoreRow& row = (*rows)[static_cast<std::size_t>(i)];
        // The id goes out as text, in the same form as "my_id" below, so the client can compare
        // the two directly.
        scores.push_back({{"userId", std::to_string(row.accountId)},
                          {"name", row.name},
                          {"score", row.score},
                          {"picture", row.picture}});
    }
    // "previous" and "next" start the neighbouring pages; -1 where there is none. "rank" is the number of
    // rows ranked above the page.
    Json body = {{"result", "ok"},
                 {"scores", std::move(scores)},
                 {"previous", first > 0 ? std::max<std::int64_t>(0, first - *count) : -1},
                 {"next", first + *count < total ? first + *count : -1},
                 {"rank", first},
                 {"my_id", *me != 0 ? std::to_string(*me) : std::string()}};
    return {200, body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// Serves just the pictures that the settings list. A name that fits the route pattern but is not
// listed gets 404, even if such a file exists in the folder.
void KitServer::Running::ServePicture(const httplib::Request& request, httplib::Response& response) {
    auto picture = std::find_if(settings.pictures.begin(), settings.pictures.end(),
                                [&](const auto& p) { return p.path == request.path; });
    if (picture == settings.pictures.end()) {
        response.status = 404;
        return;
    }
    // The path is a plain name checked by the settings, so it stays inside the pictures folder.
    std::ifstream file(picturesDir / picture->path.substr(std::string_view{"/pictures/"}.size()), std::ios::binary);
    // Reads the whole file into memory. If it could not be opened, the stream is already in a
    // failed state, and the test below turns that into a 404.
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file) {
        response.status = 404;
        return;
    }
    response.set_content(std::move(bytes).str(), "image/png");
}

// Each early return destroys the half-built Running, which closes what was opened so far. That is
// sound because the listening thread is created last and is joined before the one return that
// follows it.
std::unique_ptr<KitServer> KitServer::Start(const KitServerOptions& options, std::string& error) {
    if (options.port < 0 || options.port > 65535) {
        error = "the port must be from 0 to 65535";
        return nullptr;
    }
    auto running = std::make_unique<Running>();
    std::optional<kitserver::Settings> settings = kitserver::Settings::Parse(options.settingsJson, error);
    if (!settings) return nullptr;
    running->settings = std::move(*settings);
    running->picturesDir = options.picturesDir.empty() ? ProgramAssetsFolder() / "pictures" : options.picturesDir;

    std::error_code folderError;
    // The error_code overload keeps a failure from throwing. The code is not examined here;
    // whether Store::Open succeeds decides if the start goes on.
    std::filesystem::create_directories(options.dataDir, folderError);
    running->store = Store::Open(options.dataDir / kDatabaseName, error);
    if (!running->store) return nullptr;

    httplib::Server& server = running->server;
    // A larger body is refused by httplib with 413 before an action sees it, and the error handler
    // adds the reason.
    server.set_payload_max_length(running->settings.maxRequestBytes);
    // One game talks to it: a few threads are plenty, and they are idle threads inside the game's process.
    server.new_task_queue = [] { return new httplib::ThreadPool(4); };
    // Both limits are in seconds. They free a pool thread from a client that stops sending or
    // receiving halfway.
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    // An idle kept-alive connection holds its thread, and Stop waits for it: keep the wait short.
    server.set_keep_alive_timeout(1);
    // httplib's default also sets SO_REUSEPORT, which would let a second server share the port and take some of
    // the requests. Reusing the address alone still allows a quick restart.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Comes before the port is bound, so no connection can be accepted while routes are still
    // missing.
    running->Route();

    // Brings both ways of binding to one result: the bound port, or a value that is not positive.
    // A requested port that is taken gives -1 and ends in the error below.
    int port = options.port == 0 ? server.bind_to_any_port(kLoopback)
                                 : (server.bind_to_port(kLoopback, options.port) ? options.port : -1);
    if (port <= 0) {
        error = options.port == 0 ? "no free port on 127.0.0.1"
                                  : "cannot listen on 127.0.0.1:" + std::to_string(options.port) + " (is it in use?)";
        return nullptr;
    }
    running->port = port;
    running->origin = std::string{"http://"} + kLoopback + ":" + std::to_string(port);

    // The thread needs an address that stays valid after the unique_ptr is moved into the
    // KitServer; the move changes the owner but not the object.
    Running* raw = running.get();
    running->thread = std::thread{[raw] {
        raw->server.listen_after_bind();
        raw->listenEnded = true;
    }};
    // The port already queues connections; waiting for the loop makes a Stop right after Start reach it.
    while (!server.is_running() && !running->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    if (running->listenEnded) {
        // Destroying a std::thread that is still joinable ends the program, so the finished thread
        // is joined before Running is dropped.
        running->thread.join();
        error = "the server on 127.0.0.1:" + std::to_string(port) + " stopped at once";
        return nullptr;
    }
    spdlog::info("Kit server listening on {}/api/, database {}", running->origin,
                 (options.dataDir / kDatabaseName).string());
    // The constructor is private, which make_unique cannot reach, hence the plain new.
    return std::unique_ptr<KitServer>{new KitServer(std::move(running))};
}

// The initialiser moves from the parameter, which hides the member of the same name.
KitServer::KitServer(std::unique_ptr<Running> running) : running(std::move(running)) {}

// Without this call the thread member would be destroyed while joinable, which calls
// std::terminate.
KitServer::~KitServer() {
    Stop();
}

void KitServer::Stop() {
    // After the first join the thread is no longer joinable, so a second call, such as the
    // destructor's after an explicit Stop, returns here.
    if (!running->thread.joinable()) return;
    running->server.stop();
    // The listening loop returns after its thread pool has shut down, so once join is back no
    // handler uses the store any more.
    running->thread.join();
    spdlog::info("Kit server stopped.");
}

// Keeps its value after Stop, as do the addresses built from the origin, although nothing answers
// there any longer.
int KitServer::Port() const {
    return running->port;
}

std::string KitServer::Endpoint() const {
    return running->origin + "/api/";
}

std::string KitServer::PrivacyUrl() const {
    return running->origin + "/privacy";
}

}  // namespace host
