#pragma once
// A test named on the command line ("2026/Cap3Test2": the book edition, then the test
// identifier), handed over to the test scene as the book would hand it over.

#include <string>
#include <string_view>

// Fills InterfaceDataHelper (subject, identifier, set, edition; from the first question).
// False with the reason in `error` for anything else.
bool handOverTest(std::string_view text, std::string& error);
