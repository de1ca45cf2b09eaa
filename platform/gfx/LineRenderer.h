#pragma once
// A polyline through points (world space, or local to the object), with a width in world
// units and a colour running from the start to the end.

#include "gfx/WorldRenderer.h"

#include <vector>

namespace platform {

class LineRenderer : public WorldRenderer {
public:
    int positionCount() const { return int(_points.size()); }
    void positionCount(int n); // negative throws std::invalid_argument
    Vec3 getPosition(int index) const; // out of range throws std::out_of_range
    void setPosition(int index, Vec3 p);
    void setPositions(std::vector<Vec3> points) { _points = std::move(points); }
    const std::vector<Vec3>& positions() const { return _points; }

    bool useWorldSpace() const { return _world; }
    void useWorldSpace(bool v) { _world = v; }
    bool loop() const { return _loop; }
    void loop(bool v) { _loop = v; }
    float startWidth() const { return _startWidth; }
    void startWidth(float w) { _startWidth = w; }
    float endWidth() const { return _endWidth; }
    void endWidth(float w) { _endWidth = w; }
    void width(float w) { _startWidth = _endWidth = w; }
    Color startColor() const { return _startColor; }
    void startColor(Color c) { _startColor = c; }
    Color endColor() const { return _endColor; }
    void endColor(Color c) { _endColor = c; }
    void color(Color c) { _startColor = _endColor = c; }

    std::vector<Vec3> worldPositions() const;
    Bounds bounds() const override;

protected:
    void drawWorld(DrawContext& context) override;

private:
    std::vector<Vec3> _points;
    bool _world = true;
    bool _loop = false;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
};

} // namespace platform
