#include "host/CurlWebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>

#include <utility>

#include "engine/Web.h"

namespace host {

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

bool MachineHasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // nothing to go by: let the request find out
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
        if (!entry->ifa_addr || (entry->ifa_flags & kLive) != kLive || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            std::uint32_t host = ntohl(address->sin_addr.s_addr);
            found = (host >> 16) != 0xA9FE;  // 169.254.0.0/16 is link-local
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            found = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&address->sin6_addr);
        }
    }
    freeifaddrs(interfaces);
    return found;
}

bool IsLoopbackUrl(std::string_view url) {
    CURLU* parts = curl_url();
    char* host = nullptr;
    bool loopback = false;
    if (curl_url_set(parts, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string_view name = host;
        in_addr v4{};
        in6_addr v6{};
        if (name.starts_with('[') && name.ends_with(']')) {
            std::string inner(name.substr(1, name.size() - 2));
            loopback = inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
        } else if (inet_pton(AF_INET, host, &v4) == 1) {
            loopback = (ntohl(v4.s_addr) >> 24) == 127;
        } else {
            loopback = name == "localhost";
        }
    }
    curl_free(host);
    curl_url_cleanup(parts);
    return loopback;
}

struct CurlWebClient::Transfer {
    engine::WebRequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (self->body.size() + bytes > self->maxBytes) {
            self->tooLong = true;
            return 0;  // curl stops the transfer
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

CurlWebClient::CurlWebClient(Options options) : options(std::move(options)) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) spdlog::error("Web: libcurl could not be set up; every request will fail.");
    multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    stopping = true;
    curl_multi_wakeup(Multi(multi));
    worker.join();
    for (auto& [id, transfer] : transfers) curl_multi_remove_handle(Multi(multi), transfer->easy);
    transfers.clear();
    curl_multi_cleanup(Multi(multi));
}

engine::WebRequestId CurlWebClient::Start(engine::WebRequest request) {
    engine::WebRequestId id;
    {
        std::lock_guard lock(mutex);
        id = ++lastId;
        live.insert(id);
        toStart.emplace_back(id, std::move(request));
    }
    curl_multi_wakeup(Multi(multi));
    return id;
}

std::optional<engine::WebResponse> CurlWebClient::Poll(engine::WebRequestId id) {
    std::lock_guard lock(mutex);
    auto it = finished.find(id);
    if (it == finished.end()) return std::nullopt;
    engine::WebResponse response = std::move(it->second);
    finished.erase(it);
    live.erase(id);
    return response;
}

void CurlWebClient::Cancel(engine::WebRequestId id) {
    {
        std::lock_guard lock(mutex);
        if (live.erase(id) == 0) return;
        if (finished.erase(id) > 0) return;
        std::erase_if(toStart, [id](const auto& entry) { return entry.first == id; });
        toCancel.push_back(id);
    }
    curl_multi_wakeup(Multi(multi));
}

bool CurlWebClient::IsReachable(std::string_view url) const {
    if (IsLoopbackUrl(url)) return true;
    return options.machineHasNetwork ? options.machineHasNetwork() : MachineHasNetwork();
}

void CurlWebClient::Run() {
    while (!stopping) {
        std::vector<std::pair<engine::WebRequestId, engine::WebRequest>> starting;
        std::vector<engine::WebRequestId> cancelling;
        {
            std::lock_guard lock(mutex);
            starting.swap(toStart);
            cancelling.swap(toCancel);
        }
        for (engine::WebRequestId id : cancelling) {
            if (auto it = transfers.find(id); it != transfers.end()) {
                curl_multi_remove_handle(Multi(multi), it->second->easy);
                transfers.erase(it);
            }
        }
        for (const auto& [id, request] : starting) Begin(id, request);

        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            int result = message->data.result;
            curl_multi_remove_handle(Multi(multi), transfer->easy);
            Finish(*transfer, result);
            transfers.erase(transfer->id);
        }
        curl_multi_poll(Multi(multi), nullptr, 0, 1000, nullptr);
    }
}

void CurlWebClient::Begin(engine::WebRequestId id, const engine::WebRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBytes = options.maxReplyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        Finish(*transfer, CURLE_FAILED_INIT);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (request.method == engine::WebRequest::Method::PostForm) {
        // curl labels a body set this way application/x-www-form-urlencoded.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, engine::EncodeForm(request.form).c_str());
        // A form carries the kit's key and the device's identifier: a redirect, which could lead to plain http,
        // is never followed, and its 3xx answer fails the call.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    }
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        Finish(*transfer, CURLE_FAILED_INIT);
        return;
    }
    transfers.emplace(id, std::move(transfer));
}

void CurlWebClient::Finish(Transfer& transfer, int curlResult) {
    auto code = static_cast<CURLcode>(curlResult);
    engine::WebResponse response;
    response.transportOk = code == CURLE_OK;
    if (response.transportOk) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
    } else if (transfer.tooLong) {
        response.error = "the reply is longer than " + std::to_string(options.maxReplyBytes) + " bytes";
    } else {
        response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    }
    std::lock_guard lock(mutex);
    if (live.contains(transfer.id)) finished.emplace(transfer.id, std::move(response));
}

}  // namespace host
