/*
 * Holds a JSON object in memory and mirrors it to two storage layers. Opening takes the first
 * layer whose copy can be read and parsed; otherwise the defaults become the document and are
 * written at once. Changes through nodes or set stay in memory until Flush sends the whole text to
 * each layer. Layers report completion through a callback subscribed in the constructor and
 * removed in the destructor.
 */
#include "data/SaveFile.h"

#include "core/Log.h"
#include "data/io/AndroidSaveFileIO.h"
#include "data/io/FallbackSaveFileIO.h"
#include "logging/CommonTags.h"
#include "logging/KIVLogger.h"

namespace KivUtils::Data {

using Common::Logging::CommonTags;
using Common::Logging::KIVLogger;

SaveFile::SaveFile(std::string folderName, std::string fName, bool /*encrypted*/, bool forceNew,
                   std::shared_ptr<platform::Json> defaultValues, bool debug)
    : _implicitDefaultValues(std::make_shared<platform::Json>(platform::Json::object())) {
    // Without given defaults an empty object stands in, so _defaultValues is not null and
    // operator[] can search it unchecked.
    _defaultValues = defaultValues ? std::move(defaultValues) : _implicitDefaultValues;
    _fileWriteDone = true;
    _isDebug = debug;
    // The order is the reading priority: the fallback layer is consulted only when the first has
    // no readable copy.
    _ioLayers = {std::make_shared<IO::AndroidSaveFileIO>(), std::make_shared<IO::FallbackSaveFileIO>()};
    for (auto& layer : _ioLayers)
        _tokens.push_back(layer->subscribeFileWriteCompelte([this](bool success) { onWriteComplete(success); }));
    _name = std::move(fName);
    _folder = std::move(folderName);
    _encrypted = true;
    // Must come last: opening may flush, which needs the layers, their subscriptions and both
    // names.
    open(forceNew);
}

// The callbacks capture this, and the layers are shared and may outlive this object, so they must
// not keep calling it. Tokens and layers correspond by index.
SaveFile::~SaveFile() {
    for (std::size_t i = 0; i < _ioLayers.size() && i < _tokens.size(); ++i)
        _ioLayers[i]->unsubscribeFileWriteCompelte(_tokens[i]);
}

void SaveFile::log(const std::string& text) const {
    if (_isDebug) KIVLogger::Log(text, CommonTags::FILE_TAG);
    else platform::Console::log(text);
}

void SaveFile::logWarning(const std::string& text) const {
    if (_isDebug) KIVLogger::LogWarning(text, CommonTags::FILE_TAG);
    else platform::Console::logWarning(text);
}

void SaveFile::open(bool forceNew) {
    if (!forceNew) {
        // Tells a file that exists but cannot be read from one that never existed; only the former
        // calls for keeping copies.
        bool someLayerHadIt = false;
        for (auto& layer : _ioLayers) {
            if (!layer->SaveFileExists(_folder, _name)) continue;
            someLayerHadIt = true;
            try {
                auto parsed = platform::Json::parse(layer->ReadFile(_folder, _name, true));
                // Valid JSON that is not an object, such as [1], counts as unreadable, since
                // members are looked up by key.
                if (parsed.ok() && parsed.value().isObject()) {
                    _curSaveFile = std::make_shared<platform::Json>(std::move(parsed).value());
                    _isNewSaveFile = false;
                    return;
                }
            } catch (const std::exception&) {
                // Reported below, like an unparsable text.
            }
            logWarning("Failed to read SaveFile " + _name + " using " + layer->className() + ".");
        }
        if (someLayerHadIt) {
            logWarning("Failed to read SaveFile " + _name + " using any available method. Will create new file!");
            // The new document replaces the stored copies: keep them, they may still be
            // readable with the right key or by hand.
            for (auto& layer : _ioLayers)
                if (layer->SaveFileExists(_folder, _name))
                    if (auto kept = layer->KeepUnreadableCopy(_folder, _name))
                        logWarning("Kept the unreadable copy of SaveFile " + _name + " as " + kept->string());
        }
    }
    // Document and defaults are now the same object, so later changes show up in both.
    _curSaveFile = _defaultValues;
    _isNewSaveFile = true;
    Flush();
}

SaveFileNode SaveFile::operator[](const std::string& key) {
    // Copies a default into the document on first access, in memory only. A key with no default
    // stays absent, and the returned node copes with that.
    if (!_curSaveFile->contains(key))
        if (const platform::Json* d = _defaultValues->find(key)) _curSaveFile->set(key, *d);
    return SaveFileNode(*this, key);
}

void SaveFile::set(const std::string& key, platform::Json value) { _curSaveFile->set(key, std::move(value)); }

bool SaveFile::HasFlag(const std::string& name) const { return _curSaveFile && _curSaveFile->contains(name); }

std::optional<std::vector<std::string>> SaveFile::Flags() const {
    if (!_curSaveFile) return std::nullopt;
    std::vector<std::string> keys;
    for (auto& m : _curSaveFile->members()) keys.push_back(m.key);
    return keys;
}

std::string SaveFile::JsonText() const {
    std::string text = "{";
    bool first = true;
    for (auto& m : _curSaveFile->members()) {
        if (!first) text += ", ";
        first = false;
        // Dumping the key as a JSON string quotes and escapes it.
        text += platform::Json(m.key).dump();
        text += ':';
        text += m.value.dump();
    }
    return text + "}";
}

std::string SaveFile::ToString() const { return _name + " - " + (_curSaveFile ? JsonText() : "null"); }

void SaveFile::Flush() {
    log("Flushing save file " + _name);
    // Cleared before any write, because a layer may report completion while WriteFile is still
    // running.
    _fileWriteDone = false;
    // Built once, so all layers receive identical text.
    std::string text = JsonText();
    // Each layer has its own try block: a failure in one is logged and the next is still written.
    for (auto& layer : _ioLayers) {
        try {
            layer->WriteFile(_folder, _name, text, true);
        } catch (const std::exception&) {
            logWarning("Failed to write SaveFile " + _name + " using " + layer->className() + ".");
        }
    }
}

// The first layer to report sets the flag, even with a failure. FileWriteDone therefore means that
// a report arrived, not that each copy was stored.
void SaveFile::onWriteComplete(bool success) {
    if (!success) logWarning("Failed to write data: " + ToString());
    _fileWriteDone = true;
}

} // namespace KivUtils::Data
