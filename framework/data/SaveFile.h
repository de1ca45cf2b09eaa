#pragma once
// A small persistent key/value document: a JSON object kept in memory and written on
// Flush, encrypted, through every storage layer (the file persistent data folder + "/" +
// name + ".sav", then the preferences entry name). Opening reads the first layer holding a
// readable copy; when none can be read it starts from the defaults and writes them at once
// (keeping the unreadable copies aside first).

#include "data/SaveFileNode.h"
#include "data/io/ISaveFileIO.h"
#include "io/Json.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KivUtils::Data {

class SaveFile {
public:
    // `encrypted` is accepted and not used: every document is encrypted. `defaultValues`
    // (a JSON object, may be null) becomes the document itself when a new one is made.
    SaveFile(std::string folderName, std::string fName, bool encrypted = true, bool forceNew = false,
             std::shared_ptr<platform::Json> defaultValues = nullptr, bool debug = false);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    SaveFileNode operator[](const std::string& key);
    // Replaces the member or appends it.
    void set(const std::string& key, platform::Json value);
    bool HasFlag(const std::string& name) const;
    // The document's keys in insertion order; none without a document.
    std::optional<std::vector<std::string>> Flags() const;
    void Flush();
    // Name + " - " + the document's text.
    std::string ToString() const;
    // The text a flush writes: {"k":"v", "k2":"v2"}.
    std::string JsonText() const;

    const std::vector<std::shared_ptr<IO::Common::ISaveFileIO>>& IOLayers() const { return _ioLayers; }
    const std::string& Name() const { return _name; }
    const std::string& Folder() const { return _folder; }
    bool IsDebug() const { return _isDebug; }
    bool IsNewSaveFile() const { return _isNewSaveFile; }
    bool Encrypted() const { return _encrypted; }
    bool FileWriteDone() const { return _fileWriteDone.load(); }
    const std::shared_ptr<platform::Json>& CurSaveFile() const { return _curSaveFile; }
    const std::shared_ptr<platform::Json>& DefaultValues() const { return _defaultValues; }

private:
    friend class SaveFileNode;
    void open(bool forceNew);
    void onWriteComplete(bool success);
    void log(const std::string& text) const;
    void logWarning(const std::string& text) const;

    std::vector<std::shared_ptr<IO::Common::ISaveFileIO>> _ioLayers;
    std::vector<platform::EventToken> _tokens;
    std::shared_ptr<platform::Json> _implicitDefaultValues;
    std::shared_ptr<platform::Json> _defaultValues;
    std::shared_ptr<platform::Json> _curSaveFile;
    std::string _folder;
    std::string _name;
    bool _isDebug = false;
    bool _isNewSaveFile = false;
    bool _encrypted = true;
    std::atomic<bool> _fileWriteDone{true};
};

} // namespace KivUtils::Data
