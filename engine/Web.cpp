/*
 * Encodes form bodies and follows a web request from its start to its outcome. Web::Start hands
 * the request to the client and keeps the returned id in a WebCall; IsDone polls with that id
 * until an answer comes, and Finish then settles the error text and, for picture requests, the
 * texture. A WebCall owns its running request and its untaken texture, so a move hands both over
 * and Drop gives both up.
 */
#include "engine/Web.h"

namespace engine {

std::string EncodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string body;
    auto append = [&body](std::string_view text) {
        // Reading the bytes as unsigned keeps the shift below within 0 to 15: 0xE9 gives kHex[14]
        // and kHex[9], so "%E9".
        for (unsigned char c : text) {
            bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~';
            if (plain) {
                body += static_cast<char>(c);
            } else if (c == ' ') {
                body += '+';
            } else {
                body += '%';
                body += kHex[c >> 4];
                body += kHex[c & 0x0F];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        // An equals sign follows even an empty name, so the body is empty only before the first
        // field.
        if (!body.empty()) body += '&';
        append(name);
        body += '=';
        append(value);
    }
    return body;
}

WebCall::WebCall(WebCall&& other) noexcept {
    *this = std::move(other);
}

WebCall& WebCall::operator=(WebCall&& other) noexcept {
    if (this != &other) {
        Drop();
        client = std::exchange(other.client, nullptr);
        textures = std::exchange(other.textures, nullptr);
        id = std::exchange(other.id, 0);
        // The emptied call counts as done, so IsDone does not poll through its null client.
        done = std::exchange(other.done, true);
        response = std::move(other.response);
        picture = std::exchange(other.picture, std::nullopt);
        pictureWidth = other.pictureWidth;
        pictureHeight = other.pictureHeight;
    }
    return *this;
}

WebCall::~WebCall() {
    Drop();
}

void WebCall::Drop() {
    if (client && !done) client->Cancel(id);
    // A texture handed out by TakePicture has already left `picture`, so it is not released here.
    if (textures && picture) textures->Release(*picture);
    client = nullptr;
    picture.reset();
}

bool WebCall::IsDone() {
    if (!done) {
        if (std::optional<WebResponse> answer = client->Poll(id)) Finish(std::move(*answer));
    }
    return done;
}

void WebCall::Finish(WebResponse answer) {
    // Set before the rest because Succeeded() below is false until the call is done.
    done = true;
    response = std::move(answer);
    if (!response.transportOk) {
        if (response.error.empty()) response.error = "no answer";
    } else if (!Succeeded()) {
        response.error = "the server answered with status " + std::to_string(response.status);
    } else if (textures) {
        picture = textures->CreateFromEncoded(response.body, pictureWidth, pictureHeight);
        if (!picture) response.error = "the reply is no picture";
    }
}

bool WebCall::Succeeded() const {
    return done && response.transportOk && response.status / 100 == 2;
}

std::optional<TextureId> WebCall::TakePicture() {
    return std::exchange(picture, std::nullopt);
}

WebCall Web::PostForm(std::string url, FormFields fields, double timeoutSeconds) {
    return Start({WebRequest::Method::PostForm, std::move(url), std::move(fields), timeoutSeconds}, nullptr);
}

WebCall Web::GetPicture(std::string url, double timeoutSeconds) {
    return Start({WebRequest::Method::Get, std::move(url), {}, timeoutSeconds}, &textures);
}

WebCall Web::Start(WebRequest request, ITextureFactory* pictureFactory) {
    WebCall call;
    call.client = &client;
    call.textures = pictureFactory;
    call.done = false;
    call.response = {};
    call.id = client.Start(std::move(request));
    return call;
}

}  // namespace engine
