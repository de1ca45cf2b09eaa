#pragma once
// The school book's content check (--validate-content): its layouts as the book is wired from
// them, read without an engine. Every chapter button is named Set_N with N a number, once; every
// chapter holds the three subject marks in its first child; the table of contents has a row per
// chapter, with a button per subject; and every test the book offers (each chapter's subjects,
// in both editions) is in that edition's test data, with its questions.

#include "layout/ContentValidator.h"

platform::ContentCheck checkBook();
