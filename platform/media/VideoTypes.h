#pragma once
// The words of video playback: where a movie path points, the two decoding back-ends,
// and the events a player reports with their error codes.

namespace platform {

enum class VideoPathKind {
    AbsolutePathOrUrl,          // a file path from the root, or an http(s) address
    RelativeToStreamingAssets,  // below the streaming-assets folder
    RelativeToDataFolder,       // below the application's data (the assets folder)
    RelativeToProjectFolder,    // below the folder that holds the assets folder
};

// The two decoding back-ends a player can be given before it opens a movie.
enum class VideoDecoding {
    HardwareAllowed, // the graphics hardware may decode where it can, else software
    SoftwareOnly,    // always decoded on the processor
};

enum class VideoEventType { ReadyToPlay, FirstFrameReady, FinishedPlaying, Error };

enum class VideoErrorCode {
    None,
    InvalidPath,        // a path that may not be opened (leaves its folder, unsupported scheme)
    FileNotFound,       // nothing at that path
    UnreadableFile,     // a file that is not a movie (or cannot be read at all)
    DecoderFailure,     // a movie container whose streams cannot be decoded (truncated, damaged)
    AudioOutputFailure, // no audio output could be started for the movie's sound
};

const char* videoEventTypeName(VideoEventType type);
const char* videoErrorCodeName(VideoErrorCode code);

} // namespace platform
