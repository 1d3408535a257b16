#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::kitserver {

/// The fields of an application/x-www-form-urlencoded body, in the order they were sent.
class Form {
public:
    /// Decodes a body; on a malformed one (a bad percent escape, a field named twice) returns nothing and says why.
    static std::optional<Form> Decode(std::string_view body, std::string& error);

    /// The value of a field, or nothing when it was not sent.
    std::optional<std::string_view> Find(std::string_view name) const;
    /// The value of a field; "" when it was not sent, as the client sends a missing text.
    std::string_view Text(std::string_view name) const { return Find(name).value_or(""); }

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace host::kitserver
