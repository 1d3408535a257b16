#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace levels {

/// The whole text as a decimal integer, a minus sign allowed; nothing else around it.
inline std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace levels
