#pragma once

#include <functional>
#include <string>

#include "kit/social/SocialProvider.h"

namespace Kelvora::Quillmere::Social {

/// One text per account on the kit server, and the link between an account and this device. Each call
/// is a task of its own on the main thread that ends with its callback; nothing is kept between calls.
/// A provider that is not logged in (or has no user id) fails before the call returns, with nothing sent.
/// The providers live for the process: a task may read them after a wait.
class CloudSave {
public:
    using OnComplete = std::function<void(bool success)>;
    using OnSave = std::function<void(bool success)>;
    /// The stored text on success; "" on every failure.
    using OnLoad = std::function<void(bool success, std::string data)>;

    static void LinkAccount(ISocialProvider& provider, OnComplete callback);
    static void UnlinkAccount(ISocialProvider& provider, OnComplete callback);
    static void Save(ISocialProvider& provider, std::string data, OnSave callback);
    static void Load(ISocialProvider& provider, OnLoad callback);

private:
    static void InvokeSocialAccount(ISocialProvider& provider, std::string path, OnComplete callback);
};

}  // namespace Kelvora::Quillmere::Social
