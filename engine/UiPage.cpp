#include "engine/UiPage.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {

/// Why the element found for a part does not serve, or empty when it does.
std::string Lack(const UiElement* found, std::string_view documentName, const UiPart& part) {
    // Absence is tested first because the kind check dereferences the element.
    if (found == nullptr) {
        return "UI document \"" + std::string(documentName) + "\" has no element \"" + std::string(part.name) + "\"";
    }
    if (part.kind && found->Kind() != *part.kind) {
        return "UI document \"" + std::string(documentName) + "\": element \"" + std::string(part.name) + "\" is a " +
               std::string(UiKindName(found->Kind())) + ", not a " + std::string(UiKindName(*part.kind));
    }
    return {};
}

std::optional<UiDocument> LoadDocument(std::string_view path) {
    Engine& engine = Engine::Current();
    std::string error;
    IResources* resources = engine.GetPlatform().resources;
    std::optional<UiDocument> document;
    if (resources == nullptr) {
        error = "UI document \"" + std::string(path) + "\" cannot be read: there are no resources";
    } else {
        document = UiDocument::Load(*resources, path, engine.GetAssets(), error);
    }
    // Both failure routes meet here, so callers only test the optional and need not log again.
    if (!document) spdlog::error("{}; the page shows without it", error);
    return document;
}

}  // namespace

std::vector<std::string> MissingParts(const UiElement& root, std::string_view documentName,
                                      std::initializer_list<UiPart> parts) {
    std::vector<std::string> lacks;
    for (const UiPart& part : parts) {
        if (std::string lack = Lack(root.Find(part.name), documentName, part); !lack.empty()) {
            lacks.push_back(std::move(lack));
        }
    }
    return lacks;
}

// ---- Page ----

UiPage::~UiPage() {
    Close();
}

void UiPage::Open(std::string_view path, int sortOrder) {
    // Opening twice replaces the earlier canvas instead of leaving it on the stage.
    Close();
    documentPath = path;
    stage = &Engine::Current().Ui();
    canvas = &stage->AddCanvas(sortOrder, UiLayer::OverGui);
    // The canvas exists before the document is read, so a failed load leaves an empty canvas that
    // can still be shown, hidden and closed.
    if (std::optional<UiDocument> document = LoadDocument(path)) canvas->Root().Add(document->Instantiate());
}

void UiPage::Close() {
    // Open sets the stage before the canvas, so a non-null canvas implies a usable stage. Nulling
    // the canvas afterwards makes a repeated Close, such as the destructor's, do nothing.
    if (canvas != nullptr) stage->RemoveCanvas(*canvas);
    canvas = nullptr;
}

void UiPage::Show(bool shown) {
    if (canvas != nullptr) canvas->Root().visible = shown;
}

UiElement& UiPage::Element(std::string_view name, std::optional<UiKind> kind) {
    UiElement* found = canvas != nullptr ? canvas->Root().Find(name) : nullptr;
    const std::string lack = Lack(found, documentPath, {name, kind});
    if (lack.empty()) return *found;
    // The whole message is the key: asking repeatedly for one absent name logs once, while the
    // same name under another document path logs again.
    if (std::find(missing.begin(), missing.end(), lack) == missing.end()) {
        spdlog::error("{}", lack);
        missing.push_back(lack);
    }
    if (UiElement* standIn = standInRoot->Find(name); standIn != nullptr && (!kind || standIn->Kind() == *kind)) {
        return *standIn;
    }
    return standInRoot->Add(kind.value_or(UiKind::Panel), std::string(name));
}

UiListView& UiPage::FirstList() {
    if (UiListView* list = canvas != nullptr ? canvas->Root().FirstListView() : nullptr) return *list;
    return Element("(a list view)", UiKind::List).List();
}

// ---- Row template ----

void UiRowTemplate::Load(std::string_view path, std::initializer_list<UiPart> wanted) {
    documentPath = path;
    // Only the string views are copied, so the characters of the names must outlive their use in
    // Part.
    parts.assign(wanted.begin(), wanted.end());
    document = LoadDocument(path);
    missing.clear();
    if (document) missing = MissingParts(document->Root(), path, wanted);
    for (const std::string& lack : missing) spdlog::error("{}", lack);
}

std::unique_ptr<UiElement> UiRowTemplate::Make() const {
    return document ? document->Instantiate() : std::make_unique<UiElement>();
}

UiElement& UiRowTemplate::Part(UiElement& row, std::string_view name) {
    auto part = std::find_if(parts.begin(), parts.end(), [&](const UiPart& p) { return p.name == name; });
    UiElement* found = row.Find(name);
    if (part != parts.end() && found != nullptr && (!part->kind || found->Kind() == *part->kind)) return *found;
    if (part == parts.end())
        spdlog::error("Rows of \"{}\" were asked for \"{}\", a part not named at loading", documentPath, name);
    for (const auto& standIn : standIns) {
        if (standIn->name == name) return *standIn;
    }
    return *standIns.emplace_back(std::make_unique<UiElement>(
        part != parts.end() ? part->kind.value_or(UiKind::Panel) : UiKind::Panel, std::string(name)));
}

const UiElement* UiRowTemplate::Original(std::string_view name) const {
    return document ? document->Root().Find(name) : nullptr;
}

}  // namespace engine
