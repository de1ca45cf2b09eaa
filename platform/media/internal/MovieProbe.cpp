/*
 * Walks the size-and-type boxes of an MP4/QuickTime file to find its duration and picture size.
 * probeMovie() hops from one top-level box to the next, reading just their headers, until it meets
 * "moov"; that box is loaded whole and handed to readMoov(), which goes through its children with
 * eachChild(). Failures come back in the result's error and detail fields. looksLikeMovie() stands
 * apart: it compares a file's first twelve bytes with the signatures of several containers and
 * parses nothing further.
 */
#include "media/internal/MovieProbe.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::media {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::uint64_t be64(const std::uint8_t* p) { return std::uint64_t(be32(p)) << 32 | be32(p + 4); }

// `t` points at four raw bytes without a terminator, hence memcmp over exactly four.
bool isTopLevelType(const char* t) {
    static const char* known[] = {"ftyp", "moov", "mdat", "free", "wide", "skip", "pnot", "uuid"};
    for (auto* k : known)
        if (std::memcmp(t, k, 4) == 0) return true;
    return false;
}

// Children of a box held in memory: calls `visit(type, body, size)` for each.
template <class F> void eachChild(const std::uint8_t* p, std::size_t n, F&& visit) {
    std::size_t at = 0;
    while (at + 8 <= n) {
        std::uint64_t size = be32(p + at);
        std::size_t header = 8;
        // A 64-bit size needs 16 bytes of header. With fewer left, size stays 1 and the check
        // below ends the walk.
        if (size == 1 && at + 16 <= n) {
            size = be64(p + at + 8);
            header = 16;
        } else if (size == 0) {
            size = n - at;
        }
        // A size smaller than its own header would keep the walk from moving on properly, so a
        // malformed child ends it; children already visited keep their effect.
        if (size < header || at + size > n) return;
        visit(reinterpret_cast<const char*>(p + at + 4), p + at + header, std::size_t(size - header));
        at += std::size_t(size);
    }
}

void readMoov(const std::vector<std::uint8_t>& moov, MovieProbe& out) {
    eachChild(moov.data(), moov.size(), [&](const char* type, const std::uint8_t* b, std::size_t n) {
        if (std::memcmp(type, "mvhd", 4) == 0 && n >= 20) {
            bool v1 = b[0] == 1;
            // Version 1 has wider time fields, which moves the scale from byte 12 to 20 and makes
            // the duration 64 bits, ending at byte 32.
            if (v1 && n >= 32) {
                std::uint32_t scale = be32(b + 20);
                std::uint64_t dur = be64(b + 24);
                if (scale) out.duration = double(dur) / scale;
            } else if (!v1) {
                std::uint32_t scale = be32(b + 12);
                std::uint32_t dur = be32(b + 16);
                // Duration is counted in units of 1/scale second: 3000 at a scale of 600 gives 5
                // seconds. A zero scale leaves the duration at 0, which probeMovie() reports as an
                // error.
                if (scale) out.duration = double(dur) / scale;
            }
        } else if (std::memcmp(type, "trak", 4) == 0 && out.width == 0) {
            eachChild(b, n, [&](const char* t, const std::uint8_t* tb, std::size_t tn) {
                if (std::memcmp(t, "tkhd", 4) != 0) return;
                std::size_t off = tb[0] == 1 ? 4 + 32 + 52 : 4 + 20 + 52;
                if (tn < off + 8) return;
                // Sizes are 16.16 fixed point: 0x05000000 >> 16 gives 1280. A track with a zero
                // size, such as sound, is passed over, so the first track with a real size wins.
                int w = int(be32(tb + off) >> 16), h = int(be32(tb + off + 4) >> 16);
                if (w > 0 && h > 0) out.width = w, out.height = h;
            });
        }
    });
}

} // namespace

bool looksLikeMovie(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, 12> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    const char* c = reinterpret_cast<const char*>(h.data());
    if (isTopLevelType(c + 4)) return true;
    if (be32(h.data()) == 0x1A45DFA3) return true;                          // Matroska / WebM
    if (std::memcmp(c, "RIFF", 4) == 0 && std::memcmp(c + 8, "AVI ", 4) == 0) return true;
    if (be32(h.data()) == 0x000001BA || h[0] == 0x47) return true;          // MPEG PS / TS
    return std::memcmp(c, "OggS", 4) == 0;
}

MovieProbe probeMovie(const std::filesystem::path& file) {
    MovieProbe out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out.error = VideoErrorCode::FileNotFound;
        out.detail = "no such file";
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = VideoErrorCode::UnreadableFile;
        out.detail = "the file cannot be read";
        return out;
    }
    const std::uint64_t total = std::filesystem::file_size(file, ec);
    std::uint64_t at = 0;
    bool first = true, sawMoov = false;
    while (at + 8 <= total) {
        std::array<std::uint8_t, 16> h{};
        in.seekg(std::streamoff(at));
        if (!in.read(reinterpret_cast<char*>(h.data()), 8)) break;
        std::uint64_t size = be32(h.data());
        std::uint64_t header = 8;
        const char* type = reinterpret_cast<const char*>(h.data() + 4);
        // Just the first box has to be a known type; later unknown ones are skipped by their size.
        if (first && !isTopLevelType(type)) {
            out.error = VideoErrorCode::UnreadableFile;
            out.detail = "not a movie file";
            return out;
        }
        first = false;
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(h.data() + 8), 8)) break;
            size = be64(h.data() + 8);
            header = 16;
        } else if (size == 0) {
            size = total - at;
        }
        if (size < header) break;
        if (std::memcmp(type, "moov", 4) == 0) {
            // An index cut short (or absurdly large) cannot be used.
            if (at + size > total || size > (64u << 20)) break;
            std::vector<std::uint8_t> moov(std::size_t(size - header));
            in.seekg(std::streamoff(at + header));
            if (!in.read(reinterpret_cast<char*>(moov.data()), std::streamsize(moov.size()))) break;
            readMoov(moov, out);
            sawMoov = true;
            break;
        }
        // Media data is jumped over unread, so an index placed after it is still found cheaply.
        at += size;
    }
    // Still set when not even one box header could be read, as with a file under 8 bytes. Once a
    // first box was recognised, a failure counts as damage instead. A missing picture size is no
    // error: width and height stay 0.
    if (first) {
        out.error = VideoErrorCode::UnreadableFile;
        out.detail = "not a movie file";
    } else if (!sawMoov || out.duration <= 0) {
        out.error = VideoErrorCode::DecoderFailure;
        out.detail = sawMoov ? "the movie has no duration" : "the movie's index is missing or cut short";
    }
    return out;
}

} // namespace platform::media
