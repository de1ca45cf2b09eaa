#pragma once

namespace KivUtils::Data::Connectivity {

// Whether the device can reach the internet, as the last check found.
enum class ConnectivityStatus { NOT_CHECKED = 0, CHECKING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

// The member's name, as the console lines write it.
constexpr const char* ConnectivityStatusName(ConnectivityStatus status) {
    switch (status) {
    case ConnectivityStatus::NOT_CHECKED: return "NOT_CHECKED";
    case ConnectivityStatus::CHECKING: return "CHECKING";
    case ConnectivityStatus::CONNECTED: return "CONNECTED";
    case ConnectivityStatus::NOT_CONNECTED: return "NOT_CONNECTED";
    }
    return "NOT_CHECKED";
}

} // namespace KivUtils::Data::Connectivity
