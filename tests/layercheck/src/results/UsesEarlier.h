#pragma once
// Right: results read created plans.
#include "fixtures/create/PlanWriter.h"
#include "core/Routines.h"
