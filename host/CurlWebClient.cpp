/*
 * Runs web requests on one worker thread, over a libcurl that is loaded by name at run time. Start
 * queues a request under the mutex and wakes the worker; Run empties the queues, Begin hands each
 * request to curl's multi handle, and Finish files the outcome, which Poll gives out once. Cancel
 * strikes the id from the live set at once and leaves it to the worker to drop the transfer. The
 * transfer table belongs to the worker until the destructor has joined it. Two free functions tell
 * whether the machine has a network and whether an address is its own.
 */
#include "host/CurlWebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>

#include <map>
#include <string>
#include <utility>

#include "engine/Web.h"

namespace host {

// libcurl is opened when the first request or address check needs it rather than linked: it brings some thirty
// libraries of its own (TLS, name services, compression, directories) whose loading and set-up held up every
// launch by some 4 ms before the first picture, which needs none of them.
struct CurlLibrary {
    // OpenCurl hands out this table only with every pointer filled, so callers use the entries
    // without a null check.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    // Variadic, so an argument is passed as it is written: an option that takes a long needs one,
    // as in 1L, not a plain int.
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

namespace {

/// The library of that name, opened and set up once for the process; null, said once in the log, if it cannot be.
const CurlLibrary* OpenCurl(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    // Held through loading and set-up, so a second thread asking meanwhile waits for the finished
    // table instead of setting curl up twice.
    std::lock_guard lock(mutex);
    if (auto it = opened.find(name); it != opened.end()) return it->second.get();
    // The empty slot goes in before the attempt. Each failure below leaves it null, so later calls
    // find it above and return null without another try or another log line.
    std::unique_ptr<CurlLibrary>& slot = opened[name];
    // RTLD_NOW resolves the library's functions here, so one that cannot be resolved fails the
    // opening rather than a later request. RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded later.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        spdlog::error("Web: {} could not be opened ({}); every request will fail.", name, dlerror());
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    bool complete = true;
    // Casts each symbol to the type of the entry it fills. One missing symbol clears `complete`
    // for good, and the rest are still looked up.
    auto bind = [&](auto& entry, const char* symbol) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, symbol));
        complete = complete && entry != nullptr;
    };
    bind(curl->globalInit, "curl_global_init");
    bind(curl->easyInit, "curl_easy_init");
    bind(curl->easySetopt, "curl_easy_setopt");
    bind(curl->easyGetinfo, "curl_easy_getinfo");
    bind(curl->easyCleanup, "curl_easy_cleanup");
    bind(curl->easyStrerror, "curl_easy_strerror");
    bind(curl->multiInit, "curl_multi_init");
    bind(curl->multiAddHandle, "curl_multi_add_handle");
    bind(curl->multiRemoveHandle, "curl_multi_remove_handle");
    bind(curl->multiPerform, "curl_multi_perform");
    bind(curl->multiInfoRead, "curl_multi_info_read");
    bind(curl->multiPoll, "curl_multi_poll");
    bind(curl->multiWakeup, "curl_multi_wakeup");
    bind(curl->multiCleanup, "curl_multi_cleanup");
    bind(curl->url, "curl_url");
    bind(curl->urlSet, "curl_url_set");
    bind(curl->urlGet, "curl_url_get");
    bind(curl->urlCleanup, "curl_url_cleanup");
    bind(curl->free, "curl_free");
    if (!complete) {
        spdlog::error("Web: {} is older than this game needs; every request will fail.", name);
        return nullptr;
    }
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        spdlog::error("Web: {} could not be set up; every request will fail.", name);
        return nullptr;
    }
    slot = std::move(curl);
    // The pointer stays good after the lock is released: the map owns the table through a
    // unique_ptr and no entry is ever erased.
    return slot.get();
}

constexpr const char* kCurl = "libcurl.so.4";

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

