#pragma once
#include "layout/ContentValidator.h"

// Every kind of content file `--validate-content` checks is added here, in one visible place;
// each later kind (chapters, test data, the book, magazine pages, page areas, games) joins it.
void addContentChecks(platform::ContentValidator& validator);
