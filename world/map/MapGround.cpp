// MapGround: laying out the pieces, anchoring to a parent ground, and the parallelogram anchors.
#include "world/map/MapGround.h"

#include "engine/system/Log.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeFrame.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/map/Texts.h"

namespace {

// A ground of more pieces is a data error (a count in the millions would never finish).
constexpr double kMaxPieces = 65536.0;

// How many whole steps i = 0, 1, ... stay below a count read as a float.
double StepsBelow(float count) {
    // The negated test also catches NaN, which fails each comparison, so a count of zero, below
    // zero or NaN gives no steps.
    if (!(count > 0.0f)) {
        return 0.0;
    }
    // From here on the exact number no longer matters: one such axis with at least one step on the
    // other is already far over kMaxPieces.
    if (count > 1.0e9f) {
        return 1.0e9;  // past any limit; also keeps infinity out of the conversion
    }
    // The cast drops the fraction, and a dropped fraction means one more step fits. 2.5 gives
    // whole 2 and returns 3 (steps 0, 1, 2), while 3.0 returns 3.
    double whole = static_cast<double>(static_cast<long long>(count));
    return whole < count ? whole + 1.0 : whole;
}

}  // namespace

// The special members are defined here because the header only forward-declares SpriteFrame and
// CollideObject, and unique_ptr needs the complete types to delete them.
MapGround::Piece::Piece() = default;
MapGround::Piece::~Piece() {
    // The collider reads the sprite's bones: it goes first.
    collider.reset();
    sprite.reset();
}
MapGround::Piece::Piece(Piece&&) noexcept = default;
MapGround::Piece& MapGround::Piece::operator=(Piece&&) noexcept = default;

// Keeps both pointers without owning them, so the map and the data must outlive the ground. No
// piece exists until Setup.
MapGround::MapGround(Map* map, const MapGroundData* data) : map_(map), data_(data) {}

MapGround::~MapGround() = default;

void MapGround::Setup() {
    const MapGroundData& d = *data_;
    start_ = d.pos;
    // GetAnchor reads the parent's start_, so the parent must have run its own Setup before this
    // one. A parent that isn't found leaves the ground at its plain position.
    if (!d.parent.IsZero()) {
        if (const MapGround* parent = map_->FindGround(d.parent)) {
            start_ = start_ + parent->GetAnchor(d.align);
        }
    }
    SetInterfereKey(d.interfere);

    const double columns = StepsBelow(d.count.x);
    const double rows = StepsBelow(d.count.y);
    // The product is taken in double, so two huge counts can't overflow it. 256 by 256 gives
    // exactly 65536 and passes; 257 by 256 is refused.
    if (columns * rows > kMaxPieces) {
        Tolm::WriteLog(maptext::TooManyPieces, d.name.ToString().c_str(), d.count.x, d.count.y);
        // The ground stays without pieces, but start_ and the interference key are set already, so
        // other grounds and objects can still anchor to it.
        return;
    }
    const MapData* mapData = map_->GetData();
    const SpriteFrameFile* file = mapData != nullptr ? mapData->FindSpriteFrame(d.sprite) : nullptr;
    pieces_.reserve(static_cast<size_t>(columns * rows));
    for (int j = 0; static_cast<float>(j) < d.count.y; ++j) {
        for (int i = 0; static_cast<float>(i) < d.count.x; ++i) {
            Piece piece;
            piece.column = i;
            piece.row = j;
            // Without a sprite file the piece is still added, with its column and row but neither
            // sprite nor collider. Update and Draw test for that.
            if (file != nullptr) {
                const float fi = static_cast<float>(i);
                const float fj = static_cast<float>(j);
                // A column step moves by (stride.x, slant.y), a row step by (slant.x, stride.y).
                // With start (0, 0), stride (32, 16) and slant (4, 8), column 2 of row 1 lands at
                // x = 64 + 4 = 68, y = 16 + 16 = 32.
                Tolm::Matrix m = Tolm::Matrix::Translation(start_.x + fi * d.stride.x + fj * d.slant.x,
                                                           start_.y + fi * d.slant.y + fj * d.stride.y);
                piece.sprite = std::make_unique<SpriteFrame>();
                piece.sprite->Init(file, m);
                piece.sprite->Play(d.waitAnime);
                piece.sprite->Update(&m);
                if (piece.sprite->HasCollide()) {
                    // The shape gets a raw pointer to the sprite. Moving the piece into the vector
                    // below moves only the unique_ptr, so the sprite's address stays valid.
                    auto* shape = new CollideShapeFrame(piece.sprite.get());
                    shape->Build();
                    piece.collider = std::make_unique<CollideObject>();
                    piece.collider->SetShape(shape, kCollideGroupGround);
                    piece.collider->SetTransform(&m);
                    // The tag carries this ground's address, so the ground must stay where it is
                    // while its colliders exist.
                    piece.collider->SetTag({kCollideTagGround, this});
                    piece.collider->SetSolid(d.solve);
                }
            }
            pieces_.push_back(std::move(piece));
        }
    }
}

void MapGround::Update() {
    for (Piece& piece : pieces_) {
        if (piece.sprite) {
            // The sprite goes first, so the collider is refreshed from this frame's bones and not
            // from the last one's.
            piece.sprite->Update();
            // An anime may move the collision bones; a still ground keeps its boxes.
            if (piece.collider && piece.sprite->HasCurrentAnime()) {
                piece.collider->SetTransform(nullptr);
            }
        }
    }
    InterfereReceiver::Update();
}

void MapGround::Draw() {
    for (Piece& piece : pieces_) {
        if (piece.sprite) {
            piece.sprite->Draw();
        }
    }
}

// Aligns run in rows of three: 0 to 2 along the first edge, 3 to 5 through the middle, 6 to 8
// along the far edge. With start (0, 0), count (4, 2), stride (32, 16) and slant (0, 8), the
// corners are p1 (128, 32), p2 (0, 32) and p3 (128, 64), so align 4 gives (64, 32).
Tolm::Vec2 MapGround::GetAnchor(int align) const {
    const MapGroundData& d = *data_;
    const float nx = d.count.x;
    const float ny = d.count.y;
    const Tolm::Vec2 p0 = start_;
    const Tolm::Vec2 p1 = start_ + Tolm::Vec2{nx * d.stride.x, nx * d.slant.y};
    const Tolm::Vec2 p2 = start_ + Tolm::Vec2{ny * d.slant.x, ny * d.stride.y};
    const Tolm::Vec2 p3 = start_ + Tolm::Vec2{nx * d.stride.x + ny * d.slant.x, nx * d.slant.y + ny * d.stride.y};
    auto mid = [](Tolm::Vec2 a, Tolm::Vec2 b) { return (a + b) * 0.5f; };
    switch (align) {
        case 0:
            return p0;
        case 1:
            return mid(p0, p1);
        case 2:
            return p1;
        case 3:
            return mid(p0, p2);
        case 4:
            return mid(p0, p3);
        case 5:
            return mid(p1, p3);
        case 6:
            return p2;
        case 7:
            return mid(p2, p3);
        case 8:
            return p3;
        // This is the world origin, not start_: a child with such an align keeps its own position
        // as if it had no parent.
        default:
            return {};
    }
}
