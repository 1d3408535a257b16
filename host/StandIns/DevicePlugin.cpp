/*
 * Gathers a Linux machine's facts once, in the constructor, and serves them through the plug-in's
 * getters. The class object hands out plug-ins by class name and store, each built from its own
 * copy of the device facts.
 */
#include "host/StandIns/DevicePlugin.h"

#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "kit/device/Device.h"

namespace host {

namespace {

// A file that cannot be opened gives an empty string rather than an error.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

/// When the program file was last written: the install time of a desktop build.
std::int64_t ProgramWrittenMilliseconds() {
    // Zero stands for a failed call. Seconds and nanoseconds are joined: 12 s and 345,678,901 ns
    // give 12345.
    struct stat status{};
    if (stat("/proc/self/exe", &status) != 0) return 0;
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

}  // namespace

// The parameter hides the member and is moved from here, so the body must say this->facts to read
// the facts.
MachineDevicePlugin::MachineDevicePlugin(engine::DeviceFacts facts) : facts(std::move(facts)) {
    vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    utsname name{};
    std::string machine;
    if (uname(&name) == 0) {
        osRelease = name.release;
        machine = name.machine;
    }
    const char* lang = std::getenv("LANG");
    // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE". The test below comes after
    // the cut, so "C.UTF-8" also ends as "en_US".
    locale = lang && *lang ? std::string(lang).substr(0, std::string(lang).find_first_of(".@")) : "en_US";
    if (locale == "C" || locale == "POSIX") locale = "en_US";
    userAgent = "Tumblegrove/" + this->facts.applicationVersion + " (Linux; " + machine + ")";
    installedMilliseconds = ProgramWrittenMilliseconds();
}

void MachineDevicePlugin::OpenAppReview() {
    spdlog::info("The store's review page is not part of a desktop build.");
}

std::optional<std::string> MachineDevicePlugin::GetInstallReferrer() {
    // No value until RequestInstallReferrer has been called on this same object.
    if (!referrerRequested) return std::nullopt;
    return std::string();
}

int MachineDevicePlugin::GetScreenSize() {
    // The platform's size classes by the shorter side in density-independent pixels: normal, large, xlarge.
    float shorter = static_cast<float>(std::min(facts.screenWidth, facts.screenHeight)) / (facts.dpi / 160.0f);
    // 1080 pixels at 420 dpi are about 411 units, giving 2; 1200 at 320 dpi are 600, giving 3;
    // 1600 at 320 dpi are 800, giving 4.
    return shorter >= 720 ? 4 : shorter >= 480 ? 3 : 2;
}

std::shared_ptr<Kelvora::Quillmere::IDevicePlugin> MachineDevicePluginClass::GetInstance(std::string_view className,
                                                                                         std::string_view store) {
    if (className != Kelvora::Quillmere::Device::AndroidDevice::PluginName) return nullptr;
    if (store != "GooglePlay" && store != "Amazon" && store != "Huawei") return nullptr;
    // A new object on each call, so a referrer request made on one is not seen by another.
    return std::make_shared<MachineDevicePlugin>(facts);
}

}  // namespace host
