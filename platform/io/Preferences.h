#pragma once
// The key-value preferences store: integers, floats and texts under text keys, kept in one
// JSON file in the data folder. Changes are visible at once and reach the disk on save()
// (the runtime saves at quit). A save replaces the file atomically, so a crash during a save
// loses nothing an earlier save stored. A store file that cannot be read is reported as a
// warning naming it, moved aside as "<file>.corrupt" (replacing an older one) and replaced by an empty store.
//
// File format (version 1): {"version": 1, "values": {"<key>": {"int": 3}, "<key>":
// {"float": 0.5}, "<key>": {"string": "text"}}}; floats that are not finite are stored as the
// strings "NaN", "Infinity" and "-Infinity".
//
// A getter whose key holds a value of another type returns its default, as for a missing key.
// All operations may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Preferences {
public:
    static constexpr const char* fileName = "preferences.json";

    // The process-wide store, made on first use in Paths::persistentDataFolder().
    static Preferences& instance();
    // Drops the process-wide store without saving (tests); the next instance() reloads.
    static void resetInstance();

    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the store; a failure is logged as an error and returns false (the values stay
    // in memory for a later attempt).
    bool save();

    const std::filesystem::path& file() const { return _file; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void load();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::mutex _saveMutex; // saves run one at a time, so the newest snapshot lands last
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace platform
