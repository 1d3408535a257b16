#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// JSON as the game reads and writes it: objects keep their member order (the ad waterfall's priority is
// the order of its members), and nothing here throws.
namespace engine {

using Json = nlohmann::ordered_json;

/// Deeper nesting than this is refused: the library recurses on copy, compare and dump.
inline constexpr int kMaxJsonDepth = 64;

struct JsonParse {
    Json value;         // null when parsing failed
    std::string error;  // why it failed; empty on success
    bool Ok() const { return error.empty(); }
};

/// Parses a whole document. Malformed text, an empty text and nesting deeper than maxDepth fail with a reason.
JsonParse ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Writes a value as compact text (or indented when indent >= 0). Bad UTF-8 inside texts is replaced by U+FFFD.
std::string DumpJson(const Json& value, int indent = -1);

/// The member of an object, or null when value is no object or has no such member.
const Json* FindMember(const Json& value, std::string_view name);

// Typed reads of an object's member: the fallback when the member is missing or of another kind.
std::string GetString(const Json& object, std::string_view name, std::string_view fallback = "");
std::int64_t GetInt(const Json& object, std::string_view name, std::int64_t fallback = 0);
double GetNumber(const Json& object, std::string_view name, double fallback = 0);
bool GetBool(const Json& object, std::string_view name, bool fallback = false);

}  // namespace engine
