// Draw items, their queueing, and the two shared matrix modifiers.
#include "engine/graphics/DrawItem.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/View.h"
#include "engine/system/System.h"

namespace Tolm {

// Carries an item from queueing to the device. Queue hands it to the running draw list, and Render
// later sets the blend mode and matrix before the item's own Prepare and Draw. Modifiers supply
// that matrix, either camera times projection or projection alone. Destructors withdraw their
// object from the list or the graphics, which hold plain pointers.
DrawMatrixModifier::~DrawMatrixModifier() {
    if (Graphics* graphics = System::GetGraphics()) {
        graphics->ForgetMatrixModifier(this);
    }
}

void DrawMatrixModifierNormal::Transform(Matrix4* out, const View& view) const {
    MakeViewTransform(out, view.GetCamera(), view);
}

void DrawMatrixModifierIdentity::Transform(Matrix4* out, const View& view) const {
    view.GetProjection(out);
}

void MakeViewTransform(Matrix4* out, const Matrix& m, const View& view) {
    // The translation m20, m21 moves to the fourth row, leaving the third to z, which passes
    // through unchanged.
    Matrix4 wide{{{m.m00, m.m01, 0.0f, m.m02},
                  {m.m10, m.m11, 0.0f, m.m12},
                  {0.0f, 0.0f, 1.0f, 0.0f},
                  {m.m20, m.m21, 0.0f, m.m22}}};
    Matrix4 projection;
    view.GetProjection(&projection);
    *out = Matrix4::Multiply(wide, projection);
}

DrawMatrixModifier* GetNormalModifier() {
    // Made on first use, so items built during static initialisation get a valid pointer, and not
    // destroyed at exit, so late items keep one.
    static DrawMatrixModifierNormal* normal = new DrawMatrixModifierNormal;
    return normal;
}

DrawMatrixModifier* GetIdentityModifier() {
    static DrawMatrixModifierIdentity* identity = new DrawMatrixModifierIdentity;
    return identity;
}

DrawItem::DrawItem() : modifier(GetNormalModifier()) {}

DrawItem::~DrawItem() {
    if (queued_ > 0) {
        if (DrawList* list = DrawList::Running()) {
            list->Remove(this);
        }
    }
}

void DrawItem::Queue() {
    DrawList::QueueRunning(this);
}

void DrawItem::Render(View& view) {
    if (Graphics* graphics = System::GetGraphics()) {
        Render(*graphics, view);
    }
}

// Blend mode and modifier are read here, not in Queue, so a change made after queueing still
// applies.
void DrawItem::Render(Graphics& graphics, View& view) {
    graphics.GetDevice()->SetBlendMode(blendMode);
    graphics.SetMatrixModifier(modifier, view);
    Prepare(view);
    Draw(view);
}

}  // namespace Tolm
