#pragma once
// A marker that traffic scene content may carry: no data and no behaviour of its own.

#include "engine/Component.h"

class TrafficData : public engine::Component {};
