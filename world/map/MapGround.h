// MapGround: one ground of the running map: rows and columns of sprite pieces with solid frame colliders.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "framework/interfere/InterfereReceiver.h"

class CollideObject;
class Map;
class SpriteFrame;
struct MapGroundData;

class MapGround : public InterfereReceiver {
public:
    struct Piece {
        int column = 0;
        int row = 0;
        std::unique_ptr<SpriteFrame> sprite;
        std::unique_ptr<CollideObject> collider;  // none without a sprite or its collision bones
        Piece();
        ~Piece();
        Piece(Piece&&) noexcept;
        Piece& operator=(Piece&&) noexcept;
    };

    MapGround(Map* map, const MapGroundData* data);
    ~MapGround() override;

    // Start, pieces row by row, colliders and the interference key.
    void Setup();
    // The pieces' sprites, then the stains.
    void Update();
    void Draw();

    // The point of the parallelogram the ground spans for an align 0..8 (LT ... RB);
    // (0, 0) for any other.
    Tolm::Vec2 GetAnchor(int align) const;

    const MapGroundData* GetData() const { return data_; }
    const Tolm::Vec2& GetStart() const { return start_; }
    const std::vector<Piece>& GetPieces() const { return pieces_; }

private:
    Map* map_;
    const MapGroundData* data_;
    std::vector<Piece> pieces_;
    Tolm::Vec2 start_;
};
