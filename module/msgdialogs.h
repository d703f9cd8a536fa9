#pragma once
// The module's own modal message box, with its captions in the dialog language.

#include "module/msgdialogs/dialog_texts.h"
#include "module/msgdialogs/msgdialogs.h"
