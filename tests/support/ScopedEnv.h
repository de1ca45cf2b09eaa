#pragma once
// Sets (or, given none, removes) an environment variable for a scope, then restores it.

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value) setenv(_name.c_str(), value->c_str(), 1);
        else unsetenv(_name.c_str());
    }
    ~ScopedEnv() {
        if (_old) setenv(_name.c_str(), _old->c_str(), 1);
        else unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

} // namespace testsupport
