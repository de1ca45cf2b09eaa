#pragma once
// The look of the loading screen's text line, read from the JSON resource
// "loadingScreenTextConfig". Members missing from the file keep their defaults; a file that
// is not JSON, or a member of the wrong kind, gives the defaults with a warning naming the file.

#include "core/Math.h"
#include "layout/ContentProblem.h"
#include "ui/TextAnchor.h"

#include <string>

namespace KivUtils::Interface {

struct LoadingScreenTextConfig {
    static constexpr const char* RESOURCE = "loadingScreenTextConfig";

    std::string Text = "V\u0103 rug\u0103m s\u0103 a\u0219tepta\u021bi!\nSe verific\u0103 fi\u0219ierele...";
    platform::Vec3 Position{0, -3.5f, 0};
    int FontSize = 11;
    float Width = 16;
    float Height = 2.5f;
    platform::Color TextColor{1, 1, 1, 1};
    int SortingOrder = 5;
    std::string TextAlignment = "Center";

    platform::TextAnchor GetAlignment() const { return _alignment; }

    // Reads the resource; without it, the defaults (their JSON form goes to the log).
    static LoadingScreenTextConfig GetConfig();
    // Reads a document; `source` names it in warnings. Its problems are also added to `problems`.
    static LoadingScreenTextConfig FromJson(const std::string& text, const std::string& source,
                                            platform::ContentProblems* problems = nullptr);
    // The resource's problems, for content validation; the product ships the file, so a
    // missing one is a problem too.
    static platform::ContentProblems Check();
    std::string ToJson() const;

private:
    platform::TextAnchor _alignment = platform::TextAnchor::MiddleCenter;
};

} // namespace KivUtils::Interface
