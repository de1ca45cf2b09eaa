/*
 * Holds typed values in a map in memory and moves them between that map and one JSON file.
 * Constructing a store loads the file through decode; from then on getters and setters touch only
 * the map, and save turns it into text with encode and replaces the file. A file that fails to
 * decode is renamed aside and an empty store is written in its place. _mutex guards the map and
 * _saveMutex the order of saves, while instance has a separate lock around creating the shared
 * store.
 */
#include "io/Preferences.h"

#include "core/Log.h"
#include "io/Files.h"
#include "io/Json.h"
#include "io/Paths.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::int64_t kFormatVersion = 1;

struct Global {
    std::mutex mutex;
    std::unique_ptr<Preferences> store;
};

Global& global() {
    static Global g;
    return g;
}

// JSON has no notation for NaN and the infinities, so they become strings. A finite float is
// widened to double without loss, so narrowing it in floatFromJson gives the same float back.
Json floatToJson(float f) {
    if (std::isnan(f)) return Json("NaN");
    if (std::isinf(f)) return Json(f > 0 ? "Infinity" : "-Infinity");
    return Json(f);
}

std::optional<float> floatFromJson(const Json& j) {
    if (j.isNumber()) return static_cast<float>(j.asDouble());
    // Only the three exact spellings count: a string such as "1.5" or a boolean gives text that
    // matches none of them, and decode refuses the entry.
    auto text = j.asString();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Fills values as it goes, so a malformed third entry leaves the first two in the map; load clears
// it after a failure.
template <class Map> Result<void> decode(const std::string& text, Map& values) {
    auto parsed = Json::parse(text);
    if (!parsed) return Failure{parsed.error()};
    const Json& root = *parsed;
    if (!root.isObject()) return Failure{"the root is not an object"};
    // A missing or non-integer version reads as 0 and is refused like an unknown one.
    if (root["version"].getInt().valueOr(0) != kFormatVersion)
        return Failure{"unsupported version " + root["version"].dump()};
    if (!root["values"].isObject()) return Failure{"\"values\" is not an object"};
    for (const auto& [key, entry] : root["values"].members()) {
        auto bad = [&key = key] { return Failure{"the entry \"" + key + "\" is malformed"}; };
        // Exactly one member is required, which also makes front() below valid.
        if (!entry.isObject() || entry.size() != 1) return bad();
        const auto& [type, value] = entry.members().front();
        if (type == "int") {
            auto i = value.getInt();
            // Checked while still 64 bits wide: 2147483648 is refused here, where the cast would
            // turn it into a negative number.
            if (!i || *i < INT32_MIN || *i > INT32_MAX) return bad();
            values[key] = static_cast<std::int32_t>(*i);
        } else if (type == "float") {
            auto f = floatFromJson(value);
            if (!f) return bad();
            values[key] = *f;
        } else if (type == "string" && value.isString()) {
            values[key] = *value.getString();
        } else {
            return bad();
        }
    }
    return {};
}

// The store's map is sorted by key and Json keeps insertion order, so equal contents give the same
// text whatever order they were set in.
template <class Map> std::string encode(const Map& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        if (auto* i = std::get_if<std::int32_t>(&value))
            entry.set("int", *i);
        else if (auto* f = std::get_if<float>(&value))
            entry.set("float", floatToJson(*f));
        else
            entry.set("string", std::get<std::string>(value));
        entries.set(key, std::move(entry));
    }
    Json root = Json::object();
    root.set("version", kFormatVersion);
    root.set("values", std::move(entries));
    return root.dumpPretty(2) + "\n";
}

void removeLeftovers(const fs::path& file) {
    std::error_code ec;
    // increment overwrites the error a failed remove left in ec, so one file that cannot be
    // deleted does not end the scan, while a folder that cannot be listed does.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (isAtomicWriteLeftover(it->path(), file)) fs::remove(it->path(), ec);
}

} // namespace

Preferences& Preferences::instance() {
    auto& g = global();
    std::lock_guard lock(g.mutex);
    // The load runs with the global mutex held, so two first callers cannot both build a store,
    // and nothing in the constructor may call instance().
    if (!g.store) g.store = std::make_unique<Preferences>(Paths::persistentDataFolder() / fileName);
    return *g.store;
}

void Preferences::resetInstance() {
    auto& g = global();
    std::lock_guard lock(g.mutex);
    // References handed out by instance() before this call dangle after it.
    g.store.reset();
}

Preferences::Preferences(fs::path file) : _file(std::move(file)) {
    load();
}

void Preferences::load() {
    // What an interrupted save left behind is never the store itself.
    removeLeftovers(_file);
    std::error_code ec;
    if (!fs::exists(_file, ec)) return;

    auto text = readTextFile(_file);
    auto decoded = text ? decode(*text, _values) : Result<void>(Failure{text.error()});
    if (decoded) return;

    _values.clear();
    fs::path aside = _file.string() + ".corrupt";
    fs::rename(_file, aside, ec);
    if (ec) {
        Console::logError("The preferences file " + _file.string() + " is unreadable (" + decoded.error() +
                          ") and could not be moved aside: " + ec.message());
        return;
    }
    Console::logWarning("The preferences file " + _file.string() + " is unreadable (" + decoded.error() +
                        "); it was moved to " + aside.string() + " and replaced by an empty store");
    if (auto written = writeFileAtomically(_file, encode(_values)); !written)
        Console::logError(written.error());
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
}

void Preferences::setFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), std::string(value));
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    // The type must match exactly, with no conversion: after setInt("x", 3), getFloat("x", 1.0f)
    // gives the fallback 1.0.
    auto* v = it == _values.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    auto* v = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    auto* v = it == _values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void Preferences::deleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void Preferences::deleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool Preferences::save() {
    // Lock order is _saveMutex, then _mutex. The snapshot is taken inside _saveMutex, or a save
    // with older text could write after a newer one.
    std::lock_guard saving(_saveMutex);
    std::string text;
    {
        // Held only while the text is built, so getters and setters do not wait for the disk.
        std::lock_guard lock(_mutex);
        text = encode(_values);
    }
    std::error_code ec;
    // The error is not examined here: if the folder could not be made, the write below fails and
    // is reported.
    fs::create_directories(_file.parent_path(), ec);
    auto written = writeFileAtomically(_file, text);
    if (!written) Console::logError("Could not save the preferences: " + written.error());
    return written.ok();
}

} // namespace platform
