/*
 * Opens the general log file during construction, once the folder that FolderPath returns is set.
 */
#include "logging/file/DefaultFileWriter.h"

namespace KivUtils::Common::Logging::File {

DefaultFileWriter::DefaultFileWriter() : LogFileWriter(BASE_FILE_NAME), _folder(GetDefaultLogFolder()) {
    CreateFile();
}

} // namespace KivUtils::Common::Logging::File
