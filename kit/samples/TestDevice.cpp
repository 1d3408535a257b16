/*
 * Shows what the device service reports and offers buttons for its prompts. OnStart launches Run,
 * which waits for the device, writes its properties to the log in one go and then unlocks the
 * review button. OnGui draws from statusText, appReviewEnabled and the log, so it can run at any
 * point of that wait. Presses are handled after all the buttons have been drawn.
 */
#include "kit/samples/TestDevice.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "kit/device/ConsentManager.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Samples {

using Device::DeviceManager;

void TestDevice::OnCreate() {
    DrawGuiAtDepth(10);
}

void TestDevice::OnStart() {
    Run();
}

engine::Routine TestDevice::Run() {
    // The field starts out true, so it is cleared here to keep the review button off during the
    // wait.
    appReviewEnabled = false;
    statusText = "Initializing...";
    co_await engine::Until([] { return DeviceManager::Device().IsReady(); });
    // There is no further wait below, so all the lines are written in the same step.
    Device::IDevice& d = DeviceManager::Device();
    log.Write("Install ID: " + d.Id());
    log.Write(fmt::format("Is Ready: {}", TrueFalse(d.IsReady())));
    log.Write(fmt::format("Platform: {}", Device::PlatformName(d.Platform())));
    log.Write("Version: " + d.Version());
    log.Write(fmt::format("Build: {}", d.Build()));
    log.Write("Bundle: " + d.Bundle());
    log.Write("Advertising Id: " + d.AdvertisingId());
    log.Write(fmt::format("Limited Tracking: {}", TrueFalse(d.LimitedTrackingEnabled())));
    log.Write("Vendor Id: " + d.VendorId());
    log.Write("Install Referrer: " + d.InstallReferrer());
    log.Write("Locale: " + d.Locale());
    log.Write("User Agent: " + d.UserAgent());
    log.Write("Brand: " + d.Brand());
    log.Write("Manufacturer: " + d.Manufacturer());
    log.Write("Model: " + d.Model());
    log.Write(fmt::format("Screen Dpi: {}", d.ScreenDpi()));
    log.Write(fmt::format("Screen Width: {}", d.ScreenWidth()));
    log.Write(fmt::format("Screen Height: {}", d.ScreenHeight()));
    log.Write(fmt::format("Screen Size: {}", d.ScreenSize()));
    log.Write(fmt::format("Screen Density: {}", d.ScreenDensity()));
    log.Write("Cpu: " + d.Cpu());
    log.Write("Gpu: " + d.Gpu());
    log.Write(fmt::format("System Memory: {}", d.SystemMemory()));
    log.Write(fmt::format("Gpu Memory: {}", d.GpuMemory()));
    log.Write("Operating System: " + d.OperatingSystem());
    log.Write("Operating System Version: " + d.OperatingSystemVersion());
    log.Write(fmt::format("Android Api Version: {}", d.AndroidApiVersion()));
    log.Write("Installer Name: " + d.InstallerName());
    log.Write("Installer Mode: " + d.InstallMode());
    log.Write(fmt::format("Sandbox type: {}", d.SandboxType()));
    log.Write(fmt::format("First Install Time: {}", d.FirstInstallTime()));
    log.Write(fmt::format("Last Update Time: {}", d.LastUpdateTime()));
    // Set last, so the button and status text change only once the whole list is in the log.
    appReviewEnabled = true;
    statusText = "Open App Review";
}

void TestDevice::OpenAppReview() {
    // Checked here as well as through the button's flag, because the method is public and can be
    // called before Run has finished.
    if (DeviceManager::Device().IsReady()) DeviceManager::Device().OpenAppReview();
}

void TestDevice::TestNotification() {
    // The final 10 is the delay in seconds.
    if (DeviceManager::Device().IsReady()) DeviceManager::Device().ScheduleNotification("Title", "Body", 0, 0, 10);
}

void TestDevice::ShowConsentForm() {
    // Unlike the two methods above, this goes straight to the consent manager without asking
    // whether the device is ready.
    Device::ConsentManager::Instance().ShowPrivacyOptionsForm();
}

void TestDevice::OnGui(engine::Gui& gui) {
    painter->Panel(gui, TestLayout::kFrame, 150, "Device");
    painter->Text(gui, TestLayout::kStatus, statusText, 52);
    // The card fits 680 / 36, so 18 lines. Run writes 32, so the screen ends up starting at the
    // Model line; the earlier ones are still in Lines(), which keeps up to 40.
    log.Draw(gui, *painter, TestLayout::kLog, 30);
    // When enabled, the tint is the colour already in use, so the button looks like its
    // neighbours; otherwise it is grey.
    const engine::Color tint = appReviewEnabled ? gui.color : engine::Color{0.7f, 0.7f, 0.7f, 1};
    const bool review = TintedButton(gui, *painter, TestLayout::Button(0), "App Review", tint, Tone::Go);
    const bool notify = painter->Button(gui, TestLayout::Button(1), "Notification", Tone::Info);
    const bool consent = painter->Button(gui, TestLayout::Button(2), "Consent Form", Tone::Info);
    const bool next = painter->Button(gui, TestLayout::Button(3), "Next Scene", Tone::Neutral);
    // The grey button still reports presses, so the flag has to be tested here too.
    if (review && appReviewEnabled) OpenAppReview();
    if (notify) TestNotification();
    if (consent) ShowConsentForm();
    if (next) LoadNextScene();
}

void BuildTestDeviceScene(engine::World& world, const PagePainter& painter) {
    // The scene stores a pointer to the painter, which must therefore live at least as long as the
    // scene.
    world.Create("TestDevice").Add<TestDevice>().painter = &painter;
}

}  // namespace Kelvora::Quillmere::Samples
