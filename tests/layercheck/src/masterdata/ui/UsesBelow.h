#pragma once
// Right: windows use their own logic, the core and the platform.
#include "core/Global.h"
#include "masterdata/TStammDatMod.h"
#include "platform/ui/Modal.h"
#include "ui_TStammStart.h"
