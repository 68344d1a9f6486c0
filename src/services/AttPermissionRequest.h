#pragma once
// The tracking-permission request of the other phone platform: never shown on this one. A placeholder on the
// boot scene's service object, without fields or behaviour, so a later version can fill it in.

#include "engine/Component.h"

class AttPermissionRequest : public engine::Component {};
