// EvaluatedPlayer: what the grading reads of the player task's craft, so evaluation needs no player headers.
#pragma once

// The player task (id 7) implements it.
class EvaluatedPlayer {
public:
    virtual ~EvaluatedPlayer() = default;
    // The player's craft exists (it may be destroyed).
    virtual bool HasPlayerUnit() const = 0;
    // Mean life of the craft's parts, 0..1.
    virtual float GetPlayerLifeRatio() const = 0;
    // Fuel left, 0..1.
    virtual float GetPlayerFuelRatio() const = 0;
};
