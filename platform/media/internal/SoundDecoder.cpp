/*
 * Reads a whole sound file through libsndfile into interleaved 16-bit samples and gives them out
 * as mono or stereo. Mono and stereo data is moved into the result untouched, while more channels
 * are averaged into a left and a right one. A file that cannot be opened or read, or that holds no
 * audio, comes back as a Failure with a text.
 */
#include "media/internal/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <string>

namespace platform::media {

const std::vector<std::string>& soundExtensions() {
    static const std::vector<std::string> exts{"wav", "ogg", "flac"};
    return exts;
}

Result<DecodedSound> decodeSoundFile(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* raw = sf_open(file.c_str(), SFM_READ, &info);
    if (!raw) return Failure{sf_strerror(nullptr)};
    // Owns the handle from here on, so that every return below closes the file.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sf(raw, sf_close);
    if (info.channels <= 0 || info.samplerate <= 0) return Failure{"no audio channels"};
    if (info.frames <= 0) return Failure{"no audio frames"};
    // Float formats (Vorbis) are scaled to the full 16-bit range instead of clipping.
    sf_command(sf.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    std::vector<std::int16_t> interleaved(std::size_t(info.frames) * std::size_t(info.channels));
    sf_count_t got = sf_readf_short(sf.get(), interleaved.data(), info.frames);
    if (sf_error(sf.get()) != SF_ERR_NO_ERROR) return Failure{sf_strerror(sf.get())};
    if (got <= 0) return Failure{"no audio frames could be read"};
    // Fewer frames may arrive than the header promised; the unfilled tail would otherwise play as
    // silence.
    interleaved.resize(std::size_t(got) * std::size_t(info.channels));

    DecodedSound out;
    out.frequency = info.samplerate;
    if (info.channels <= 2) {
        out.channels = info.channels;
        out.samples = std::move(interleaved);
        return out;
    }
    // Even channels to the left, odd ones to the right.
    out.channels = 2;
    out.samples.resize(std::size_t(got) * 2);
    const int ch = info.channels;
    for (sf_count_t f = 0; f < got; ++f) {
        int left = 0, right = 0, nl = 0, nr = 0;
        for (int c = 0; c < ch; ++c) {
            int v = interleaved[std::size_t(f) * ch + c];
            if (c % 2 == 0) left += v, ++nl;
            else right += v, ++nr;
        }
        // Averaging keeps each side within 16 bits: with six channels the left takes 0, 2 and 4,
        // and 30000, 30000 and 0 give 20000.
        out.samples[std::size_t(f) * 2] = std::int16_t(left / std::max(1, nl));
        out.samples[std::size_t(f) * 2 + 1] = std::int16_t(right / std::max(1, nr));
    }
    return out;
}

} // namespace platform::media
