#pragma once
// The chapters' song screen: plays the song of the chapter whose number the chapter screen set
// (AudioPlayer::globalIndex) and goes back to the chapter screen.

#include "core/SceneManager.h"

inline constexpr const char* AudioPlayerLayout = "AudioPlayer";

void buildAudioPlayerScene(platform::Scene& scene);
platform::SceneAssets audioPlayerSceneAssets();
