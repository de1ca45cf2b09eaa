/*
 * Joins a problem's parts into one line, leaving out an empty position.
 */
#include "layout/ContentProblem.h"

namespace platform {

std::string ContentProblem::text() const {
    return file + ": " + (where.empty() ? "" : where + ": ") + what;
}

} // namespace platform
