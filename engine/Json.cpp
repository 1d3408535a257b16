/*
 * Parses and writes JSON and reads typed members without letting the library's parse or type
 * errors out. ParseJson turns them into a reason in the result, and the getters go through
 * FindMember and check a member's kind before converting it, so a wrong kind gives the fallback.
 */
#include "engine/Json.h"

#include <cmath>

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

JsonParse ParseJson(std::string_view text, int maxDepth) {
    JsonParse result;
    // The callback sees the depth of each opening bracket, so a hostile document stops at the limit
    // instead of being built first.
    auto limitDepth = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        // The outermost bracket has depth 0. With maxDepth 2, "[[1]]" passes at depths 0 and 1,
        // and a third bracket at depth 2 throws.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            throw TooDeep{};
        }
        // Returning false would drop the value from the result, so everything is kept.
        return true;
    };
    try {
        result.value = Json::parse(text.begin(), text.end(), limitDepth, true, false);
    } catch (const TooDeep&) {
        result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const Json::exception& e) {
        result.error = e.what();
    }
    if (!result.Ok()) result.value = nullptr;
    return result;
}

std::string DumpJson(const Json& value, int indent) {
    // The replace handler is what keeps dump from throwing on bad UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& value, std::string_view name) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(name);
    // Points into value itself, so it must not be used after value is changed or destroyed.
    return it == value.end() ? nullptr : &*it;
}

std::string GetString(const Json& object, std::string_view name, std::string_view fallback) {
    const Json* member = FindMember(object, name);
    return member && member->is_string() ? member->get<std::string>() : std::string(fallback);
}

std::int64_t GetInt(const Json& object, std::string_view name, std::int64_t fallback) {
    const Json* member = FindMember(object, name);
    if (!member) return fallback;
    // Checked first because is_number_integer is also true for unsigned values:
    // 9223372036854775808 is one past INT64_MAX and gives the fallback instead of wrapping
    // negative.
    if (member->is_number_unsigned()) {
        auto value = member->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(value) : fallback;
    }
    if (member->is_number_integer()) return member->get<std::int64_t>();
    if (member->is_number_float()) {
        // Integral floats ("5.0") are integers to a reader; fractions are not.
        double value = member->get<double>();
        // The bound stays below 2^63, beyond which the cast is undefined: 1e300 is integral but
        // gives the fallback, as does 5.5.
        bool integral = std::trunc(value) == value && std::abs(value) < 9.2e18;
        return integral ? static_cast<std::int64_t>(value) : fallback;
    }
    return fallback;
}

double GetNumber(const Json& object, std::string_view name, double fallback) {
    const Json* member = FindMember(object, name);
    return member && member->is_number() ? member->get<double>() : fallback;
}

bool GetBool(const Json& object, std::string_view name, bool fallback) {
    const Json* member = FindMember(object, name);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

}  // namespace engine
