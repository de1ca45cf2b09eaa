#pragma once
// The magazine's content check (--validate-content): its description revista/Revista.json, every
// spread's picture and the two detail pictures of every page, and every page-area file of its area
// folder (Page<N>.json, N the first page of a spread): readable JSON, areas with a rectangle of
// some size, names that stay inside the resource folder, and each area's picture present. Prints
// "pages: N, details: N, areas: N" under its summary line.

#include "layout/ContentValidator.h"

#include <string>

// `pictureFolder` is where the areas' pictures are: the magazine scene's name in lower case.
platform::ContentCheck checkRevista(const std::string& pictureFolder);
