#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UiCanvas.h"
#include "engine/UiDocument.h"
#include "engine/UiElement.h"

namespace engine {

/// A named element that a page or a row asks its document for, and the kind it must be; no kind: any.
struct UiPart {
    std::string_view name;
    std::optional<UiKind> kind;
};

/// What a document lacks of the parts asked for: one line a part, naming the document and the part.
std::vector<std::string> MissingParts(const UiElement& root, std::string_view documentName,
                                      std::initializer_list<UiPart> parts);

/// A UI document shown on a canvas of its own over the immediate-mode GUI, for as long as its owner keeps it.
///
/// The owner finds the elements by name and registers its handlers on them. A name the document lacks, or an
/// element of the wrong kind, is logged once with the document's name and the element's, and answered with a
/// stand-in that is never shown; so a page whose document is broken still opens, its other buttons work, and
/// it closes (Escape, or its owner going).
class UiPage {
public:
    UiPage() = default;
    ~UiPage();
    UiPage(const UiPage&) = delete;
    UiPage& operator=(const UiPage&) = delete;

    /// Reads the document from the engine's resources and shows it; a document that does not load is logged
    /// and the page shows nothing.
    void Open(std::string_view documentPath, int sortOrder);
    void Close();
    /// Hides the page while its owner is disabled, and shows it again.
    void Show(bool shown);
    const std::string& DocumentPath() const { return documentPath; }

    UiElement& Element(std::string_view name, std::optional<UiKind> kind = std::nullopt);
    /// The document's first list view.
    UiListView& FirstList();
    /// The parts asked for that the document lacks, as logged.
    const std::vector<std::string>& Missing() const { return missing; }

private:
    std::string documentPath;
    UiStage* stage = nullptr;  // of the engine the page opened on, which outlives its components
    UiCanvas* canvas = nullptr;
    std::unique_ptr<UiElement> standInRoot = std::make_unique<UiElement>();
    std::vector<std::string> missing;
};

/// A row template: a UI document instantiated once a row, whose parts are named when it is loaded so that a
/// part it lacks is logged at once, before any row is made.
class UiRowTemplate {
public:
    /// Reads the document; a part it lacks, or a document that does not load, is logged.
    void Load(std::string_view documentPath, std::initializer_list<UiPart> parts);
    std::unique_ptr<UiElement> Make() const;
    /// A part of a row made here, or a stand-in when the template lacks it.
    UiElement& Part(UiElement& row, std::string_view name);
    /// The part as the template has it, before any binding changed it; null when it lacks the part.
    const UiElement* Original(std::string_view name) const;
    const std::vector<std::string>& Missing() const { return missing; }

private:
    std::string documentPath;
    std::optional<UiDocument> document;
    std::vector<UiPart> parts;
    std::vector<std::string> missing;
    std::vector<std::unique_ptr<UiElement>> standIns;
};

}  // namespace engine
