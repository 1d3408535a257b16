/*
 * Turns a form-encoded request body into decoded name and value pairs and looks fields up among
 * them. Decode splits the body at each "&" and each pair at its first "=", and unescapes the two
 * halves only afterwards, so an escaped "&" or "=" stays part of the text. One malformed escape or
 * repeated name rejects the whole body.
 */
#include "host/KitServer/Form.h"

#include <algorithm>

namespace host::kitserver {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both hex digits must lie inside the text: with i = 0, "%41" has size 3 and passes,
            // while "%4" has size 2 and is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = HexDigit(text[i + 1]);
            int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<Form> Form::Decode(std::string_view body, std::string& error) {
    Form form;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
        if (pair.empty()) continue;

        std::size_t equals = pair.find('=');
        auto name = Unescape(pair.substr(0, equals));
        auto value = Unescape(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!name || !value) {
            error = "the form holds a malformed percent escape";
            return std::nullopt;
        }
        if (form.Find(*name)) {
            // A second "api_key" or "identifier" must not be able to stand in for the first.
            error = "the field \"" + *name + "\" is sent twice";
            return std::nullopt;
        }
        form.fields.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::optional<std::string_view> Form::Find(std::string_view name) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == name; });
    if (it == fields.end()) return std::nullopt;
    // The view points into this form's own string, so it must not be used after the form is gone.
    return std::string_view{it->second};
}

}  // namespace host::kitserver
