#pragma once
#include <stdexcept>

namespace KivUtils::Data::IO {

// A storage problem that the caller has to handle (no space, no usable file name).
class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace KivUtils::Data::IO
