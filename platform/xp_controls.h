#pragma once

// The XPControls stand-ins in one include, for the windows that use several of them.
#include "platform/prog_bar_xp.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_frame.h"
#include "platform/xp_list.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
