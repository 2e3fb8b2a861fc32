#pragma once
// Wrong: the core names a master-data window.
#include "masterdata/ui/TStammStart.h"
