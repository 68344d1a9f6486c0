#pragma once
// The store's in-app update prompt: this game never asks for an update. A placeholder on the boot
// scene's service object, without fields or behaviour, so a later version can fill it in.

#include "engine/Component.h"

class InAppUpdate : public engine::Component {};
