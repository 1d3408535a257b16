#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Platform.h"

namespace host {

/// Web requests over libcurl, all run by one worker thread so that nothing (name look-ups, the first load
/// of the certificate store, slow servers) holds up a frame. Only http and https are spoken, also after
/// redirects, so an address from a server cannot read local files.
class CurlWebClient : public engine::IWebClient {
public:
    struct Options {
        std::size_t maxReplyBytes = 8u << 20;  // a longer reply fails instead of filling memory
    };

    CurlWebClient() : CurlWebClient(Options{}) {}
    explicit CurlWebClient(Options options);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    engine::WebRequestId Start(engine::WebRequest request) override;
    std::optional<engine::WebResponse> Poll(engine::WebRequestId id) override;
    void Cancel(engine::WebRequestId id) override;
    /// False while the last requests all failed to connect (and the last of them did so recently, so
    /// that a caller waiting for the network tries again now and then).
    bool IsReachable() const override;

private:
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    void Run();
    void Begin(engine::WebRequestId id, const engine::WebRequest& request);
    void Finish(Transfer& transfer, int curlResult);

    const Options options;
    void* multi = nullptr;  // CURLM, touched only by the worker (and its wake-up call)

    mutable std::mutex mutex;  // guards everything below up to the worker
    engine::WebRequestId lastId = 0;
    std::unordered_set<engine::WebRequestId> live;  // started, and neither handed out nor cancelled
    std::vector<std::pair<engine::WebRequestId, engine::WebRequest>> toStart;
    std::vector<engine::WebRequestId> toCancel;
    std::unordered_map<engine::WebRequestId, engine::WebResponse> finished;
    int connectFailuresInRow = 0;
    Clock::time_point lastConnectFailure;

    std::unordered_map<engine::WebRequestId, std::unique_ptr<Transfer>> transfers;  // the worker's own
    std::atomic<bool> stopping{false};
    std::thread worker;
};

}  // namespace host
