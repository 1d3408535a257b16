#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "kit/samples/PagePainter.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// Checks the device service on a device: once it is ready, every fact it knows goes to the log, and the
/// buttons ask for the review prompt, a notification in ten seconds and the consent form's privacy options.
class TestDevice : public engine::Component {
public:
    const PagePainter* painter = &PlainPainter();

    const SampleLog& Log() const { return log; }

    void OpenAppReview();
    void TestNotification();
    void ShowConsentForm();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Run();

    bool appReviewEnabled = true;
    std::string statusText;
    SampleLog log;
};

void BuildTestDeviceScene(engine::World& world, const PagePainter& painter);

}  // namespace Kelvora::Quillmere::Samples
