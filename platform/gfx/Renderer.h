#pragma once
// The drawing API everything that draws goes through: a thin layer over the back-end's 2D
// renderer. Coordinates are screen pixels with the origin at the lower-left corner and y
// pointing up (the same as pointer positions); rotations are in degrees, counter-clockwise.

#include "core/Math.h"
#include "gfx/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

namespace raster {
struct Region;
}

// A textured, tinted, optionally rotated and flipped quad.
struct QuadDraw {
    const Texture* texture = nullptr; // null: a flat quad of `tint`
    Rect source;                      // texture pixels, lower-left origin; empty: whole texture
    Rect dest;                        // screen pixels before rotation
    Color tint = Color::white();      // multiplies the texture's colour and alpha
    float rotation = 0;               // degrees, counter-clockwise, about `pivot`
    Vec2 pivot{0.5f, 0.5f};           // normalised within `dest`
    bool flipX = false;
    bool flipY = false;
};

// One corner of a triangle mesh (text glyphs, particles, thick lines, transformed sprites).
struct Vertex {
    Vec2 position;               // screen pixels, lower-left origin
    Color color = Color::white();
    Vec2 uv;                     // 0..1 across the texture, v = 0 at the top row
};

enum class BlendMode { Alpha, Additive, None };

class Renderer {
public:
    // Wraps the back-end renderer (an SDL_Renderer*) without owning it.
    explicit Renderer(void* nativeRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Size of what is drawn into (the window's pixels, the off-screen surface or a target).
    int width() const;
    int height() const;

    void clear(Color color);
    void drawQuad(const QuadDraw& quad);
    // Triangles by index triples (or consecutive triples when `indices` is empty). Any size
    // and position is drawn correctly (big ones are cut to fit the back-end); texture
    // coordinates are clamped to 0..1; triangles whose positions are not numbers are left out.
    // A count that is not a whole number of triangles throws std::invalid_argument("Geometry
    // needs whole triangles"), an index outside `vertices` std::out_of_range("Geometry index
    // out of range").
    void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {},
                      BlendMode blend = BlendMode::Alpha);
    void fillRect(Rect rect, Color color);
    void drawRect(Rect rect, Color color, float thickness = 1);
    void drawLine(Vec2 from, Vec2 to, Color color, float width = 1);
    // Connected segments with mitre-free square joins; `loop` closes the outline.
    void drawPolyline(std::span<const Vec2> points, Color color, float width = 1, bool loop = false);

    // Clipping for masks and scroll views: each push intersects with the current clip;
    // pops must match pushes (an unmatched pop throws std::logic_error("Clip stack is empty")).
    void pushClip(Rect rect);
    void popClip();
    std::optional<Rect> clip() const;
    std::size_t clipDepth() const { return _clips.size(); }

    // Draws into a texture-sized off-screen target until endTarget; the pixels then land in
    // `target`'s image. Nesting is not supported (throws std::logic_error).
    void beginTarget(Texture& target, Color clearColor = Color::clear());
    void endTarget();

    // What has been drawn so far into the current output (a frame being recorded is drawn
    // up to here first, and the rest of it as it comes).
    PixelImage readPixels() const;

    // Frame recording: between beginRecording and endRecording the drawing calls are kept as
    // the back-end's commands instead of being carried out (clips and every query behave as
    // usual). endRecording carries them out only when they differ from the frame it carried
    // out last, or when `force`, and says whether it drew: an unchanged picture costs no
    // drawing. Commands say everything they draw (pictures by their version), so equal
    // commands give equal pixels. A picture that changes after the frame drew it, a render
    // target or reading pixels makes the rest of the frame draw as it comes.
    void beginRecording();
    bool endRecording(bool force = false);
    bool recording() const { return _mode != Mode::Draw; }

    // Back-end side.
    void* native() const { return _native; }
    // Moves this renderer onto a new back-end renderer (the surface was remade at a new size);
    // references to this object stay valid and textures upload again.
    void rebind(void* nativeRenderer);
    // The back-end texture for `texture`, uploaded (again) when its pixels changed.
    void* nativeTexture(const Texture& texture);
    // The software back-end's output (an SDL_Surface* of 32-bit XRGB words), or null. A
    // streamed picture (a movie) drawn at its own size, opaque and whole is then copied
    // straight onto it, without going through a texture first.
    void outputSurface(void* surface);
    // Draw calls carried out since resetStats, and since the renderer was made.
    std::uint64_t drawCalls() const { return _drawCalls; }
    std::uint64_t totalDrawCalls() const { return _totalDrawCalls; }
    void resetStats() { _drawCalls = 0; }

private:
    struct Command;
    struct Commands;
    // Draws a streamed picture straight onto the output when it can (see outputSurface).
    bool streamOnto(const QuadDraw& q);
    enum class Mode { Draw, Record, RecordAndDraw };

    // Every drawing call ends here: carried out at once, or kept in the frame's commands.
    Commands& commandsForEmit();
    void emit(const Command& command);
    void execute(const Commands& commands, std::size_t from, std::size_t to = std::size_t(-1));
    // Drawing hidden under a later opaque cover of the whole output (the clear under a
    // full-screen movie or background) is left out: the index drawing starts at, its clip set.
    std::size_t firstShown(const Commands& commands);
    void startDrawing(); // a recorded frame carries out what it holds and the rest as it comes
    void pin(const Texture& texture);
    void applyClip();
    void drawQuadAsTriangles(const QuadDraw& quad, Rect source);
    // Whole pixels drawing can reach: the clip rectangle within the output, back-end coordinates.
    raster::Region drawRegion() const;

    bool skip() const { return _clipEmpty; }
    float flipY(float y) const { return float(height()) - y; }

    void* _native;
    std::shared_ptr<bool> _alive;
    std::vector<Rect> _clips;
    std::vector<Rect> _savedClips;
    bool _clipEmpty = false;
    bool _smoothScaling = false;
    void* _output = nullptr; // see outputSurface
    int _targetWidth = 0;
    int _targetHeight = 0;
    Texture* _target = nullptr;
    void* _targetNative = nullptr;
    std::uint64_t _drawCalls = 0;
    std::uint64_t _totalDrawCalls = 0;
    Mode _mode = Mode::Draw;
    std::uint64_t _frameSerial = 0;
    std::unique_ptr<Commands> _immediate; // one command at a time, outside recorded frames
    std::unique_ptr<Commands> _frame;     // the frame being recorded
    std::unique_ptr<Commands> _last;      // the frame carried out last (null: none yet)
};

} // namespace platform
