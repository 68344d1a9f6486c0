#pragma once
// A component of an ad network this game does not carry: present so the scene stays complete; it has
// no fields and does nothing.

#include "engine/Component.h"

class Network3Manager : public engine::Component {};
