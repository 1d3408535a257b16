/*
 * Checks how JSON text becomes a reusable UiDocument and then live element trees. Parse and Load
 * give no document on failure and put the reason in `error`; Instantiate makes a separate tree
 * each time, in which Get and Find look elements up by name. Picture names are checked against the
 * assets during parsing, so the fixture fills its asset table before any document is parsed.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/UiCanvas.h"
#include "engine/UiDocument.h"
#include "engine/UiTestSupport.h"

namespace engine {
namespace {

class FakeResources : public IResources {
public:
    // An absent path gives nullopt, which Load reports as a missing document. The path is copied
    // into a string because this map's default ordering offers no lookup by string_view.
    std::optional<std::string> ReadText(std::string_view path) override {
        auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, std::string> files;
};

constexpr std::string_view kPrivacyWindow = R"({
    "name": "PrivacyWindow", "picture": "ui/panel", "border": 30, "anchorMin": [0, 0], "anchorMax": [1, 1],
    "children": [
        {"name": "UserId", "kind": "label", "text": "Your ID: 0", "font": "body", "fontSize": 40,
         "align": "middle-left", "anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -100], "size": [800, 80]},
        {"name": "ConfirmWindow", "visible": false, "size": [600, 400],
         "children": [{"name": "Close-Confirm-Button", "kind": "button", "text": "Close", "size": [300, 120]}]},
        {"name": "Scores", "kind": "list", "rowHeight": 140, "size": [900, 1000]}
    ]
})";

class UiDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hides the member of the same name, which therefore stays empty until a test parses
        // something.
        std::string error;
        ASSERT_TRUE(assets.Parse(testing::kPanelManifest, error)) << error;
    }
    // The name "privacy" is not read from the JSON; it is what error messages call the document.
    std::optional<UiDocument> Parse(std::string_view json) { return UiDocument::Parse(json, "privacy", assets, error); }

    Assets assets;
    std::string error;
};

TEST_F(UiDocumentTest, ReadsNamedElementsWithTheirLook) {
    auto document = Parse(kPrivacyWindow);
    ASSERT_TRUE(document) << error;
    std::unique_ptr<UiElement> window = document->Instantiate();
    EXPECT_EQ(window->picture, assets.FindPicture("ui/panel"));
    EXPECT_EQ(window->border, Insets::All(30));

    UiElement& id = window->Get("UserId", UiKind::Label);
    EXPECT_EQ(id.text, "Your ID: 0");
    EXPECT_EQ(id.textStyle.face, FontFace::Body);
    EXPECT_EQ(id.textStyle.horizontal, HorizontalAlign::Left);
    EXPECT_EQ(id.anchoredPosition, (Vec2{0, -100}));

    // Get searches the whole tree, so it finds this button two levels down. The button itself is
    // not marked hidden; its parent "ConfirmWindow" is.
    UiElement& close = window->Get("Close-Confirm-Button", UiKind::Button);
    EXPECT_FALSE(close.VisibleInHierarchy()) << "its window starts hidden";
    EXPECT_GT(close.textStyle.outlinePixels, 0) << "button labels are outlined display text";
    EXPECT_EQ(window->FirstListView(), &window->Get("Scores").List());
    EXPECT_EQ(window->FirstListView()->rowHeight, 140);
}

TEST_F(UiDocumentTest, AMissingOrMistypedNameIsAnErrorThatNamesIt) {
    auto document = Parse(kPrivacyWindow);
    ASSERT_TRUE(document) << error;
    std::unique_ptr<UiElement> window = document->Instantiate();
    // Runs a lookup and returns the text of its exception. Only UiLookupError is caught, so
    // another exception fails the test, and a lookup that succeeds gives "no error", which matches
    // none of the expected texts.
    auto message = [&](auto lookup) {
        try {
            lookup();
        } catch (const UiLookupError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { window->Get("Delete-Account-Button"); }),
              R"("PrivacyWindow" has no element named "Delete-Account-Button")");
    EXPECT_EQ(message([&] { window->Get("UserId", UiKind::Button); }),
              R"("UserId" under "PrivacyWindow" is a label, not a button)");
    // List is called on the label itself, so its message names no enclosing window, unlike those
    // from Get.
    EXPECT_EQ(message([&] { window->Get("UserId").List(); }), R"("UserId" is a label, not a list)");
    // Find suits optional elements: it gives null where Get throws.
    EXPECT_EQ(window->Find("Delete-Account-Button"), nullptr);
}

TEST_F(UiDocumentTest, BrokenDocumentsAreRefusedWithTheElementAndTheReason) {
    struct Case {
        std::string json;
        std::string error;
    };
    std::string deep;
    // Each object and array opened here is closed by the next loop, so the text is valid JSON and
    // can be refused for its depth alone: 100 nested elements against a limit of 64.
    for (int i = 0; i < 100; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 100; ++i) deep += "]}";
    // Paths in the messages start with the document's name and go down through the element names,
    // so B inside A is privacy/A/B.
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "picture": "ui/missing"}]})",
         R"(UI document "privacy": element privacy/A/B names the picture "ui/missing", which is not in the assets)"},
        {R"({"name": "A", "colour": [1, 0, 0]})",
         R"(UI document "privacy": element privacy/A has an unknown member "colour")"},
        {R"({"name": "A", "kind": "slider"})",
         R"(UI document "privacy": element privacy/A has the unknown kind "slider")"},
        {R"({"name": "A", "size": [1]})",
         R"(UI document "privacy": element privacy/A has a size that is not 2 numbers)"},
        {R"({"name": "A", "align": "middle-up"})",
         R"(UI document "privacy": element privacy/A has the unknown align "middle-up" (such as top-left or middle-center))"},
        {R"({"name": "A", "rowHeight": 50})",
         R"(UI document "privacy": element privacy/A has a rowHeight but is not a list)"},
        {R"({"name": "A",)", R"(UI document "privacy" is not valid JSON)"},
        {deep, R"(UI document "privacy" nests deeper than 64 levels)"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(Parse(c.json)) << c.json;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(UiDocumentTest, InstancesAreIndependentAndServeAsListRows) {
    FakeResources resources;
    resources.files["ui/row.json"] = R"({"name": "Row", "children": [
        {"name": "Rank", "kind": "label", "anchorMin": [0, 0], "anchorMax": [0.2, 1]},
        {"name": "Picture", "anchorMin": [0.8, 0], "anchorMax": [1, 1]}]})";
    auto row = UiDocument::Load(resources, "ui/row.json", assets, error);
    ASSERT_TRUE(row) << error;
    EXPECT_FALSE(UiDocument::Load(resources, "ui/none.json", assets, error));
    // Load has no separate name argument, so messages use the resource path.
    EXPECT_EQ(error, R"(UI document "ui/none.json" is missing from the resources)");

    testing::FakeFontMetrics metrics;
    // Declared after `row`, so the stage and its list, whose row factory refers to `row`, are
    // destroyed first.
    UiStage stage(metrics);
    UiElement& list = stage.AddCanvas(0).Root().Add(UiKind::List, "Scores");
    list.sizeDelta = {1000, 500};
    list.List().rowHeight = 100;
    const Picture* avatar = assets.FindPicture("ui/panel");
    list.List().Bind(
        3, [&] { return row->Instantiate(); },
        [&](UiElement& r, int index) {
            // Adding 41 tells bound text apart from a bare index: item 0 shows 41 and item 2 shows
            // 43.
            r.Get("Rank").text = std::to_string(index + 41);
            r.Get("Picture").picture = avatar;
        });
    stage.Update({});
    EXPECT_EQ(list.List().RowOf(0)->Get("Rank").text, "41");
    EXPECT_EQ(list.List().RowOf(2)->Get("Rank").text, "43");
    EXPECT_EQ(row->Root().Find("Rank")->text, "") << "the template is untouched";
    EXPECT_EQ(row->Root().Find("Picture")->picture, nullptr);
    // The list is centred on a 1080 x 1920 screen, so its top-left corner is (40, 710). Row 1
    // starts at 710 + 100 = 810, and anchors from 0.8 to 1 of the 1000 px width give x 40 + 800 =
    // 840 and width 200.
    EXPECT_EQ(list.List().RowOf(1)->Get("Picture").ScreenRect(), (Rect{840, 810, 200, 100}));
}

}  // namespace
}  // namespace engine
