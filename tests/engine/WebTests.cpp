/*
 * Runs Web against a scripted client and a fake texture factory, so that a request's life can be
 * stepped by hand. Web starts a request and returns a WebCall; a test then places an answer in the
 * client, and IsDone polls for it and keeps the outcome in the call, where text, status, error and
 * picture are read. A call owns its unfinished request and any picture not yet taken, and gives
 * them up when destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Web.h"

namespace engine {
namespace {

/// A client whose answers the test hands out by hand.
class ScriptedClient : public IWebClient {
public:
    WebRequestId Start(WebRequest request) override {
        started.push_back(std::move(request));
        return ++lastId;
    }
    // Hands an answer out once and erases it. Later polls of the same id give nullopt, so the
    // caller has to keep what it received.
    std::optional<WebResponse> Poll(WebRequestId id) override {
        auto it = answers.find(id);
        if (it == answers.end()) return std::nullopt;
        WebResponse response = std::move(it->second);
        answers.erase(it);
        return response;
    }
    void Cancel(WebRequestId id) override { cancelled.insert(id); }
    bool IsReachable(std::string_view) const override { return true; }

    // Applies to the request started last, so it must be called before another one is started.
    void Answer(int status, std::string body) { answers[lastId] = {true, status, std::move(body), {}}; }

    std::vector<WebRequest> started;
    std::map<WebRequestId, WebResponse> answers;
    std::set<WebRequestId> cancelled;
    WebRequestId lastId = 0;
};

/// Takes "PNG" as the one picture it can decode.
class FakeTextures : public ITextureFactory {
public:
    // On success ids count up from 101 and stay in `live` until released. On failure width and
    // height are left unwritten.
    std::optional<TextureId> CreateFromEncoded(std::string_view bytes, int& width, int& height) override {
        if (bytes != "PNG") return std::nullopt;
        width = 4;
        height = 2;
        live.insert(++lastId);
        return lastId;
    }
    void Release(TextureId id) override { EXPECT_EQ(live.erase(id), 1u) << "released twice or never made"; }

    std::set<TextureId> live;
    TextureId lastId = 100;
};

struct WebFixture : testing::Test {
    ScriptedClient client;
    FakeTextures textures;
    // Declared after the two fakes it is built from, so it is destroyed before them.
    Web web{client, textures};
};

TEST(EncodeForm, KeepsOrderAndEscapesWhatFormsMust) {
    // A space becomes a plus sign and a literal plus becomes %2B, so the two stay distinct. The ë
    // is escaped byte by byte as UTF-8, C3 AB. Keys are escaped like values, and an empty value
    // keeps its equals sign.
    EXPECT_EQ(EncodeForm({{"api_key", "k-1._~"}, {"identifier", ""}, {"name", "Zoë & Bo=1+2%"}, {"a b", "x/y?"}}),
              "api_key=k-1._~&identifier=&name=Zo%C3%AB+%26+Bo%3D1%2B2%25&a+b=x%2Fy%3F");
    EXPECT_EQ(EncodeForm({}), "");
}

TEST_F(WebFixture, PostFormIsPolledUntilItsAnswerArrives) {
    WebCall call = web.PostForm("https://kit.example/7/authenticate", {{"api_key", "k"}, {"identifier", "i"}});
    ASSERT_EQ(client.started.size(), 1u);
    EXPECT_EQ(client.started[0].method, WebRequest::Method::PostForm);
    // The client receives the pairs unencoded and in their original order.
    EXPECT_EQ(client.started[0].form[1].first, "identifier");
    EXPECT_FALSE(call.IsDone());
    EXPECT_FALSE(call.Succeeded());

    client.Answer(200, R"({"result":"ok"})");
    EXPECT_TRUE(call.IsDone());
    EXPECT_TRUE(call.IsDone());  // the client hands the answer out once; the call keeps it
    EXPECT_TRUE(call.Succeeded());
    EXPECT_EQ(call.Text(), R"({"result":"ok"})");
    EXPECT_EQ(call.Error(), "");
}

TEST_F(WebFixture, OutcomesAreToldApart) {
    WebCall refused = web.PostForm("u", {});
    // Written directly because Answer always marks the request as answered. It must come before
    // the next PostForm, which moves `lastId` on.
    client.answers[client.lastId] = {false, 0, {}, "Could not connect"};
    WebCall serverError = web.PostForm("u", {});
    client.Answer(503, "busy");
    ASSERT_TRUE(refused.IsDone() && serverError.IsDone());

    EXPECT_FALSE(refused.Answered());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.Error(), "Could not connect");
    EXPECT_TRUE(serverError.Answered());
    EXPECT_FALSE(serverError.Succeeded());
    EXPECT_EQ(serverError.Status(), 503);
    EXPECT_NE(serverError.Error().find("503"), std::string::npos);

    // A call that was never started counts as done, so code waiting on it does not wait forever.
    WebCall none;
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Succeeded());
}

TEST_F(WebFixture, DroppingARunningCallCancelsIt) {
    WebRequestId running;
    {
        WebCall call = web.PostForm("u", {});
        running = client.lastId;
        WebCall moved = std::move(call);  // one owner, one cancel
    }
    EXPECT_EQ(client.cancelled, std::set<WebRequestId>{running});

    {
        // This call already has its answer when it is destroyed, so nothing is cancelled and the
        // count stays at 1.
        WebCall finished = web.PostForm("u", {});
        client.Answer(200, "");
        ASSERT_TRUE(finished.IsDone());
    }
    EXPECT_EQ(client.cancelled.size(), 1u);
}

TEST_F(WebFixture, PicturesBecomeTexturesOwnedByWhoTakesThem) {
    WebCall taken = web.GetPicture("https://pictures.example/me.png");
    EXPECT_EQ(client.started.back().method, WebRequest::Method::Get);
    client.Answer(200, "PNG");
    ASSERT_TRUE(taken.IsDone());
    std::optional<TextureId> texture = taken.TakePicture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(taken.PictureWidth(), 4);
    // The first take handed the texture over, so a second one finds nothing.
    EXPECT_FALSE(taken.TakePicture());

    {
        WebCall untaken = web.GetPicture("u");
        client.Answer(200, "PNG");
        ASSERT_TRUE(untaken.IsDone());
    }
    EXPECT_EQ(textures.live, std::set<TextureId>{*texture});  // the untaken one was released

    WebCall notAPicture = web.GetPicture("u");
    // The request itself succeeds with 200, but these bytes do not decode, and that alone sets the
    // error.
    client.Answer(200, "<html>");
    ASSERT_TRUE(notAPicture.IsDone());
    EXPECT_FALSE(notAPicture.TakePicture());
    EXPECT_NE(notAPicture.Error(), "");

    WebCall missing = web.GetPicture("u");
    // The body would decode; the 404 status is what withholds the picture.
    client.Answer(404, "PNG");
    ASSERT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.TakePicture());
}

}  // namespace
}  // namespace engine
