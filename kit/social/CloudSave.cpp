#include "kit/social/CloudSave.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/KitWeb.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/SocialProvider.h"

namespace Kelvora::Quillmere::Social {

namespace {

constexpr double kPollSeconds = 0.05;

/// Whether a confirmation reply says "ok"; with `data`, the reply must also carry its text.
bool ReplyIsOk(const std::string& body, std::string* data = nullptr) {
    if (body.empty()) return false;
    engine::JsonParse parsed = engine::ParseJson(body);
    if (!parsed.Ok()) return false;
    const engine::Json* result = engine::FindMember(parsed.value, "result");
    if (!result || !result->is_string() || result->get<std::string>() != "ok") return false;
    if (data == nullptr) return true;
    const engine::Json* text = engine::FindMember(parsed.value, "data");
    if (!text || !text->is_string()) return false;
    *data = text->get<std::string>();
    return true;
}

bool CanAct(const ISocialProvider& provider) {
    return provider.IsLoggedIn() && !provider.UserId().empty();
}

/// Posts one account request once the configuration is there, and gives the reply's body ("" on failure).
engine::Task PostAccountRequest(std::string path, std::function<engine::FormFields()> fields,
                                std::function<void(const std::string& body)> done) {
    co_await engine::Until([] { return Analytics::RemoteConfig::Instance().IsLoaded(); }, kPollSeconds);
    engine::WebCall call = Analytics::PostToKit(Setting::QuillmereSettings::Instance().AppId(), path, fields());
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    std::string body = Analytics::SucceededBody(call);
    call = {};
    done(body);
}

}  // namespace

std::string_view ProviderName(Providers network) {
    switch (network) {
        case Providers::Facebook:
            return "Facebook";
        case Providers::Apple:
            return "Apple";
        case Providers::GameServices:
            return "GameServices";
        case Providers::Other:
            break;
    }
    return "Other";
}

void CloudSave::LinkAccount(ISocialProvider& provider, OnComplete callback) {
    InvokeSocialAccount(provider, "/link_social_account", std::move(callback));
}

void CloudSave::UnlinkAccount(ISocialProvider& provider, OnComplete callback) {
    InvokeSocialAccount(provider, "/unlink_social_account", std::move(callback));
}

void CloudSave::InvokeSocialAccount(ISocialProvider& provider, std::string path, OnComplete callback) {
    if (!CanAct(provider)) {
        if (callback) callback(false);
        return;
    }
    PostAccountRequest(
        std::move(path),
        [&provider] {
            return engine::FormFields{{"network", std::string(ProviderName(provider.Network()))},
                                      {"user_id", provider.UserId()},
                                      {"name", provider.Name()},
                                      {"token", provider.Token()}};
        },
        [callback = std::move(callback)](const std::string& body) {
            bool ok = ReplyIsOk(body);
            if (callback) callback(ok);
        });
}

void CloudSave::Save(ISocialProvider& provider, std::string data, OnSave callback) {
    if (!CanAct(provider)) {
        if (callback) callback(false);
        return;
    }
    PostAccountRequest(
        "/save",
        [&provider, data = std::move(data)] {
            return engine::FormFields{{"network", std::string(ProviderName(provider.Network()))},
                                      {"user_id", provider.UserId()},
                                      {"data", data},
                                      {"token", provider.Token()}};
        },
        [callback = std::move(callback)](const std::string& body) {
            bool ok = ReplyIsOk(body);
            if (callback) callback(ok);
        });
}

void CloudSave::Load(ISocialProvider& provider, OnLoad callback) {
    if (!CanAct(provider)) {
        if (callback) callback(false, "");
        return;
    }
    PostAccountRequest(
        "/load",
        [&provider] {
            return engine::FormFields{{"network", std::string(ProviderName(provider.Network()))},
                                      {"user_id", provider.UserId()},
                                      {"token", provider.Token()}};
        },
        [callback = std::move(callback)](const std::string& body) {
            std::string data;
            bool ok = ReplyIsOk(body, &data);
            if (!ok) data.clear();
            if (callback) callback(ok, std::move(data));
        });
}

}  // namespace Kelvora::Quillmere::Social
