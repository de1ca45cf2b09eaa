#pragma once
// The chapter screen's content check: its layout against the product configuration's
// chapters. One root per chapter; every element of a root stands for an action of its chapter
// (no element that starts nothing), every lesson and game of a chapter has its element (none
// that cannot be reached), and no two elements of a root stand for the same action. Read from
// the layout file as the scene would build it, without an engine.

#include "interface/CapitolList.h"
#include "layout/ContentValidator.h"
#include "layout/Layout.h"

#include <vector>

// The layout Layouts/InterfaceCapitol.json.
platform::ContentCheck checkChapterScreen(const std::vector<KivUtils::Interface::CapitolList>& chapters);
platform::ContentCheck checkChapterScreen(const std::vector<KivUtils::Interface::CapitolList>& chapters,
                                          const platform::LayoutPtr& layout);
