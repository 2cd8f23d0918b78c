// Config::Apply: the volumes reach the sound categories and record i's dead zone reaches pad i.
#include <gtest/gtest.h>

#include "../controller/InputRig.h"
#include "engine/sound/SoundManager.h"
#include "framework/config/Config.h"

namespace {

TEST(ConfigApply, VolumesAndDeadZonesPerPad) {
    controllertest::InputRig rig(2);
    // Three records meet two pads, so Apply has to stop at the pads that exist. Records are
    // matched by their position in the file, not by element name.
    rig.UseConfig(
        "<System BGMVol='0.5' SoundVol='0.25' />"
        "<Input>"
        "<P><Pad><Lever Deadzone='3000' /></Pad></P>"
        "<Q><Pad><Lever Deadzone='500' /></Pad></Q>"
        "<R><Pad><Lever Deadzone='9000' /></Pad></R>"  // no third pad
        "</Input>");
    Tolm::SoundManager sound;
    GetConfig()->Apply(&sound, &rig.Manager());
    // Category 0 takes BGMVol and category 1 takes SoundVol; the different values would show a
    // swap.
    EXPECT_FLOAT_EQ(sound.GetCategoryVolume(0), 0.5f);
    EXPECT_FLOAT_EQ(sound.GetCategoryVolume(1), 0.25f);
    EXPECT_EQ(rig.Manager().GetPad(0)->GetDeadZone(), 3000);
    EXPECT_EQ(rig.Manager().GetPad(1)->GetDeadZone(), 500);
}

TEST(ConfigApply, OneRecordLeavesTheSecondPadAlone) {
    controllertest::InputRig rig(2);
    rig.UseConfig("<Input><P><Pad><Lever Deadzone='4500' /></Pad></P></Input>");
    // Read before Apply, so the test does not depend on what a pad's initial dead zone is. The
    // null sound manager must simply be passed over.
    const int untouched = rig.Manager().GetPad(1)->GetDeadZone();
    GetConfig()->Apply(nullptr, &rig.Manager());
    EXPECT_EQ(rig.Manager().GetPad(0)->GetDeadZone(), 4500);
    EXPECT_EQ(rig.Manager().GetPad(1)->GetDeadZone(), untouched);
}

}  // namespace
