/*
 * Every function here throws at once and ignores its arguments, so callers on this platform must
 * be ready for NotSupportedError.
 */
#include "common/NativeHelper.h"

namespace KivUtils::Visual::Native::Helpers {

NativeHelper& NativeHelper::Instance() { throw NotSupportedError(NOT_SUPPORTED); }
void NativeHelper::Download(const std::string&, const std::string&) { throw NotSupportedError(NOT_SUPPORTED); }
INativeProgressBar& NativeHelper::GetProgressBarInstance() { throw NotSupportedError(NOT_SUPPORTED); }

} // namespace KivUtils::Visual::Native::Helpers
