/*
 * Outcome of an API call, numbered as the envelope's Status is.
 */
#pragma once

namespace KivUtils::Data::API {

enum class APIStatus { OK = 0, ERROR = 1 };

} // namespace KivUtils::Data::API