bool MachineHasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // nothing to go by: let the request find out
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        // Both flags are required: an interface can be switched on (IFF_UP) without being
        // operational (IFF_RUNNING), as with an unplugged cable.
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
    const CurlLibrary* curl = OpenCurl(kCurl);
    if (curl == nullptr) return false;
    CURLU* parts = curl->url();
    char* host = nullptr;
    bool loopback = false;
    if (curl->urlSet(parts, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl->urlGet(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string_view name = host;
        in_addr v4{};
        in6_addr v6{};
        if (name.starts_with('[') && name.ends_with(']')) {
            // curl returns an IPv6 host in its brackets, which inet_pton does not accept, so [::1]
            // is tested as ::1.
            std::string inner(name.substr(1, name.size() - 2));
            loopback = inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
        } else if (inet_pton(AF_INET, host, &v4) == 1) {
            loopback = (ntohl(v4.s_addr) >> 24) == 127;
        } else {
            loopback = name == "localhost";
        }
    }
    // Freed only now because `name` is a view into this string. It is still null if parsing
    // failed, which curl_free accepts.
    curl->free(host);
    curl->urlCleanup(parts);
    return loopback;
}

// One request in flight. It lives behind a unique_ptr because curl keeps raw pointers to it and to
// its error buffer, so its address must not change. Its easy handle has to leave the multi handle
// before this is destroyed, as the destructor cleans the handle up.
struct CurlWebClient::Transfer {
    const CurlLibrary* curl = nullptr;
    engine::WebRequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // A reply of exactly maxBytes still passes. Returning fewer bytes than were handed over
        // makes curl end the transfer with a write error, and `tooLong` lets Finish name the real
        // cause.
        if (self->body.size() + bytes > self->maxBytes) {
            self->tooLong = true;
            return 0;  // curl stops the transfer
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

CurlWebClient::CurlWebClient(Options options) : options(std::move(options)) {}

CurlWebClient::~CurlWebClient() {
    // Set before the wake-up, so the worker sees it when it leaves its poll. If the worker has not
    // made its multi handle yet, Wake does nothing and Run finds the flag before its first turn.
    stopping = true;
    Wake();
    if (worker.joinable()) worker.join();
    if (multi == nullptr) return;
    // The worker has ended, so its table can be touched here. The order matters: handles leave the
    // multi handle, are cleaned up with their transfers, and only then does the multi handle go.
    for (auto& [id, transfer] : transfers) curl->multiRemoveHandle(Multi(multi), transfer->easy);
    transfers.clear();
    curl->multiCleanup(Multi(multi));
}

void CurlWebClient::Wake() {
    // Takes the mutex itself, which is not recursive, so callers must have released it first;
    // Start and Cancel close their locked blocks for that reason.
    std::lock_guard lock(mutex);
    if (multi != nullptr) curl->multiWakeup(Multi(multi));
}

engine::WebRequestId CurlWebClient::Start(engine::WebRequest request) {
    engine::WebRequestId id;
    {
        std::lock_guard lock(mutex);
        id = ++lastId;
        live.insert(id);
        if (unavailable) {
            finished.emplace(id, Unavailable());
            return id;
        }
        toStart.emplace_back(id, std::move(request));
        // The worker, and with it the library, starts with the first request.
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }
    Wake();
    return id;
}

// Hands a response out once and forgets the id. A request still under way, a cancelled one and one
// already handed out all give nullopt.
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
        // Nothing to do for an id that is unknown, already cancelled or already handed out.
        if (live.erase(id) == 0) return;
        if (finished.erase(id) > 0) return;
        std::erase_if(toStart, [id](const auto& entry) { return entry.first == id; });
        // The worker may have taken the request already, so it is told in any case; it ignores an
        // id that it has no transfer for.
        toCancel.push_back(id);
    }
    Wake();
}

bool CurlWebClient::IsReachable(std::string_view url) const {
    // Asked first, so that a server on this machine counts as reachable even with no network at
    // all.
    if (IsLoopbackUrl(url)) return true;
    return options.machineHasNetwork ? options.machineHasNetwork() : MachineHasNetwork();
}

engine::WebResponse CurlWebClient::Unavailable() const {
    engine::WebResponse response;
    response.error = options.library + " could not be opened";
    return response;
}

void CurlWebClient::Run() {
    const CurlLibrary* library = OpenCurl(options.library);
    void* made = library != nullptr ? library->multiInit() : nullptr;
    {
        std::lock_guard lock(mutex);
        curl = library;
        multi = made;
        if (made == nullptr) {
            // Nothing can be sent: what waits fails now, and what comes later fails as it is asked for.
            unavailable = true;
            for (auto& [id, request] : toStart) finished.emplace(id, Unavailable());
            toStart.clear();
            return;
        }
    }
    while (!stopping) {
        std::vector<std::pair<engine::WebRequestId, engine::WebRequest>> starting;
        std::vector<engine::WebRequestId> cancelling;
        {
            std::lock_guard lock(mutex);
            // The queues are swapped out so that the lock is not held during curl's work; Finish,
            // which Begin may call, takes the same mutex.
            starting.swap(toStart);
            cancelling.swap(toCancel);
        }
        for (engine::WebRequestId id : cancelling) {
            if (auto it = transfers.find(id); it != transfers.end()) {
                curl->multiRemoveHandle(Multi(multi), it->second->easy);
                transfers.erase(it);
            }
        }
        for (const auto& [id, request] : starting) Begin(id, request);

        int running = 0;
        curl->multiPerform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl->multiInfoRead(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Read before the handle is removed, because removing it invalidates the message.
            int result = message->data.result;
            curl->multiRemoveHandle(Multi(multi), transfer->easy);
            Finish(*transfer, result);
            transfers.erase(transfer->id);
        }
        // Waits for socket activity, a wake-up or at most a second. curl remembers a wake-up sent
        // before the poll begins, so a request queued since the swap above is not kept waiting.
        curl->multiPoll(Multi(multi), nullptr, 0, 1000, nullptr);
    }
}

void CurlWebClient::Begin(engine::WebRequestId id, const engine::WebRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->curl = curl;
    transfer->id = id;
    transfer->maxBytes = options.maxReplyBytes;
    transfer->easy = curl->easyInit();
    CURL* easy = transfer->easy;
    if (!easy) {
        Finish(*transfer, CURLE_FAILED_INIT);
        return;
    }
    // curl copies the address, but the private pointer, the error buffer and the write target stay
    // pointers into the transfer. NOSIGNAL keeps curl from using signals for its timeouts, which
    // would not suit a worker thread.
    auto set = curl->easySetopt;
    set(easy, CURLOPT_URL, request.url.c_str());
    set(easy, CURLOPT_PRIVATE, transfer.get());
    set(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    set(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    set(easy, CURLOPT_WRITEDATA, transfer.get());
    set(easy, CURLOPT_NOSIGNAL, 1L);
    set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    set(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.timeoutSeconds > 0) {
        set(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (request.method == engine::WebRequest::Method::PostForm) {
        // curl labels a body set this way application/x-www-form-urlencoded.
        set(easy, CURLOPT_COPYPOSTFIELDS, engine::EncodeForm(request.form).c_str());
        // A form carries the kit's key and the device's identifier: a redirect, which could lead to plain http,
        // is never followed, and its 3xx answer fails the call.
        set(easy, CURLOPT_FOLLOWLOCATION, 0L);
    } else {
        set(easy, CURLOPT_HTTPGET, 1L);
        set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(easy, CURLOPT_FOLLOWLOCATION, 1L);
        set(easy, CURLOPT_MAXREDIRS, 5L);
    }
    // On failure the transfer never enters the table and is destroyed on return, after Finish has
    // filed the error.
    if (curl->multiAddHandle(Multi(multi), easy) != CURLM_OK) {
        Finish(*transfer, CURLE_FAILED_INIT);
        return;
    }
    transfers.emplace(id, std::move(transfer));
}

void CurlWebClient::Finish(Transfer& transfer, int curlResult) {
    auto code = static_cast<CURLcode>(curlResult);
    engine::WebResponse response;
    // Only the transport is judged here: a 404 that arrives whole is transportOk with status 404,
    // and the caller has to look at the status.
    response.transportOk = code == CURLE_OK;
    if (response.transportOk) {
        long status = 0;
        curl->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
    } else if (transfer.tooLong) {
        response.error = "the reply is longer than " + std::to_string(options.maxReplyBytes) + " bytes";
    } else {
        response.error = transfer.errorText[0] ? transfer.errorText : curl->easyStrerror(code);
    }
    std::lock_guard lock(mutex);
    // A request cancelled while it ran is no longer live; filing its response would leave an entry
    // that Poll is never expected to collect.
    if (live.contains(transfer.id)) finished.emplace(transfer.id, std::move(response));
}

}  // namespace host
