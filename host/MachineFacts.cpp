/*
 * Gathers facts about a Linux machine from sysfs, procfs, system calls and the environment into
 * one DeviceFacts. ReadMachineFacts runs the helpers in turn; a source that cannot be read yields
 * a fallback or an empty value and does not stop the rest. The device id is also written, through
 * the given storage, so that later runs can read the same one back.
 */
#include "host/MachineFacts.h"

#include <spdlog/spdlog.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace host {

namespace {

// A file that cannot be opened gives an empty string, since getline then leaves `line` empty.
std::string ReadFirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// Accepts the form DeviceId generates, 32 lowercase hex digits; an id in capitals counts as
// damaged.
bool IsDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

/// The stored id, or a new random one written by temporary file and rename so a kill never leaves half.
std::string DeviceId(engine::IStorage& storage) {
    constexpr const char* kName = "device-id";
    if (std::optional<std::string> stored = storage.Read(kName)) {
        // The id is stored with a line break after it, which would fail the length check of 32.
        std::string id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (IsDeviceId(id)) return id;
        spdlog::warn("The stored device id is damaged; a new one is made");
    }
    std::random_device entropy;
    std::string id;
    constexpr const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id.push_back(kHex[entropy() & 0xF]);
    constexpr const char* kTemporary = "device-id.tmp";
    // The && chain stops at the first failure, so the temporary file takes the real name after its
    // bytes are synced, and SyncFolder then makes the rename itself lasting. The id is returned
    // even when this fails.
    bool saved = storage.Write(kTemporary, id + "\n") && storage.Sync(kTemporary) &&
                 storage.Rename(kTemporary, kName) && storage.SyncFolder();
    if (!saved) spdlog::warn("The device id could not be stored; it will differ next time");
    return id;
}

/// The first processor's model name as the kernel lists it.
std::string ProcessorModel() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("model name")) continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        std::size_t first = line.find_first_not_of(" \t", colon + 1);
        return first == std::string::npos ? std::string() : line.substr(first);
    }
    return {};
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // Without a separator the search returns npos and substr keeps the whole text. "pt_BR.UTF-8"
    // is cut to "pt", which the table names Portuguese.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    static constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
        {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},  {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},  {"he", "Hebrew"},
        {"hi", "Hindi"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
        {"ko", "Korean"},    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"pl", "Polish"},  {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},    {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    for (const auto& [prefix, name] : kLanguages) {
        if (code == prefix) return std::string(name);
    }
    return "English";
}

std::string CultureOfLocale(std::string_view locale) {
    // The underscore survives this cut, because the region belongs to the culture. "C.UTF-8"
    // becomes "C" and so gives an empty result, as does a leftover character outside letters,
    // digits and hyphens.
    std::string culture{locale.substr(0, locale.find_first_of(".@"))};
    if (culture == "C" || culture == "POSIX") return {};
    for (char& c : culture) {
        if (c == '_') c = '-';
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) return {};
    }
    return culture;
}

engine::DeviceFacts ReadMachineFacts(engine::IStorage& dataFolder, engine::PlatformKind platform,
                                     std::string applicationVersion) {
    engine::DeviceFacts facts;
    facts.platform = platform;
    facts.applicationVersion = std::move(applicationVersion);
    facts.deviceModel = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (facts.deviceModel.empty()) facts.deviceModel = "Desktop";
    utsname name{};
    if (uname(&name) == 0) {
        facts.operatingSystem = std::string(name.sysname) + " " + name.release;
    } else {
        facts.operatingSystem = "Linux";
    }
    struct sysinfo memory{};
    if (sysinfo(&memory) == 0) {
        // totalram counts units of mem_unit bytes; widening first keeps the product from
        // overflowing where long has 32 bits. 17179869184 units of 1 byte give 16384.
        facts.systemMemoryMegabytes =
            static_cast<int>(static_cast<unsigned long long>(memory.totalram) * memory.mem_unit / (1024 * 1024));
    }
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    // The same order of precedence as the C library's own message catalogue.
    const char* locale = nullptr;
    // An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and LANG
    // "de_DE.UTF-8", LANG decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    facts.systemLanguage = LanguageOfLocale(locale != nullptr ? locale : "");
    facts.cultureName = CultureOfLocale(locale != nullptr ? locale : "");
    facts.processorType = ProcessorModel();
    facts.uniqueDeviceId = DeviceId(dataFolder);
    return facts;
}

}  // namespace host
