#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"

// What the engine is handed by its host: everything that touches the machine. Tests and tools hand in
// scripted versions, so a run replays from its seed and its inputs.
namespace engine {

enum class PlatformKind : std::uint8_t { Android, IPhone, Windows, Editor, Other };

/// Facts about the machine the game runs on, as the host found them.
struct DeviceFacts {
    PlatformKind platform = PlatformKind::Android;
    int screenWidth = kLogicalWidth;  // pixels of the window's drawable area
    int screenHeight = kLogicalHeight;
    float dpi = 420;
    Rect safeArea{0, 0, kLogicalWidth, kLogicalHeight};  // logical pixels
    std::string deviceModel;
    std::string operatingSystem;
    std::string systemLanguage = "English";
    std::string applicationVersion;
    std::string uniqueDeviceId;
    int systemMemoryMegabytes = 0;
    int processorCount = 0;
    std::string cultureName;          // language and region, "de-DE"; "" for the invariant culture
    std::string processorType;        // the processor's model name, "" when the machine does not say
    std::string graphicsDeviceName;   // "" without a graphics device
    int graphicsMemoryMegabytes = 0;  // 0 when the graphics driver does not tell
};

/// Real time and the calendar. Logic time is the engine's own fixed step and is not read from here.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since the process started, monotonic.
    virtual double RealSeconds() const = 0;
    /// Milliseconds since the Unix epoch, UTC.
    virtual std::int64_t UnixMilliseconds() const = 0;
    /// Offset of local time from UTC, in minutes.
    virtual int LocalOffsetMinutes() const = 0;
};

/// Files in the game's data folder, by plain name (no folders, no "..").
/// Each call is one step that can fail on its own, so a save can be failed at each of its steps.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    /// Creates or truncates the file and writes all of bytes.
    virtual bool Write(std::string_view name, std::string_view bytes) = 0;
    /// Flushes the file's contents to the disk.
    virtual bool Sync(std::string_view name) = 0;
    /// Replaces `to` with `from` in one step.
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
    /// Flushes the folder itself, so that a rename survives a power cut.
    virtual bool SyncFolder() = 0;
    virtual bool Remove(std::string_view name) = 0;
    virtual bool Exists(std::string_view name) = 0;
};

/// Read-only game data baked beside the program: manifests, level tables, UI documents.
class IResources {
public:
    virtual ~IResources() = default;
    virtual std::optional<std::string> ReadText(std::string_view path) = 0;
};

struct WebRequest {
    enum class Method : std::uint8_t { Get, PostForm };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;  // in order, for PostForm
    double timeoutSeconds = 30;
};

struct WebResponse {
    bool transportOk = false;  // false: no answer at all (no network, refused, timed out)
    int status = 0;
    std::string body;
    std::string error;  // for the log, when transportOk is false
};

using WebRequestId = std::uint64_t;

/// Web requests run off the main thread; the caller polls for completion once a frame.
class IWebClient {
public:
    virtual ~IWebClient() = default;
    virtual WebRequestId Start(WebRequest request) = 0;
    /// The response once it is complete; empty while it runs. A finished response is handed out once.
    virtual std::optional<WebResponse> Poll(WebRequestId id) = 0;
    virtual void Cancel(WebRequestId id) = 0;
    /// Whether a request to `url` has a way to go at all: without any network connection only this machine's
    /// own loopback is reachable.
    virtual bool IsReachable(std::string_view url) const = 0;
};

/// Measures text the way the host will draw it, so the engine can wrap and shrink it to fit.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual float Width(FontFace face, float pixelSize, std::string_view utf8) = 0;
    virtual float LineHeight(FontFace face, float pixelSize) = 0;
};

/// Pictures the host can make at run time, such as a downloaded player picture or a promoted game's icon.
class ITextureFactory {
public:
    virtual ~ITextureFactory() = default;
    /// Decodes PNG or JPEG bytes into a new texture; empty when they are no picture.
    virtual std::optional<TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) = 0;
    virtual void Release(TextureId id) = 0;
};

using ClipId = std::uint32_t;
using VoiceId = std::uint64_t;

/// The sound device. The engine keeps its own idea of what is playing from each clip's length, so a
/// silent host (no sound card) behaves the same as a loud one.
class IAudioOut {
public:
    virtual ~IAudioOut() = default;
    virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void PauseAll(bool paused) = 0;
};

/// Things the application asks of its surroundings.
class IShell {
public:
    virtual ~IShell() = default;
    virtual void OpenUrl(std::string_view url) = 0;
    virtual void Quit() = 0;
};

/// Everything handed in. Pointers are borrowed and outlive the engine.
struct Platform {
    DeviceFacts facts;
    std::uint64_t seed = 1;
    IClock* clock = nullptr;
    IStorage* storage = nullptr;
    IResources* resources = nullptr;
    IWebClient* web = nullptr;
    IFontMetrics* fonts = nullptr;
    ITextureFactory* textures = nullptr;
    IAudioOut* audio = nullptr;
    IShell* shell = nullptr;
};

}  // namespace engine
