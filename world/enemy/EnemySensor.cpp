// EnemySensor: the front and back reach, the search and the lose range.
#include "world/enemy/EnemySensor.h"

#include "world/enemy/EnemyData.h"

EnemySensor::EnemySensor(Enemy* owner) : owner_(owner) {}

EnemySensor::~EnemySensor() = default;

void EnemySensor::SetData(const EnemySensorData* data) {
    data_ = data;
}

void EnemySensor::Update() {}

void EnemySensor::EndSearch() {
    searching_ = false;
    target_.Unlink();
}

float EnemySensor::RangeAtAngle(float /*a*/) const {
    return 0.0f;
}

Unit* EnemySensor::GetTarget() const {
    return nullptr;
}
