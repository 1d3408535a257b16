/*
 * Decodes picture pages on worker threads and prepares them for upload, with colours premultiplied
 * and the smaller mipmap levels built. Request queues a page, Work takes it from the queue and
 * runs Decode, and TakeFinished or Wait hands the result to the caller and sets the page back to
 * Idle. The queue, the page states, the finished pages and the stop flag are shared under one
 * mutex, which is released while a page is decoded.
 */
#include "host/PageDecoder.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <utility>

namespace host {

namespace {

/// Multiplies colour by alpha in place, rounding to nearest: (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded
/// for every product of two bytes.
void Premultiply(SDL_Surface* surface) {
    // Rows are stepped by pitch, since SDL may pad them. In this format the bytes of a pixel are
    // R, G, B, A on a little-endian machine, so p[3] is alpha.
    for (int y = 0; y < surface->h; ++y) {
        auto* p = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c) {
                // With colour 200 and alpha 128, t is 25728, t >> 8 is 100, and the result is
                // 25828 >> 8 = 100, the rounded value of 25600 / 255.
                const unsigned t = p[c] * a + 128;
                p[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
            }
        }
    }
}

}  // namespace

SDL_Surface* PremultipliedRgba(SDL_Surface* source) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ABGR8888, 0);
    if (surface != nullptr) Premultiply(surface);
    return surface;
}

// Each pass reads the level made by the pass before, beginning with the caller's picture. A 5 x 3
// picture gives 2 x 1 and then 1 x 1; a 1 x 1 picture gives an empty list.
std::vector<MipLevel> SmallerLevels(const std::uint8_t* rgba, int width, int height, int pitchBytes) {
    std::vector<MipLevel> levels;
    const std::uint8_t* above = rgba;
    int aboveWidth = width;
    int aboveHeight = height;
    int abovePitch = pitchBytes;
    while (aboveWidth > 1 || aboveHeight > 1) {
        MipLevel level{std::max(1, aboveWidth / 2), std::max(1, aboveHeight / 2), {}};
        level.rgba.resize(static_cast<std::size_t>(level.width) * level.height * 4);
        for (int y = 0; y < level.height; ++y) {
            const std::uint8_t* row0 =
                above + static_cast<std::ptrdiff_t>(std::min(2 * y, aboveHeight - 1)) * abovePitch;
            // The clamp matters once one side has shrunk to a single pixel. Going from 4 x 1 to 2
            // x 1, row 1 would lie outside the picture, so row 0 is counted twice.
            const std::uint8_t* row1 =
                above + static_cast<std::ptrdiff_t>(std::min(2 * y + 1, aboveHeight - 1)) * abovePitch;
            std::uint8_t* out = level.rgba.data() + static_cast<std::ptrdiff_t>(y) * level.width * 4;
            for (int x = 0; x < level.width; ++x, out += 4) {
                const int x0 = std::min(2 * x, aboveWidth - 1) * 4;
                const int x1 = std::min(2 * x + 1, aboveWidth - 1) * 4;
                for (int c = 0; c < 4; ++c) {
                    // Adding 2 before dividing by 4 rounds to nearest: 10, 11, 11 and 11 sum to
                    // 43, and 45 / 4 gives 11. Averaging alpha along with the colours is right
                    // because the colours are already premultiplied.
                    out[c] =
                        static_cast<std::uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(level));
        // The address is taken after the move, from the level the list now owns. The next pass
        // finishes reading it before another level is pushed.
        above = levels.back().rgba.data();
        aboveWidth = levels.back().width;
        aboveHeight = levels.back().height;
        abovePitch = aboveWidth * 4;
    }
    return levels;
}

DecodedPage::~DecodedPage() {
    if (surface != nullptr) SDL_FreeSurface(surface);
}

PageDecoder::PageDecoder(std::filesystem::path folderIn, std::vector<std::string> filesIn, int workers)
    : folder(std::move(folderIn)), files(std::move(filesIn)), states(files.size(), State::Idle), done(files.size()) {
    // The workers start last, when the queue, states and result slots they use already exist.
    for (int i = 0; i < std::max(1, workers); ++i) threads.emplace_back([this] { Work(); });
}

PageDecoder::~PageDecoder() {
    {
        std::lock_guard lock(mutex);
        // The flag is set under the mutex so that a worker between testing its condition and going
        // to sleep cannot miss the wake-up.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

// Runs without the mutex, on a worker or on the thread in Wait, and reads only the constant folder
// and file list. A failure still returns a page, with a null surface and the reason in error.
std::unique_ptr<DecodedPage> PageDecoder::Decode(std::size_t page) const {
    auto decoded = std::make_unique<DecodedPage>();
    SDL_Surface* loaded = IMG_Load((folder / files[page]).c_str());
    if (loaded == nullptr) {
        decoded->error = std::string("cannot be read: ") + IMG_GetError();
        return decoded;
    }
    // Pages are baked as RGBA, which needs no conversion: the decoded surface is premultiplied where it is.
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && loaded->pitch == loaded->w * 4) {
        // The loaded surface itself becomes the page's, to be freed by DecodedPage; the other two
        // branches make a new surface and free this one.
        decoded->surface = loaded;
        Premultiply(loaded);
    } else if (!SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) &&
               !SDL_HasColorKey(loaded)) {
        // Opaque: every alpha is one, so the colours are premultiplied as they are.
        decoded->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
    } else {
        decoded->surface = PremultipliedRgba(loaded);
        SDL_FreeSurface(loaded);
    }
    if (decoded->surface == nullptr) {
        decoded->error = std::string("cannot be converted: ") + SDL_GetError();
        return decoded;
    }
    decoded->smaller = SmallerLevels(static_cast<const std::uint8_t*>(decoded->surface->pixels), decoded->surface->w,
                                     decoded->surface->h, decoded->surface->pitch);
    return decoded;
}

void PageDecoder::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        // Stopping is tested before the queue, so pages still queued are dropped rather than
        // decoded.
        if (stopping) return;
        const std::size_t page = queue.front();
        queue.pop_front();
        states[page] = State::Decoding;
        // Decoding is the slow part, and without the lock other workers and callers carry on. The
        // Decoding state keeps the page from being queued or begun a second time meanwhile.
        lock.unlock();
        std::unique_ptr<DecodedPage> decoded = Decode(page);
        lock.lock();
        done[page] = std::move(decoded);
        states[page] = State::Finished;
        // All waiters are woken because they share one condition and may be waiting for different
        // pages; each tests the state of its own.
        finished.notify_all();
    }
}

