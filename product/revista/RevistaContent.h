#pragma once
// The magazine's description, "revista/Revista.json": its spreads (page numbers, left to right),
// the folders of its spread and detail pictures and of its page-area files, its chapters and the
// entries of its table of contents. A problem in the file is listed with its JSON path (the
// scene logs them as warnings, --validate-content reports them); what can be read is used.

#include <cstdint>
#include <string>
#include <vector>

struct RevistaContent {
    static constexpr const char* RESOURCE = "revista/Revista";

    struct Entry {
        std::string title;
        std::int32_t page = 0;
    };
    struct Problem {
        std::string where; // JSON pointer
        std::string text;
    };

    std::string title;
    std::vector<std::vector<std::int32_t>> spreads;
    std::string spreadFolder = "revista/spreads/";
    std::string detailFolder = "revista/";
    std::string areaFolder = "revista/areas";
    std::vector<Entry> chapters;
    std::vector<Entry> contents;
    std::vector<Problem> problems;
    bool found = false;

    static RevistaContent read();
    bool hasPage(std::int32_t page) const;
    std::size_t pageCount() const;
};
