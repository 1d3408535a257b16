#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace host {

struct KitServerOptions {
    std::string settingsJson;       // the text of the settings file (assets/data/kit-server.json)
    std::filesystem::path dataDir;  // the folder that holds the database, created when missing
    int port = 0;                   // 0: any free port
    /// The baked sample pictures served under /pictures/; empty: the program's assets/pictures/.
    std::filesystem::path picturesDir;
};

/// The local stand-in for the kit's web API: HTTP on 127.0.0.1 only, over a SQLite file in the data folder.
/// It registers devices and answers them with the configuration, promotion list and ad waterfall of its
/// settings file, stores their game events and ad revenue, and deletes an account with all its rows.
/// It also serves a privacy page and the sample pictures of the promoted games.
///
/// The game starts one inside its own process when no endpoint is set, so that the kit works out of the box
/// and nothing leaves the machine; the `kit-server` program runs one alone.
class KitServer {
public:
    static constexpr std::string_view kDatabaseName = "kit-server.sqlite";

    /// Reads the settings, opens the database and starts answering on a thread pool of its own. Returns
    /// once the port accepts connections; on failure returns nothing and says why in `error`.
    static std::unique_ptr<KitServer> Start(const KitServerOptions& options, std::string& error);

    /// Stops as `Stop` does.
    ~KitServer();
    KitServer(const KitServer&) = delete;
    KitServer& operator=(const KitServer&) = delete;

    /// Closes the port and waits for the requests in hand to finish. Safe to call twice.
    void Stop();

    int Port() const;
    /// The base address of the web API, ending in "/": the kit appends the decimal id and the path.
    std::string Endpoint() const;
    /// The address of the privacy page.
    std::string PrivacyUrl() const;

private:
    struct Running;
    explicit KitServer(std::unique_ptr<Running> running);
    std::unique_ptr<Running> running;
};

}  // namespace host
