// Texture binding, quad UVs and the bounds tests of the sprite kinds.
#include "engine/sprite/Sprite.h"

#include <cmath>

#include "engine/core/NameTable.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/system/System.h"

namespace Tolm {

// Turns pixel rectangles into texture coordinates, tests vertices against a view, and passes
// textures, strips and lines to the running Graphics. Prepare binds the sprite's texture and
// DrawStrip submits its vertices; both look Graphics up at the time of the call. The bounds tests
// only read vertex positions, so they work without Graphics. SetQuadUV divides by the texture's
// size: pixel 32 of a width of 128 becomes 0.25.
void Sprite::SetQuadUV(DrawVertex* quad, const Rect& pixels) const {
    if (texture_ == nullptr) {
        return;
    }
    float w = texture_->GetWidth();
    float h = texture_->GetHeight();
    // Asked as a negated test so that a NaN size is refused along with zero and negative ones; the
    // old UVs then stay.
    if (!(w > 0.0f && h > 0.0f)) {
        return;
    }
    float u0 = pixels.x0 / w, u1 = pixels.x1 / w;
    float v0 = pixels.y0 / h, v1 = pixels.y1 / h;
    quad[0].u = u0, quad[0].v = v0;
    quad[1].u = u1, quad[1].v = v0;
    quad[2].u = u0, quad[2].v = v1;
    quad[3].u = u1, quad[3].v = v1;
}

void Sprite::Prepare(View&) {
    BindTexture(texture_);
}

void Sprite::DrawStrip(const DrawVertex* vertices, int count) {
    // Fewer than three vertices form no triangle.
    if (count >= 3) {
        if (Graphics* graphics = System::GetGraphics()) {
            graphics->DrawStrip(vertices, count);
        }
    }
}

void BindTexture(TextureInterface* texture) {
    if (Graphics* graphics = System::GetGraphics()) {
        graphics->SetTexture(texture);
    }
}

void DrawLineStrip(const DrawVertex* vertices, int count) {
    Graphics* graphics = System::GetGraphics();
    if (graphics != nullptr && count >= 2) {
        graphics->DrawLineStrip(vertices, count);
    }
}

bool AnyVertexInside(const DrawVertex* vertices, int count, const Rect& view) {
    for (int i = 0; i < count; ++i) {
        if (PointInRect(view.x0, view.y0, view.x1, view.y1, vertices[i].x, vertices[i].y)) {
            return true;
        }
    }
    return false;
}

namespace {

// std::fmin and std::fmax without the library call for ordered values (a tie of zeros may give either
// sign: the bounds are only compared); a NaN is passed over by the library itself.
inline float BoundMin(float a, float b) {
    if (a < b) {
        return a;
    }
    if (b <= a) {
        return b;
    }
    // Reached only when a or b is NaN, since both comparisons are then false. fmin returns the
    // other operand: BoundMin(NaN, 3) is 3.
    return std::fmin(a, b);
}

inline float BoundMax(float a, float b) {
    if (a > b) {
        return a;
    }
    if (b >= a) {
        return b;
    }
    return std::fmax(a, b);
}

}  // namespace

// Compares the box around the vertices, so a quad larger than the view still counts with every
// corner outside it: x from -10 to 500 against a view from 0 to 100 passes as -10 <= 100 and 0 <=
// 500.
bool BoundsOverlap(const DrawVertex* vertices, int count, const Rect& view) {
    if (count <= 0) {
        return false;
    }
    float x0 = vertices[0].x, x1 = vertices[0].x, y0 = vertices[0].y, y1 = vertices[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = BoundMin(x0, vertices[i].x);
        x1 = BoundMax(x1, vertices[i].x);
        y0 = BoundMin(y0, vertices[i].y);
        y1 = BoundMax(y1, vertices[i].y);
    }
    return x0 <= view.x1 && view.x0 <= x1 && y0 <= view.y1 && view.y0 <= y1;
}

void SetVertexColors(DrawVertex* vertices, int count, uint32_t argb) {
    for (int i = 0; i < count; ++i) {
        vertices[i].color = argb;
    }
}

}  // namespace Tolm
