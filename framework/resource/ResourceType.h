// The sixteen resource kinds; each kind has its own map in the resource manager.
#pragma once

// Stored numbers: kinds index the manager's maps and are never renumbered.
enum class ResourceType : int {
    Interfere = 0,
    World = 1,
    Mission = 2,
    Map = 3,
    Player = 4,
    Enemy = 5,
    Unit = 6,
    Equip = 7,
    Weapon = 8,
    Attack = 9,
    Menu = 10,
    Effect = 11,
    SpriteFrame = 12,
    Sound = 13,
    Font = 14,
    Texture = 15,
};

constexpr int kResourceTypeCount = 16;

constexpr int ToIndex(ResourceType kind) {
    return static_cast<int>(kind);
}
