#pragma once
// Right: results read created plans.
#include "plans/create/PlanWriter.h"
#include "core/Routines.h"
