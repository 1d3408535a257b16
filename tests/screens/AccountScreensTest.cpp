/*
 * Runs the account screens of the game in a headless host, over HTTP to a kit server started on
 * the same machine, with a simulated social network whose log-in dialog the test answers. A Phone
 * is one install with its storage, account folder and host; its frames are stepped by hand while
 * replies arrive in real time, so replies are waited for with RunUntil. Phones sharing an account
 * folder are the same player on two devices. LevelFactory::Get() and Authentication::Facebook()
 * are reached without naming a phone, so one phone is gone before the next is launched.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "ScreenFixture.h"
#include "host/CurlWebClient.h"
#include "host/KitServer.h"
#include "host/StandIns/StandIns.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/social/Authentication.h"
#include "kit/social/CloudSave.h"
#include "kit/social/Leaderboards.h"
#include "screens/AccountScreens.h"
#include "screens/MenuGui.h"
#include "screens/SettingsWindow.h"

namespace screens_test {
namespace {

using Kelvora::Quillmere::Analytics::RemoteConfig;
using Kelvora::Quillmere::Social::Authentication;
using Menu::SettingsUI;

std::filesystem::path TempFolder(const std::string& name) {
    // Shared by the callers, so two folders of the same name differ: the first call for "kit" in
    // process 4711 may give tumblegrove-kit-4711-1, and a later one ends in a higher number. The
    // path is cleared of leftovers but not created here.
    static int count = 0;
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tumblegrove-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(path);
    return path;
}

/// The local kit server as the game starts it, over a database of its own.
struct Server {
    Server() : folder(TempFolder("kit")) {
        std::ifstream file(host::ProgramAssetsFolder() / "data/kit-server.json", std::ios::binary);
        std::ostringstream settings;
        settings << file.rdbuf();
        std::string error;
        server = host::KitServer::Start({settings.str(), folder, 0, {}}, error);
        // A constructor cannot be left through ASSERT_, so a failed start is only recorded here
        // and server stays null; that is why the tests check local.server before they use it.
        EXPECT_TRUE(server) << error;
    }
    ~Server() {
        // Members are destroyed after this body, so the server is stopped by hand before its
        // database folder is deleted under it.
        server.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<host::KitServer> server;
};

/// Takes the port of a stopped server (from its end point, "http://127.0.0.1:PORT/api/") and holds every request made
/// to it unanswered, until Release, which resets them all: the answer is a failure, but only once the test says so.
class SilentPort {
public:
    explicit SilentPort(const std::string& endPoint) {
        // The last colon is the one before the port, since "http:" has one as well; stoi then
        // stops at the slash, so ":8123/api/" gives 8123.
        const std::size_t colon = endPoint.rfind(':');
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(endPoint.substr(colon + 1))));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Lets bind take the port although connections of the stopped server may still linger on
        // it.
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Nothing calls accept: the system completes up to about 16 waiting connections by itself,
        // so a client connects, sends its request and hears nothing back.
        listening =
            ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(socket, 16) == 0;
    }
    ~SilentPort() { Release(); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    bool Listening() const { return listening; }
    /// Closing a listening socket resets the connections it never accepted.
    void Release() {
        if (socket >= 0) ::close(socket);
        // Makes a second Release, such as the destructor's after a test's own, do nothing; the old
        // number could by then belong to another open file.
        socket = -1;
    }

private:
    int socket = -1;
    bool listening = false;
};

/// One player's phone: its own data folder and local account, the game's menu over the real web client.
class Phone {
public:
    Phone(const std::string& endPoint, std::filesystem::path account)
        : endPoint(endPoint), account(std::move(account)) {}
    // The host keeps a pointer to web, which is declared last and so would be destroyed first; the
    // host has to go before the members it uses.
    ~Phone() { host.reset(); }

    void Launch() {
        host.reset();
        storage.Restart();
        host::HeadlessOptions options;
        options.storage = &storage;
        options.web = &web;
        host.emplace(options);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        standIns = std::make_unique<host::StandIns>(host->Platform().facts);
        standIns->socialNetwork.accountFolder = account;
        standIns->HandTo(Engine());
        // The end point and the progress are in place before the scene opens, because its screens
        // may use both from their first frame.
        Kelvora::Quillmere::Setting::QuillmereSettings::UseLaunchEndPoint(endPoint);
        levels::LevelFactory::Get().LoadGameData();
        ASSERT_TRUE(app::OpenScene(Engine(), "LevelMenu", error)) << error;
        host->Step();
    }

    engine::Engine& Engine() { return host->Engine(); }
    void Step() {
        host->Step();
        // Frames run much faster than the network without this pause, and a short loop of them
        // could end before a reply arrives.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    /// Steps with real time for the network between frames; false after `wallSeconds`.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        // The condition is looked at before the clock, so one that already holds costs no frame,
        // and one met by the last frame still counts as met.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
        }
        return true;
    }
    bool ConfigReady() {
        return RunUntil([] { return RemoteConfig::Instance().IsReady() && Authentication::Facebook().IsReady(); });
    }
    // Works only while the LevelMenu scene is open: the object is looked up by name and used
    // without a check.
    Menu::MenuGui& Menu() { return *Engine().Objects().FindByName("MenuGui")->Get<Menu::MenuGui>(); }
    SettingsUI& OpenSettings() {
        Menu().OnSettingsClick();
        Step();
        return *Engine().Objects().FindByName("Settings")->Get<SettingsUI>();
    }
    /// Presses "Continue" on the social network's log-in dialog once it shows.
    bool ContinueLogIn() {
        if (!RunUntil([&] { return standIns->socialNetwork.DialogShowing(); })) return false;
        // Choose answers a dialog that is showing, hence the wait; on a timeout the function gives
        // false and no answer is sent.
        standIns->socialNetwork.Choose(true);
        return true;
    }
    /// Logs in with the local account and waits for the server to know it. The log-in links the account
    /// by itself without waiting, and the server takes a score only from a linked account, so a test that
    /// submits right after logging in asks for the link again and waits for its answer.
    bool LogInAndLink() {
        Authentication::Facebook().Authenticate({});
        if (!ContinueLogIn()) return false;
        if (!RunUntil([] { return Authentication::Facebook().IsLoggedIn(); })) return false;
        // Empty means no answer yet, false a refusal. Both a timeout and a refusal make the
        // function return false.
        std::optional<bool> linked;
        Kelvora::Quillmere::Social::CloudSave::LinkAccount(Authentication::Facebook(),
                                                           [&](bool success) { linked = success; });
        return RunUntil([&] { return linked.has_value(); }) && *linked;
    }
    // A record reads level, score, seconds left, stars, which is another order than LevelResult
    // has: "2,980,0,1" loads as {2, 980, 1, 0}. The frontier is the last unlocked level.
    void StoreProgress(int rubies, std::initializer_list<std::pair<int, std::string>> records, int frontier) {
        engine::Preferences& prefs = Engine().Prefs();
        prefs.SetInt("ruby", rubies);
        for (const auto& [level, record] : records) prefs.SetString("level-" + std::to_string(level), record);
        prefs.SetInt("levels", frontier);
        prefs.Save();
        // The progress object holds its own values, so it has to read the preferences again to see
        // what was just stored.
        levels::LevelFactory::Get().LoadGameData();
    }

    engine::MemoryStorage storage;
    std::unique_ptr<host::StandIns> standIns;
    std::optional<host::HeadlessHost> host;

private:
    std::string endPoint;
    std::filesystem::path account;
    host::CurlWebClient web;
};

// One player's local account as a folder. Declare it before the phones that use it, so that it is
// deleted after them.
struct Account {
    explicit Account(const std::string& name) : path(TempFolder(name)) {}
    ~Account() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

/// Runs a save or load through the window, logging in on the way; the window's message when it settles.
int Settle(Phone& phone, SettingsUI& settings) {
    // The close button of the message shows that the flow has ended. On a timeout the failure is
    // recorded and the message then showing is returned all the same.
    EXPECT_TRUE(phone.RunUntil([&] { return settings.ConfirmCloseShown(); })) << "message " << settings.ShownMessage();
    return settings.ShownMessage();
}

// Ann's progress goes up from one phone and comes down on a second install with the same account
// folder, where 2 rubies become 12. Bob's load asks the same question but must end in LoadFailed
// and leave his 7 rubies.
TEST(AccountScreens, ProgressSavedOnOnePhoneLoadsOnAnotherAndNobodyElseCanReadIt) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Account bob("bob");
    std::string annId;
    {
        Phone phone(local.server->Endpoint(), ann.path);
        phone.Launch();
        phone.StoreProgress(12, {{1, "1,1520,0,3"}, {2, "2,980,0,1"}, {4, "4,700,-1,2"}}, 5);
        ASSERT_TRUE(phone.ConfigReady());
        SettingsUI& settings = phone.OpenSettings();
        settings.OnSaveGameClick();
        ASSERT_TRUE(phone.ContinueLogIn());
        EXPECT_EQ(Settle(phone, settings), SettingsUI::Saved);
        EXPECT_FALSE(settings.IsActive) << "busy until the message is closed";
        settings.CloseConfirm();
        EXPECT_TRUE(phone.RunUntil([&] { return settings.IsActive; }));
        EXPECT_TRUE(settings.LogOutShown());
        annId = Authentication::Facebook().UserId();
    }
    {
        Phone tablet(local.server->Endpoint(), ann.path);
        tablet.Launch();
        ASSERT_TRUE(tablet.ConfigReady());
        ASSERT_EQ(levels::LevelFactory::Get().RubyCount, 2) << "a new install";
        SettingsUI& settings = tablet.OpenSettings();
        settings.OnLoadGameClick();
        // The log-in dialog comes up only if no session is open yet; waiting for it otherwise
        // would run into the timeout.
        if (!Authentication::Active().IsLoggedIn()) ASSERT_TRUE(tablet.ContinueLogIn());
        ASSERT_TRUE(tablet.RunUntil([&] { return settings.ShownMessage() == SettingsUI::LoadQuestion; }));
        EXPECT_TRUE(settings.YesNoShown());
        settings.AcceptConfirm();
        EXPECT_EQ(Settle(tablet, settings), SettingsUI::Loaded);
        EXPECT_EQ(Authentication::Facebook().UserId(), annId);
        const levels::LevelFactory& progress = levels::LevelFactory::Get();
        EXPECT_EQ(progress.RubyCount, 12);
        EXPECT_EQ(progress.GetLevelResult(2), (levels::LevelResult{2, 980, 1, 0}));
        EXPECT_EQ(progress.GetLevelResult(4).stars, 2);
        EXPECT_EQ(tablet.Engine().Prefs().GetInt("levels"), 5);
        EXPECT_EQ(progress.lastUnlockedLevel, 5);
    }
    {
        // Bob's account has nothing saved: his load fails and leaves his progress as it was.
        Phone phone(local.server->Endpoint(), bob.path);
        phone.Launch();
        phone.StoreProgress(7, {{1, "1,300,0,1"}}, 2);
        ASSERT_TRUE(phone.ConfigReady());
        SettingsUI& settings = phone.OpenSettings();
        settings.OnLoadGameClick();
        ASSERT_TRUE(phone.ContinueLogIn());
        ASSERT_TRUE(phone.RunUntil([&] { return settings.ShownMessage() == SettingsUI::LoadQuestion; }));
        settings.AcceptConfirm();
        EXPECT_EQ(Settle(phone, settings), SettingsUI::LoadFailed);
        EXPECT_NE(Authentication::Facebook().UserId(), annId);
        EXPECT_EQ(levels::LevelFactory::Get().RubyCount, 7);
        EXPECT_EQ(phone.Engine().Prefs().GetInt("levels"), 2);
        // Level 4 exists in Ann's save alone, so its key here would mean that her data had reached
        // Bob.
        EXPECT_FALSE(phone.Engine().Prefs().HasKey("level-4"));
    }
}

TEST(AccountScreens, TwoPlayersSeeEachOtherRankedOnTheLeaderboardScreen) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Account bob("bob");
    const auto submit = [](Phone& phone, std::int64_t stars) {
        std::optional<bool> reported;
        // The board's key comes from the remote config, so ConfigReady has to have succeeded
        // before a score is submitted.
        Kelvora::Quillmere::Social::Leaderboards::SubmitScore(Authentication::Facebook(), stars,
                                                              RemoteConfig::Instance().GetString("leaderboard_key", ""),
                                                              [&](bool success) { reported = success; });
        EXPECT_TRUE(phone.RunUntil([&] { return reported.has_value(); }));
        EXPECT_EQ(reported, true);
    };
    {
        Phone phone(local.server->Endpoint(), ann.path);
        phone.Launch();
        ASSERT_TRUE(phone.ConfigReady());
        ASSERT_TRUE(phone.LogInAndLink());
        submit(phone, 9);
    }
    Phone phone(local.server->Endpoint(), bob.path);
    phone.Launch();
    // Two levels with three stars make 6, the same total that is submitted below, so the stored
    // progress and the server agree on Bob's score.
    phone.StoreProgress(2, {{1, "1,300,0,3"}, {2, "2,300,0,3"}}, 3);
    ASSERT_TRUE(phone.ConfigReady());
    ASSERT_TRUE(phone.LogInAndLink());
    submit(phone, 6);

    phone.Menu().OnHighScoresClick();
    phone.Step();
    auto* screen = phone.Engine().Objects().FindByName("Leaderboard")
                       ? phone.Engine().Objects().FindByName("Leaderboard")->Get<Menu::LeaderboardsUI>()
                       : nullptr;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(phone.RunUntil([&] { return !screen->Loading(); }));
    ASSERT_EQ(screen->Scores().size(), 2u) << "no players made up, and the own row once";
    const auto& first = *screen->Scores()[0];
    const auto& second = *screen->Scores()[1];
    EXPECT_FALSE(first.IsMe);
    EXPECT_EQ(first.Score, 9);
    EXPECT_EQ(first.Rank, 1);
    EXPECT_TRUE(second.IsMe);
    EXPECT_EQ(second.Score, 6);
    EXPECT_EQ(second.Rank, 2);
    // Bob's own row has index 1 in the list, behind Ann's 9 stars, and that is where the list
    // scrolls to.
    EXPECT_EQ(screen->ScrollIndex(), 1);
    phone.Engine().Objects().FindByName("Leaderboard")->Destroy();
    phone.Step();
}

TEST(AccountScreens, AnAccountIsDeletedFromThePrivacyWindow) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Phone phone(local.server->Endpoint(), ann.path);
    phone.Launch();
    ASSERT_TRUE(phone.ConfigReady());
    ASSERT_GT(RemoteConfig::Instance().UserId(), 0);
    SettingsUI& settings = phone.OpenSettings();
    settings.OnAccountClick();
    phone.Step();
    ASSERT_NE(settings.PrivacyWindow(), nullptr);
    auto* page = settings.PrivacyWindow()->Get<Menu::PrivacySettings>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->UserIdText(), "Your ID: " + std::to_string(RemoteConfig::Instance().UserId()));
    page->OnShowConfirmClick();
    page->OnDeleteAccountClick();
    // Checked without a frame in between: the click itself must hide the button, so that it cannot
    // be pressed again while the request is out.
    EXPECT_FALSE(page->DeleteButtonShown());
    EXPECT_EQ(page->DeleteStatus(), "Please Wait...");
    ASSERT_TRUE(phone.RunUntil([&] { return page->DeleteStatus() != "Please Wait..."; }));
    EXPECT_EQ(page->DeleteStatus(), "Account deleted successfully!");
    EXPECT_TRUE(page->RestartShown());
    EXPECT_FALSE(page->ConfirmShown());
    EXPECT_FALSE(page->LaterShown()) << "only quitting is left";
    EXPECT_EQ(RemoteConfig::Instance().UserId(), 0);
    EXPECT_FALSE(phone.Engine().Prefs().HasKey("gdpr"));
    // Escape still closes it, and the settings take Escape again.
    phone.host->Step({KeyEvent(InputEvent::Type::KeyDown, engine::Key::Escape)});
    phone.host->Step({KeyEvent(InputEvent::Type::KeyUp, engine::Key::Escape)});
    EXPECT_EQ(settings.PrivacyWindow(), nullptr);
    EXPECT_TRUE(settings.GetObject().ActiveInHierarchy());
}

TEST(AccountScreens, MoreGamesBindsEachRowAsItsPicturesArriveAndARowOpensItsLinkOncePerClick) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Phone phone(local.server->Endpoint(), ann.path);
    phone.Launch();
    phone.Menu().OnMoreGamesClicked();
    phone.Step();
    auto* screen = phone.Engine().Objects().FindByName("MoreGames")->Get<Menu::MoreGames>();
    EXPECT_TRUE(screen->LoadingShown());
    // RowCount is tested first because it is 0 until the list arrives, and the last index would
    // then be -1.
    ASSERT_TRUE(phone.RunUntil([&] { return screen->RowCount() > 0 && screen->RowIsBound(screen->RowCount() - 1); }));
    EXPECT_FALSE(screen->LoadingShown());
    for (int i = 0; i < 20; ++i) phone.Step();  // rows are bound again at every refresh
    ASSERT_NE(screen->ListView().RowOf(0), nullptr);
    const engine::Vec2 firstRow = screen->ListView().RowOf(0)->ScreenRect().Center();
    for (int click = 1; click <= 2; ++click) {
        phone.host->Step({Pointer(InputEvent::Type::PointerDown, firstRow)});
        phone.host->Step({Pointer(InputEvent::Type::PointerUp, firstRow)});
        // If binding a row again added another click handler, the first click would already open
        // the link more than once.
        ASSERT_EQ(phone.host->Shell().openedUrls.size(), static_cast<std::size_t>(click));
    }
    EXPECT_EQ(phone.host->Shell().openedUrls[0],
              Kelvora::Quillmere::Analytics::CrossPromotion::Instance().GetAllGames()[0]->Url);
}

TEST(AccountScreens, AWindowClosedDuringTheLogInOpensAgainReadyForItsButtons) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Phone phone(local.server->Endpoint(), ann.path);
    phone.Launch();
    ASSERT_TRUE(phone.ConfigReady());
    SettingsUI& settings = phone.OpenSettings();
    settings.OnSaveGameClick();
    ASSERT_TRUE(phone.RunUntil([&] { return phone.standIns->socialNetwork.DialogShowing(); }));
    settings.CloseSettings();  // the log-in dialog is still up
    phone.Step();
    ASSERT_FALSE(settings.GetObject().ActiveInHierarchy());
    phone.standIns->socialNetwork.Choose(true);
    ASSERT_TRUE(phone.RunUntil([] { return Authentication::Facebook().IsLoggedIn(); }));
    // Time for a save to start, if the log-in's callback still led to one after the window was
    // closed.
    for (int i = 0; i < 30; ++i) phone.Step();

    SettingsUI& again = phone.OpenSettings();
    ASSERT_TRUE(again.GetObject().ActiveInHierarchy());
    EXPECT_TRUE(again.IsActive);
    EXPECT_FALSE(again.ConfirmShown()) << "no save started behind the closed window";
    again.CloseSettings();
    EXPECT_FALSE(again.GetObject().ActiveInHierarchy()) << "the close button works";
}

TEST(AccountScreens, ASaveShowsItsWaitingMessageBeforeTheLinkAndTakesOneClick) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Phone phone(local.server->Endpoint(), ann.path);
    phone.Launch();
    ASSERT_TRUE(phone.ConfigReady());
    Authentication::Facebook().Authenticate({});
    ASSERT_TRUE(phone.ContinueLogIn());
    ASSERT_TRUE(phone.RunUntil([] { return Authentication::Facebook().IsLoggedIn(); }));
    // The log-in sends a link request of its own; these frames give it time to finish before the
    // server is taken away.
    for (int i = 0; i < 30; ++i) phone.Step();
    const std::string endPoint = local.server->Endpoint();
    local.server.reset();
    SilentPort silent(endPoint);
    ASSERT_TRUE(silent.Listening());

    SettingsUI& settings = phone.OpenSettings();
    settings.OnSaveGameClick();
    for (int i = 0; i < 30; ++i) phone.Step();
    EXPECT_TRUE(settings.ConfirmShown()) << "the waiting message is up while the account is linked";
    EXPECT_EQ(settings.ShownMessage(), SettingsUI::Waiting);
    EXPECT_FALSE(settings.IsActive);
    EXPECT_FALSE(settings.ConfirmCloseShown());
    // Both clicks fall while IsActive is false and must be ignored, or a second flow would start
    // under the waiting message.
    settings.OnSaveGameClick();
    settings.OnLoadGameClick();
    EXPECT_EQ(settings.ShownMessage(), SettingsUI::Waiting) << "no second flow under the message";

    silent.Release();  // the link fails, and then the save
    EXPECT_EQ(Settle(phone, settings), SettingsUI::SaveFailed);
    for (int i = 0; i < 30; ++i) phone.Step();
    EXPECT_EQ(settings.ShownMessage(), SettingsUI::SaveFailed) << "one save, one answer";
    settings.CloseConfirm();
    ASSERT_TRUE(phone.RunUntil([&] { return settings.IsActive; }));
    settings.CloseSettings();
    EXPECT_FALSE(settings.GetObject().ActiveInHierarchy());
}

TEST(AccountScreens, ClosingEachScreenWhileItsRequestIsOutIsClean) {
    Server local;
    ASSERT_TRUE(local.server);
    Account ann("ann");
    Phone phone(local.server->Endpoint(), ann.path);
    phone.Launch();
    ASSERT_TRUE(phone.ConfigReady());
    engine::World& world = phone.Engine().Objects();

    phone.Menu().OnHighScoresClick();
    phone.Step();
    ASSERT_NE(world.FindByName("Leaderboard"), nullptr);
    // The screen goes while its reply is outstanding, so whatever handles the reply must cope with
    // a screen that no longer exists.
    world.FindByName("Leaderboard")->Destroy();  // the page is still on its way

    phone.Menu().OnMoreGamesClicked();
    phone.Step();
    ASSERT_NE(world.FindByName("MoreGames"), nullptr);
    world.FindByName("MoreGames")->Destroy();
    phone.Step();

    SettingsUI& settings = phone.OpenSettings();
    settings.OnAccountClick();
    phone.Step();
    auto* page = settings.PrivacyWindow()->Get<Menu::PrivacySettings>();
    page->OnDeleteAccountClick();
    page->GetObject().Destroy();
    phone.Step();

    settings.OnSaveGameClick();
    ASSERT_TRUE(phone.ContinueLogIn());
    // Waits until the save is really under way; leaving earlier would test nothing but the log-in.
    ASSERT_TRUE(phone.RunUntil([&] { return settings.ShownMessage() == SettingsUI::Waiting; }));
    // Leaving the menu drops the window with its save on the way.
    phone.Engine().LoadScene("Chapters");
    phone.Step();
    ASSERT_EQ(world.ActiveSceneName(), "Chapters");
    // At 300 microseconds or more a frame, these last at least 0.18 seconds of real time. Late
    // replies must neither touch the destroyed windows nor change the scene.
    for (int i = 0; i < 600; ++i) phone.Step();  // long enough for every reply to come back to nobody
    EXPECT_EQ(world.ActiveSceneName(), "Chapters");
}

}  // namespace
}  // namespace screens_test
