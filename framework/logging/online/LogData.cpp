/*
 * Turns records into the JSON text that is encrypted as a batch: ToCompactJson calls ToJson for
 * each record and dumps the finished list once, under the key "logs".
 */
#include "logging/online/LogData.h"

#include "io/Json.h"

namespace KivUtils::Common::Logging::Online {

using platform::Json;

Json LogData::ToJson() const {
    Json tagList = Json::array();
    for (const auto& t : tags) tagList.push(t);
    Json record = Json::object();
    record.set("uuid", uuid);
    record.set("productID", productID);
    record.set("message", message);
    record.set("tags", std::move(tagList));
    // The number is what goes into the record: ERROR becomes 3, so renumbering LogLevel changes
    // the output.
    record.set("level", static_cast<int>(level));
    record.set("stackTrace", stackTrace);
    record.set("PID", PID);
    record.set("timestamp", timestamp);
    record.set("NOnce", NOnce);
    record.set("Version", Version);
    return record;
}

std::string LogDataContainer::ToCompactJson() const {
    Json list = Json::array();
    for (const auto& record : logs) list.push(record.ToJson());
    Json container = Json::object();
    container.set("logs", std::move(list));
    return container.dump();
}

} // namespace KivUtils::Common::Logging::Online
