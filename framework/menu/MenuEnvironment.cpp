// The environment of menus that reach none: nothing pressed, nothing played.
#include "framework/menu/MenuEnvironment.h"

MenuEnvironment& NoMenuEnvironment() {
    static NullMenuEnvironment none;
    return none;
}
