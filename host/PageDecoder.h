#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace host {

/// One level of a texture's mipmap chain, as premultiplied RGBA rows without padding.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Converts any surface to RGBA bytes with premultiplied alpha; null when SDL cannot convert it.
SDL_Surface* PremultipliedRgba(SDL_Surface* source);

/// The levels below a picture in its mipmap chain, each half the one above (rounded down, at least one pixel)
/// down to 1 x 1, by a box filter over premultiplied RGBA. Made where the page is decoded: a software GL
/// spends far longer making them itself.
std::vector<MipLevel> SmallerLevels(const std::uint8_t* rgba, int width, int height, int pitchBytes);

/// A page read from its file, ready to upload: premultiplied RGBA and the rest of its mipmap chain.
struct DecodedPage {
    DecodedPage() = default;
    ~DecodedPage();
    DecodedPage(const DecodedPage&) = delete;
    DecodedPage& operator=(const DecodedPage&) = delete;

    SDL_Surface* surface = nullptr;  // null when the page could not be read; `error` says why
    std::vector<MipLevel> smaller;
    std::string error;
};

/// Reads picture pages on worker threads. A page is asked for ahead of need with Request and collected with
/// TakeFinished, or fetched at once with Wait, which decodes on the calling thread when no worker has begun.
/// Each page is decoded at most once per request; a finished page is held only until it is taken.
class PageDecoder {
public:
    /// `files` are relative to `folder`; `workers` threads are started (at least one).
    PageDecoder(std::filesystem::path folder, std::vector<std::string> files, int workers);
    /// Stops the workers after the page each is decoding; pages not taken are freed.
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    /// Queues the page unless it is already queued, being decoded or finished. An urgent page goes ahead of
    /// the pages decoded ahead of need.
    void Request(std::size_t page, bool urgent = false);
    /// The decoded page, waiting for it when a worker has it; hands it over (a later Wait decodes again).
    std::unique_ptr<DecodedPage> Wait(std::size_t page);
    /// The pages finished since the last call, each with its index.
    std::vector<std::pair<std::size_t, std::unique_ptr<DecodedPage>>> TakeFinished();
    /// Whether the page is queued, being decoded or finished and not yet taken.
    bool Pending(std::size_t page) const;

    std::size_t PageCount() const { return files.size(); }

private:
    enum class State : std::uint8_t { Idle, Queued, Decoding, Finished };

    std::unique_ptr<DecodedPage> Decode(std::size_t page) const;
    void Work();

    const std::filesystem::path folder;
    const std::vector<std::string> files;
    mutable std::mutex mutex;
    std::condition_variable wake;      // workers: a page is queued, or stop
    std::condition_variable finished;  // Wait: a page is finished
    std::deque<std::size_t> queue;
    std::vector<State> states;
    std::vector<std::unique_ptr<DecodedPage>> done;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace host
