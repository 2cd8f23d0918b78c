// The map and the five collider parts that the unit benchmarks' walkers and flyers share.
#pragma once

namespace bench {

// A long floor of "Floor.xml" blocks with steps on it, and the field around it.
inline constexpr const char* kUnitMap =
    "<Param PlayerPoint=\"P\" FieldRect=\"0,0,4096,800\" /><Point><P /></Point>"
    "<Ground><Floor Sprite=\"Floor\" Interfere=\"Rock\" Pos=\"0,600\" Stride=\"32,32\" Num=\"128,1\" />"
    "<Steps Sprite=\"Floor\" Interfere=\"Rock\" Pos=\"200,568\" Stride=\"512,32\" Num=\"8,1\" /></Ground>"
    "<Sprite><S Path=\"Floor.xml\" /></Sprite>";

// Five parts on the bones Core, Head, ArmL, ArmR and Leg, each with a collider; two of them on the
// Core's rules.
inline constexpr const char* kUnitParts =
    "<Parts><Core Bone=\"Core\" Core=\"true\" Life=\"100\" WreckLife=\"50\" Interfere=\"Metal\">"
    "<Collide Radius=\"8\" /></Core>"
    "<Head Bone=\"Head\" Parent=\"Core\" Life=\"30\" Vital=\"true\"><Collide Type=\"Rect\" Rect=\"-4,-4,4,4\" /></Head>"
    "<ArmL Bone=\"ArmL\" Parent=\"Core\" Life=\"20\"><Collide Length=\"10\" Radius=\"2\" /></ArmL>"
    "<ArmR Bone=\"ArmR\" Parent=\"Core\" Life=\"20\"><Collide Length=\"10\" Radius=\"2\" /></ArmR>"
    "<Leg Bone=\"Leg\" Parent=\"Core\" Life=\"40\"><Collide Radius=\"5\" /></Leg></Parts>";

}  // namespace bench
