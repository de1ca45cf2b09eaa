#pragma once
// Every scene's name, declared once: the application registers scenes under these names,
// the navigator and the tests load them by these names.

#include <array>
#include <string_view>

namespace SceneNames {

// The product's scenes.
inline constexpr const char* Startup = "Startup";
inline constexpr const char* VideoPlayer = "VideoPlayer";
inline constexpr const char* Interface = "Interface";
inline constexpr const char* InterfaceCapitol = "Interface_Capitol";
inline constexpr const char* DifficultySelector = "DifficultySelector";
inline constexpr const char* Tests = "clasa2_tests";
inline constexpr const char* Outro = "Outro";
// The games: "cap" + chapter + "game" + game number within the chapter.
inline constexpr const char* Cap1Game1 = "cap1game1"; // the ladybug's way
inline constexpr const char* Cap2Game1 = "cap2game1"; // sums without carrying
inline constexpr const char* Cap3Game1 = "cap3game1"; // sums with carrying
inline constexpr const char* Cap4Game1 = "cap4game1"; // the bee's meadow
// A chapter's song.
inline constexpr const char* AudioPlayer = "AudioPlayer";
// The magazine, and the tool its authors draw the clickable page areas with.
inline constexpr const char* Revista = "Revista";
inline constexpr const char* RevistaEditor = "Revista_Editor";

// The showcase scenes of the engine (app/showcase/).
inline constexpr const char* Boot = "Boot";
inline constexpr const char* UiGallery = "ui_gallery";
inline constexpr const char* MediaDemo = "media_demo";
inline constexpr const char* DialogsDemo = "dialogs_demo";
inline constexpr const char* DialogsDemoNext = "dialogs_demo_next";
inline constexpr const char* MathKeysDemo = "mathkeys_demo";

inline constexpr std::array<std::string_view, 14> Product{Startup,     VideoPlayer, Interface, InterfaceCapitol, DifficultySelector,
                                                          Tests,       Outro,       AudioPlayer, Revista,        RevistaEditor,
                                                          Cap1Game1,   Cap2Game1,   Cap3Game1, Cap4Game1};
inline constexpr std::array<std::string_view, 6> Showcase{Boot, UiGallery, MediaDemo, DialogsDemo,
                                                          DialogsDemoNext, MathKeysDemo};

} // namespace SceneNames
