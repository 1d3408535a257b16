#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Platform.h"

namespace engine {

/// A sound on an object. Whether it plays follows the clip's length on logic time, so a host with no
/// sound device behaves as one with a device; the voices themselves go to the host's audio out.
class AudioSource : public Component {
public:
    ClipId clip = 0;
    float volume = 1;
    bool loop = false;

    /// Picks a clip by its asset name; an unknown name is logged and leaves no clip.
    void SetClip(std::string_view name);
    /// Starts the clip from its beginning, stopping what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float value);

protected:
    void OnDisable() override { Stop(); }

private:
    VoiceId voice = 0;
    bool playing = false;
    bool playingLooped = false;  // the voice was started looping; `loop` may change under it
    double endsAtSeconds = 0;
};

/// Plays a clip once, as a sound of its own that nothing can stop; the position is where it happens.
void PlayClipAtPoint(ClipId clip, Vec3 position, float volume = 1);

}  // namespace engine
