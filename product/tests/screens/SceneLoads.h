#pragma once
// Whether a scene change is already under way: the navigator's (behind its loading screen) or
// one it started at once, without a loading screen, that the frame boundary has yet to swap in.

bool sceneLoadUnderWay();
