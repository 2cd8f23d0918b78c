// Sample fills of the shipped screens, in the formats their scenes and pages use.
#include "tests/frontend/content/ScreenFills.h"

#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"

namespace screens {

void OpeningPrologue(Driver& d) {
    d.Frames(120);  // the first line of the prologue
}

void OpeningLogo(Driver& d) {
    d.Frames(660);  // the logo has settled
}

void Title(Driver& d) {
    d.Frames(150);  // opened, the help typed, the craft crossing
}

}  // namespace screens
