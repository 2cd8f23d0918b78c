// MapObject: the ground probe that makes objects fall and stand, damage against defence, and the crash.
#include "world/map/MapObject.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeFrame.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/map/MapGround.h"

namespace {

// Probes look at grounds and at other objects.
constexpr int kProbeGroups = (1 << kCollideGroupGround) | (1 << kCollideGroupMapObject);

}  // namespace

MapObject::MapObject(Map* map, const MapObjectData* data) : map_(map), data_(data) {}

MapObject::~MapObject() {
    // The collider reads the sprite's bones, the probe its circle.
    collider_.reset();
    probe_.reset();
}

void MapObject::Setup(const MapPlacement& placement) {
    const MapObjectData& d = *data_;
    life_ = d.life;
    position_ = placement.pos;
    rotation_ = Tolm::NormalizeAngle(placement.rot);
    if (!placement.parent.IsZero()) {
        if (const MapGround* ground = map_->FindGround(placement.parent)) {
            position_ = position_ + ground->GetAnchor(placement.align);
        }
    }
    const Tolm::Matrix m = GetMatrix();
    const MapData* mapData = map_->GetData();
    if (const SpriteFrameFile* file = mapData != nullptr ? mapData->FindSpriteFrame(d.sprite) : nullptr) {
        sprite_ = std::make_unique<SpriteFrame>();
        sprite_->Init(file, m);
        sprite_->Play(d.waitAnime);
        sprite_->Update(&m);
        if (sprite_->HasCollide()) {
            auto* shape = new CollideShapeFrame(sprite_.get());
            shape->Build();
            collider_ = std::make_unique<CollideObject>();
            collider_->SetShape(shape, kCollideGroupMapObject);
            collider_->SetTransform(&m);
            collider_->SetTag({kCollideTagMapObject, this});
            collider_->SetSolid(d.solve);
            collider_->SetFilter(this);
        }
    }
    if (d.castRadius > 0.0f) {
        probeShape_ = std::make_unique<CollideShapePoint>(d.castRadius);
        probe_ = std::make_unique<CollideHandle>();
        probe_->SetShape(probeShape_.get());
        // SetShape resets the mask and the flags.
        probe_->SetGroupMask(kProbeGroups);
        probe_->SetFlags(kCollideAllFlags);
        probe_->SetTag({kCollideTagMapObject, this});
        probe_->SetFilter(this);
    }
    SetInterfereKey(d.interfere);
    velocity_ = {};
}

Tolm::Matrix MapObject::GetMatrix() const {
    Tolm::Matrix m = Tolm::Matrix::Rotation(rotation_);
    m.SetTranslation(position_.x, position_.y);
    return m;
}

void MapObject::Fall() {
    const MapObjectData& d = *data_;
    position_ = position_ + velocity_;
    // The circle rests on the object's position from above.
    const Tolm::Vec2 at{position_.x, position_.y - d.castRadius};
    const Tolm::Matrix placed = Tolm::Matrix::Translation(at.x, at.y);
    probe_->SetTransform(&placed);
    CollideResult result;
    probe_->Query(&result);
    // Only solid colliders carry an object: a Solve="false" ground lets it fall through.
    const CollideHit* ground = nullptr;
    for (const CollideHit& hit : result.hits) {
        if (hit.solid) {
            ground = &hit;
            break;
        }
    }
    if (ground != nullptr) {
        position_ = position_ + (result.position - at);
        // The slope from upright: a floor's normal points straight up, at pi.
        const float e = Tolm::AngleOfVector(ground->normal) - Tolm::kPi;
        if (d.groundAngle > std::fabs(e)) {
            rotation_ = Tolm::NormalizeAngle(e);
            // Standing ends the fall; a slide (a knock) goes on.
            velocity_.y = std::min(velocity_.y, 0.0f);
        } else {
            velocity_.y += d.gravity;
        }
        // The push stops the motion into the surface. Kept, the speed gathered in the fall
        // would sink the object that deep again every frame until it popped out of a tile's side.
        const float into = velocity_.x * ground->normal.x + velocity_.y * ground->normal.y;
        if (into < 0.0f) {
            velocity_ = velocity_ - ground->normal * into;
        }
    } else {
        velocity_.y += d.gravity;
    }
    velocity_ = velocity_ * d.decel;
}

void MapObject::Update() {
    if (probe_) {
        Fall();
    }
    const Tolm::Matrix m = GetMatrix();
    if (sprite_) {
        sprite_->Update(&m);
    }
    if (collider_) {
        collider_->SetTransform(&m);
    }
}

void MapObject::Draw() {
    if (sprite_) {
        sprite_->Draw();
    }
}

Tolm::NameKey MapObject::Damage(float power, float pierce, float knockX, float knockY) {
    if (life_ <= 0.0f) {
        return {};
    }
    const MapObjectData& d = *data_;
    Tolm::NameKey reaction;
    float scale = 1.0f;
    if (d.defense > pierce) {
        reaction = "Reject";
        scale = 0.1f;
    } else if (d.defense == pierce) {
        reaction = "Guard";
        scale = 0.5f;
    }
    power *= scale;
    knockX *= scale;
    knockY *= scale;
    if (probe_) {
        velocity_ = velocity_ + Tolm::Vec2{knockX, knockY};
    }
    life_ = std::max(life_ - power, 0.0f);
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        if (sprite_) {
            sprite_->Play(d.crashAnime);
        }
        if (collider_) {
            collider_->SetEnabled(false);
        }
    }
    return reaction;
}

Tolm::NameKey MapObject::Damage(const DamageHit& hit) {
    return Damage(hit.power, hit.pierce, hit.knock.x, hit.knock.y);
}

bool MapObject::Accept(const CollideTag& other) {
    return !(other.kind == kCollideTagMapObject && other.owner == this);
}

bool MapObject::IsFinished() const {
    if (life_ > 0.0f) {
        return false;
    }
    // A sprite without that crash anime would wait for it forever.
    return !sprite_ || !sprite_->HasAnime(data_->crashAnime) || sprite_->IsAnimeFinished();
}
