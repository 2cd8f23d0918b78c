// The parameter names the game passes through a modifier chain, with the base value each query starts from.
#pragma once

// Any name works in an equipment file; these are the ones the game asks for. Every one
// of them takes Add, Mul and Fix entries alike.
namespace modifier {

inline constexpr char kAccel[] = "Accel";        // the action's Accel; option: the current state name
inline constexpr char kDecel[] = "Decel";        // the unit's Decel
inline constexpr char kAirDecel[] = "AirDecel";  // the unit's AirDecel
inline constexpr char kFuel[] = "Fuel";          // 1.0: fuel used per frame
inline constexpr char kAimSpeed[] = "AimSpeed";  // the aim's RotSpeed
inline constexpr char kAimRange[] = "AimRange";  // 0, in degrees
inline constexpr char kRegen[] = "Regen";        // 0: life regained per frame
inline constexpr char kDefense[] = "Defense";    // the part's Defense
inline constexpr char kReduce[] = "Reduce";      // 1.0: damage factor
inline constexpr char kKnock[] = "Knock";        // 1.0: knock factor
inline constexpr char kAttackSpeed[] = "AttackSpeed";
inline constexpr char kAttackPower[] = "AttackPower";
inline constexpr char kAttackPierce[] = "AttackPierce";
inline constexpr char kInterfere[] = "Interfere";  // text: replaces the attack's interference name
inline constexpr char kAmmo[] = "Ammo";
inline constexpr char kReload[] = "Reload";
inline constexpr char kLockLength[] = "LockLength";
inline constexpr char kLockRange[] = "LockRange";
inline constexpr char kRadarLength[] = "RadarLength";  // the radar ray length
inline constexpr char kRadarSpeed[] = "RadarSpeed";    // the radar's RotSpeed: rays per frame
inline constexpr char kStealth[] = "Stealth";          // an enemy's sensing range of this unit
inline constexpr char kJammer[] = "Jammer";            // 0: chance per homing frame, in percent, to break a lock

}  // namespace modifier
