#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Platform.h"

// The game's side of web requests: start one, keep the call, ask it once a frame whether it is done.
// The host's client does the work on its own thread; nothing here blocks or starts threads.
namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// An application/x-www-form-urlencoded body of the fields in their order ("a=1&b=x+y").
/// Bytes other than letters, digits and "-._~" are percent-encoded (UTF-8 as it stands), space as "+".
std::string EncodeForm(const FormFields& fields);

/// One exchange with a server. Movable, not copyable; dropping a call that still runs cancels it, and
/// dropping one whose picture was not taken releases the picture.
class WebCall {
public:
    WebCall() = default;  // no exchange: done, and failed
    WebCall(WebCall&& other) noexcept;
    WebCall& operator=(WebCall&& other) noexcept;
    WebCall(const WebCall&) = delete;
    WebCall& operator=(const WebCall&) = delete;
    ~WebCall();

    /// True once the exchange has ended, whatever its outcome. Asks the client, so call it once a frame.
    bool IsDone();
    /// Done, answered by the server and with a 2xx status.
    bool Succeeded() const;
    /// Done and answered at all (any status); false when the network or the server gave no answer.
    bool Answered() const { return done && response.transportOk; }
    int Status() const { return response.status; }
    const std::string& Text() const { return response.body; }
    /// Why the exchange (or, for a picture, the decoding) failed, for the log; empty when all went well.
    const std::string& Error() const { return response.error; }

    /// For GetPicture: the texture made from the reply. The caller owns it from here on and releases it
    /// through the texture factory. Empty until done, on failure, when the bytes are no picture, or once taken.
    std::optional<TextureId> TakePicture();
    int PictureWidth() const { return pictureWidth; }
    int PictureHeight() const { return pictureHeight; }

private:
    friend class Web;
    void Finish(WebResponse answer);
    void Drop();

    IWebClient* client = nullptr;
    ITextureFactory* textures = nullptr;  // set for picture requests only
    WebRequestId id = 0;
    bool done = true;
    WebResponse response{false, 0, {}, "no request was made"};
    std::optional<TextureId> picture;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

/// Starts web calls through the host's client.
class Web {
public:
    static constexpr double kDefaultTimeoutSeconds = 30;

    Web(IWebClient& client, ITextureFactory& textures) : client(client), textures(textures) {}

    WebCall PostForm(std::string url, FormFields fields, double timeoutSeconds = kDefaultTimeoutSeconds);
    /// A GET whose reply is decoded into a texture (PNG or JPEG).
    WebCall GetPicture(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);
    /// Whether a request to `url` has a way to go at all: false while the machine has no network connection,
    /// unless `url` is on this machine.
    bool IsReachable(std::string_view url) const { return client.IsReachable(url); }

private:
    WebCall Start(WebRequest request, ITextureFactory* pictureFactory);

    IWebClient& client;
    ITextureFactory& textures;
};

}  // namespace engine
