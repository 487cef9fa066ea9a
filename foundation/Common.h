#pragma once
// The unit Common: the program's text, list and array functions in one include.
#include "foundation/CommonArray.h"
#include "foundation/CommonSplit.h"
#include "foundation/CommonText.h"
#include "foundation/CommonWildcard.h"
#include "foundation/DynArray.h"
#include "foundation/HtmlEntity.h"
#include "foundation/TextBasics.h"
