#pragma once
// Wrong: the data layer reads the context.
#include "core/Global.h"
#include "platform/db/Database.h"
