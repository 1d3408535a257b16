#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Platform.h"

namespace host {

/// Whether some interface other than the loopback is up and running with an address that can be routed (not
/// only a link-local one): what a request to another machine needs at the least.
bool MachineHasNetwork();

/// Whether an http or https address names this machine: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackUrl(std::string_view url);

struct CurlLibrary;

/// Web requests over libcurl, all run by one worker thread so that nothing (name look-ups, the first load
/// of the certificate store, slow servers) holds up a frame. Only http and https are spoken, also after
/// redirects, so an address from a server cannot read local files.
class CurlWebClient : public engine::IWebClient {
public:
    struct Options {
        std::size_t maxReplyBytes = 8u << 20;  // a longer reply fails instead of filling memory
        /// Whether the machine has a network connection; empty asks its interfaces (MachineHasNetwork).
        std::function<bool()> machineHasNetwork;
        /// The libcurl opened, with the worker, at the first request; if it cannot be, every request fails.
        std::string library = "libcurl.so.4";
    };

    CurlWebClient() : CurlWebClient(Options{}) {}
    explicit CurlWebClient(Options options);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    engine::WebRequestId Start(engine::WebRequest request) override;
    std::optional<engine::WebResponse> Poll(engine::WebRequestId id) override;
    void Cancel(engine::WebRequestId id) override;
    /// This machine's own loopback always; anything else while the machine has a network connection. A server
    /// that refuses or does not answer is no missing network: its requests fail as they are made.
    bool IsReachable(std::string_view url) const override;

private:
    struct Transfer;

    void Run();
    void Wake();
    engine::WebResponse Unavailable() const;
    void Begin(engine::WebRequestId id, const engine::WebRequest& request);
    void Finish(Transfer& transfer, int curlResult);

    const Options options;

    mutable std::mutex mutex;  // guards the library and multi while the worker sets them, and all below
    const CurlLibrary* curl = nullptr;
    void* multi = nullptr;     // CURLM, used only by the worker once set (and by wake-up calls)
    bool unavailable = false;  // the library could not be opened: requests fail as they come
    engine::WebRequestId lastId = 0;
    std::unordered_set<engine::WebRequestId> live;  // started, and neither handed out nor cancelled
    std::vector<std::pair<engine::WebRequestId, engine::WebRequest>> toStart;
    std::vector<engine::WebRequestId> toCancel;
    std::unordered_map<engine::WebRequestId, engine::WebResponse> finished;

    std::unordered_map<engine::WebRequestId, std::unique_ptr<Transfer>> transfers;  // the worker's own
    std::atomic<bool> stopping{false};
    std::thread worker;
};

}  // namespace host
