#pragma once

#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace host {

/// Facts of this machine for the kit: model, operating system, memory, cores, language and an id that
/// stays the same across runs (kept in the data folder as "device-id"). Screen facts are the window's
/// and are filled in by the host that owns it.
engine::DeviceFacts ReadMachineFacts(engine::IStorage& dataFolder, engine::PlatformKind platform,
                                     std::string applicationVersion);

/// The language named by a POSIX locale such as "de_DE.UTF-8", in English ("German");
/// "English" when it is unset, "C", "POSIX" or not one the table knows.
std::string LanguageOfLocale(std::string_view locale);

/// The culture named by a POSIX locale: "de_DE.UTF-8" is "de-DE"; "" when it is unset, "C" or "POSIX".
std::string CultureOfLocale(std::string_view locale);

}  // namespace host