void PageDecoder::Request(std::size_t page, bool urgent) {
    if (page >= files.size()) return;
    {
        std::lock_guard lock(mutex);
        // A page already waiting in line is only moved to the front. The next test then returns,
        // as its wake-up was given when it was first queued.
        if (states[page] == State::Queued && urgent) {
            queue.erase(std::find(queue.begin(), queue.end(), page));
            queue.push_front(page);
        }
        if (states[page] != State::Idle) return;
        states[page] = State::Queued;
        if (urgent) {
            queue.push_front(page);
        } else {
            queue.push_back(page);
        }
    }
    wake.notify_one();
}

std::unique_ptr<DecodedPage> PageDecoder::Wait(std::size_t page) {
    if (page >= files.size()) return nullptr;
    std::unique_lock lock(mutex);
    // Taking the page out of the queue and marking it Decoding under the same lock leaves no
    // moment in which a worker could begin it too.
    if (states[page] == State::Idle || states[page] == State::Queued) {
        // Nobody has begun it: this thread is free and would only wait, so it decodes the page itself.
        if (states[page] == State::Queued) queue.erase(std::find(queue.begin(), queue.end(), page));
        states[page] = State::Decoding;
        lock.unlock();
        std::unique_ptr<DecodedPage> decoded = Decode(page);
        lock.lock();
        // The page goes straight back to Idle without passing through Finished, since the result
        // goes to the caller and never into done.
        states[page] = State::Idle;
        return decoded;
    }
    finished.wait(lock, [&] { return states[page] == State::Finished; });
    states[page] = State::Idle;
    return std::move(done[page]);
}

std::vector<std::pair<std::size_t, std::unique_ptr<DecodedPage>>> PageDecoder::TakeFinished() {
    std::vector<std::pair<std::size_t, std::unique_ptr<DecodedPage>>> taken;
    std::lock_guard lock(mutex);
    for (std::size_t page = 0; page < files.size(); ++page) {
        // Pages come out in index order, not in the order they finished.
        if (states[page] != State::Finished) continue;
        taken.emplace_back(page, std::move(done[page]));
        states[page] = State::Idle;
    }
    return taken;
}

bool PageDecoder::Pending(std::size_t page) const {
    std::lock_guard lock(mutex);
    return page < states.size() && states[page] != State::Idle;
}

}  // namespace host
