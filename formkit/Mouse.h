#pragma once

#include "Set.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The keys and buttons held while a mouse event happened.
using TShiftState = TSet<TShiftStateItem>;
