#pragma once

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"

namespace app {

/// The devices the game can present itself as, by their names on the command line.
inline constexpr std::array<std::pair<const char*, engine::PlatformKind>, 5> kPlatformNames = {{
    {"android", engine::PlatformKind::Android},
    {"iphone", engine::PlatformKind::IPhone},
    {"windows", engine::PlatformKind::Windows},
    {"editor", engine::PlatformKind::Editor},
    {"other", engine::PlatformKind::Other},
}};

/// `--platform NAME`, one of the five names in any case, android by default; the help lists the names and
/// the default.
inline CLI::Option* AddPlatformOption(CLI::App& cli, engine::PlatformKind& platform) {
    std::vector<std::string> names;
    names.reserve(kPlatformNames.size());
    for (const auto& [name, kind] : kPlatformNames) names.emplace_back(name);
    platform = engine::PlatformKind::Android;
    return cli
        .add_option_function<std::string>(
            "--platform",
            [&platform](const std::string& chosen) {
                const auto* found = std::find_if(kPlatformNames.begin(), kPlatformNames.end(),
                                                 [&chosen](const auto& entry) { return chosen == entry.first; });
                if (found != kPlatformNames.end()) platform = found->second;
            },
            "The device the game presents itself as")
        ->transform(CLI::IsMember(names, CLI::ignore_case))
        ->default_str("android");
}

}  // namespace app
