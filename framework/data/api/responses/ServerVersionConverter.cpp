/*
 * Reads each member independently, so an absent or null one keeps its default, and only a member
 * of the wrong kind throws. Whether the result is complete enough to use is left to
 * ServerVersion::IsValid.
 */
#include "data/api/responses/ServerVersionConverter.h"

#include "io/Json.h"

#include <stdexcept>

namespace KivUtils::Data::API::Responses {

using platform::Json;

namespace {
[[noreturn]] void malformed(const std::string& what) { throw std::runtime_error("Malformed ServerVersion: " + what); }
} // namespace

ServerVersion ServerVersionConverter::Read(const Json& node) {
    if (!node.isObject()) malformed("not a JSON object");
    ServerVersion v;
    if (const Json* version = node.find("Version"); version && !version->isNull()) {
        // An unquoted number is accepted too; its text goes through the same parser, which needs
        // at least two parts.
        if (!version->isString() && !version->isNumber()) malformed("\"Version\" is not a text");
        std::string text = version->asString();
        if (!text.empty() && text != "UNKNOWN") v.Version = VersionNumber::Parse(text);
    }
    if (const Json* url = node.find("URL"); url && !url->isNull()) {
        if (!url->isString()) malformed("\"URL\" is not a text");
        v.URL = url->asString();
    }
    if (const Json* size = node.find("Size"); size && !size->isNull()) {
        auto value = size->getInt();
        if (!value) malformed("\"Size\" is not an integer");
        // Stored as it comes, even zero or negative; IsValid refuses those.
        v.Size = *value;
    }
    return v;
}

} // namespace KivUtils::Data::API::Responses
