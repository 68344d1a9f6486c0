#pragma once
// The analytics start-up of a second analytics service this game does not carry. A placeholder on the boot
// scene's service object, without fields or behaviour, so a later version can fill it in.

#include "engine/Component.h"

class GameAnalyticsInitializer : public engine::Component {};
