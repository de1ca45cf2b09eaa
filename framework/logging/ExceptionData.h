#pragma once
// Exceptions that carry a data dictionary derive from this; the console back end stores an
// entry's tags there under "Tags". Other exceptions are logged without it.

#include <map>
#include <string>
#include <vector>

namespace KivUtils::Common::Logging {

class ExceptionData {
public:
    virtual ~ExceptionData() = default;
    std::map<std::string, std::vector<std::string>> Data;
};

} // namespace KivUtils::Common::Logging
