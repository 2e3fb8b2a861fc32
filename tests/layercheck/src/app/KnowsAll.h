#pragma once
// Right: the top knows every window.
#include "publishing/ui/TTxtMod.h"
#include "masterdata/ui/TStammStart.h"
