#pragma once
// The base of the storage layers: their cipher, their write report, and the read rule that
// also accepts a text that was encrypted twice.

#include "data/io/ICrypto.h"
#include "data/io/ISaveFileIO.h"
#include "io/Files.h"
#include "io/Json.h"

#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace KivUtils::Data::IO::Common {

template <class T> class AbstractSaveFileIO : public ISaveFileIO {
    static_assert(std::is_base_of_v<ICrypto, T> && std::is_default_constructible_v<T>);

public:
    platform::EventToken subscribeFileWriteCompelte(std::function<void(bool)> handler) override {
        std::lock_guard lock(_eventMutex);
        return FileWriteCompelte.subscribe(std::move(handler));
    }
    void unsubscribeFileWriteCompelte(platform::EventToken token) override {
        std::lock_guard lock(_eventMutex);
        FileWriteCompelte.unsubscribe(token);
    }

protected:
    bool TryVerify(const std::string& contents) const { return platform::Json::parse(contents).ok(); }

    // The plain text of a stored one (see ReadFile); parseError is the layer's own text.
    std::string plainText(const std::string& stored, bool encrypted, const char* parseError) {
        if (!encrypted) return stored;
        std::string d1 = crypto.Decrypt(stored);
        if (TryVerify(d1)) return d1;
        std::string d2 = crypto.Decrypt(d1);
        if (TryVerify(d2)) return d2;
        throw std::runtime_error(parseError);
    }

    // A copy of a stored file beside it, as "<file>.unreadable", or "<file>.unreadable.1",
    // ".2", ... when earlier copies are there: an earlier copy is never replaced.
    static std::optional<std::filesystem::path> copyAside(const std::filesystem::path& file) {
        auto content = platform::readTextFile(file);
        if (!content) return std::nullopt;
        return keepAside(file.string() + ".unreadable", content.value());
    }

    // `content` under the first free name of base, base.1, base.2, ... (or where it already is).
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& base,
                                                          const std::string& content) {
        auto kept = platform::writeNumberedCopy(base, content);
        if (!kept) return std::nullopt;
        return kept.value();
    }

    // Only when someone listens.
    void report(bool success) {
        std::lock_guard lock(_eventMutex);
        if (FileWriteCompelte.size() > 0) FileWriteCompelte.raise(success);
    }

    T crypto;

private:
    std::recursive_mutex _eventMutex; // the desktop layer reports from its worker
    platform::Event<bool> FileWriteCompelte;
};

} // namespace KivUtils::Data::IO::Common
