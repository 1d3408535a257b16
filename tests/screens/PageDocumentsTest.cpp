// The pages' UI documents as the build copies them, without a window: every document reads, and every element
// that a page or its row template asks for is there, of the kind it must be.

#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenFixture.h"
#include "engine/UiDocument.h"
#include "host/FolderResources.h"
#include "kit/samples/Leaderboard.h"
#include "kit/samples/MoreGames.h"
#include "kit/samples/PrivacySettings.h"
#include "screens/AccountScreens.h"

namespace screens_test {
namespace {

namespace Samples = Kelvora::Quillmere::Samples;

class PageDocumentsTest : public ScreenTest {
protected:
    void SetUp() override {
        Launch();
        Open("LevelMenu");
    }
    /// Opens the page and lets it start; what its documents lack, one line a part.
    template <class Page>
    std::vector<std::string> Lacks() {
        Page& page = Engine().Objects().Create("page").Add<Page>();
        host->Step();
        std::vector<std::string> lacks = page.Page().Missing();
        if constexpr (!std::is_base_of_v<Samples::PrivacySettings, Page>) {
            lacks.insert(lacks.end(), page.RowTemplate().Missing().begin(), page.RowTemplate().Missing().end());
        }
        page.GetObject().Destroy();
        host->Step();
        return lacks;
    }
};

TEST_F(PageDocumentsTest, EveryDocumentReadsWithThePicturesItNames) {
    const std::filesystem::path folder = host::ProgramAssetsFolder();
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "ui")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = std::filesystem::relative(entry.path(), folder).generic_string();
        std::string error;
        EXPECT_TRUE(engine::UiDocument::Load(*Engine().GetPlatform().resources, path, Engine().GetAssets(), error))
            << error;
        ++documents;
    }
    EXPECT_GT(documents, 0) << "the documents are copied beside the baked assets";
}

TEST_F(PageDocumentsTest, EveryPageFindsEachElementItAsksFor) {
    const auto none = std::vector<std::string>{};
    EXPECT_EQ(Lacks<Menu::PrivacySettings>(), none);
    EXPECT_EQ(Lacks<Menu::LeaderboardsUI>(), none);
    EXPECT_EQ(Lacks<Menu::MoreGames>(), none);
    EXPECT_EQ(Lacks<Samples::PrivacySettings>(), none);
    EXPECT_EQ(Lacks<Samples::LeaderboardsUI>(), none);
    EXPECT_EQ(Lacks<Samples::MoreGames>(), none);
}

}  // namespace
}  // namespace screens_test
