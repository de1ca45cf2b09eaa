#pragma once
// `--validate-content` for the grade-2 test content: both editions, every subject, each file's
// form and what only an author needs (see crossCheckTestData), and every picture decoded. The
// details count tests, questions and pictures per edition and subject, per edition and in
// total ("tests: 36, questions: 324, pictures: 126").

#include "layout/ContentValidator.h"

platform::ContentCheck checkTestData();
