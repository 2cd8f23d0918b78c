// Sprite: the base of textured draw items, and the vertex helpers the drawn kinds share.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawVertex.h"
#include "engine/math/Rect.h"

namespace Tolm {

class TextureInterface;

class Sprite : public DrawItem {
public:
    Sprite() = default;

    // Not owned: a file texture or a render texture.
    void SetTexture(TextureInterface* texture) { texture_ = texture; }
    TextureInterface* GetTexture() const { return texture_; }

    // UVs of the strip corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) of a pixel
    // rectangle; nothing without a texture or with an empty one.
    void SetQuadUV(DrawVertex* quad, const Rect& pixels) const;

    // Binds the texture.
    void Prepare(View& view) override;

protected:
    // One triangle strip of count - 2 triangles.
    static void DrawStrip(const DrawVertex* vertices, int count);

private:
    TextureInterface* texture_ = nullptr;
};

// Rectangle sprites land a corner on the nearest whole pixel, then move it by -0.1.
// Inline and floored by truncation inside the int range (the same value as std::floor
// there, and a zero's sign is lost to the -0.1 anyway): every quad corner goes through it.
inline float SnapRectCorner(float v) {
    float w = v + 0.5f;
    if (std::fabs(w) < 2147483520.0f) {
        auto t = static_cast<float>(static_cast<int>(w));
        return (t > w ? t - 1.0f : t) - 0.1f;
    }
    return std::floor(w) - 0.1f;
}

// Bounds tests against the view rectangle; edges count as inside.
bool AnyVertexInside(const DrawVertex* vertices, int count, const Rect& view);
bool BoundsOverlap(const DrawVertex* vertices, int count, const Rect& view);

void SetVertexColors(DrawVertex* vertices, int count, uint32_t argb);

// Through the running graphics; nothing without one (tests of geometry alone).
void BindTexture(TextureInterface* texture);
void DrawLineStrip(const DrawVertex* vertices, int count);

}  // namespace Tolm
