// CollideListener: the default filter accepts every partner.
#include "framework/collide/CollideTag.h"

bool CollideListener::Accept(const CollideTag&) {
    return true;
}
