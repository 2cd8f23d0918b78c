// DrawItem: anything queued for drawing; DrawMatrixModifier: how an item's vertices reach a view.
#pragma once

#include "engine/graphics/Matrix4.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

namespace Tolm {

class View;
class Graphics;

// Blend presets: 0 NONE, 1 ALPHA, 2 ADD, 3 SUB, 4 MUL, 5 REV, 6 INVADD.
constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
constexpr int kBlendSub = 3;
constexpr int kBlendMul = 4;
constexpr int kBlendRev = 5;
constexpr int kBlendInvAdd = 6;

// Phases, and the draw-list layers they queue in.
constexpr int kPhaseLight = 0;
constexpr int kPhaseColor = 1;

class DrawMatrixModifier {
public:
    // A modifier going away is forgotten by the graphics' cache.
    virtual ~DrawMatrixModifier();
    // The device transform for items drawn in that view.
    virtual void Transform(Matrix4* out, const View& view) const = 0;
    // Whether items with this modifier are tested against the view rectangle.
    virtual bool Culls() const = 0;
};

// Through the view's camera, culled: the default of every item.
class DrawMatrixModifierNormal : public DrawMatrixModifier {
public:
    void Transform(Matrix4* out, const View& view) const override;
    bool Culls() const override { return true; }
};

// Screen space: the view's projection alone, never culled (fades, menus, HUD).
class DrawMatrixModifierIdentity : public DrawMatrixModifier {
public:
    void Transform(Matrix4* out, const View& view) const override;
    bool Culls() const override { return false; }
};

// m widened to 4x4 (identity z row and column), then the view's projection: out = m4 x projection.
void MakeViewTransform(Matrix4* out, const Matrix& m, const View& view);

// The shared instances, never deleted.
DrawMatrixModifier* GetNormalModifier();
DrawMatrixModifier* GetIdentityModifier();

class DrawItem {
public:
    DrawItem();
    // Takes every queued occurrence out of both layers: a destroyed item is never drawn.
    virtual ~DrawItem();
    DrawItem(const DrawItem&) = delete;
    DrawItem& operator=(const DrawItem&) = delete;

    // Asked only when the modifier culls; edges touching count as visible in the kinds that test.
    virtual bool IsVisible(const Rect& /*viewRect*/) const { return true; }
    // Sends the item's vertices (Graphics::DrawStrip, Graphics::DrawLineStrip).
    virtual void Draw(View& view) = 0;
    // Binds what the draw needs (textured items bind their texture).
    virtual void Prepare(View& /*view*/) {}

    // Appends the item to the layer of its phase for the coming frame; twice draws it twice.
    void Queue();
    // True while the draw list holds it, until the frame is drawn.
    bool IsQueued() const { return queued_ > 0; }
    // Blend preset, modifier, prepare, draw.
    void Render(View& view);
    void Render(Graphics& graphics, View& view);

    // Set directly by the owner.
    int priority = 0;              // lower draws first (behind)
    int blendMode = kBlendAlpha;   // 0..6
    int viewMask = 3;              // 1 main view, 2 sub views, 3 both
    int phase = kPhaseColor;       // 0 light layer and pass, 1 colour
    DrawMatrixModifier* modifier;  // shared, not owned; the normal modifier unless set

private:
    friend class DrawList;
    int queued_ = 0;  // occurrences in the draw list
};

}  // namespace Tolm
