#pragma once
// All album controls and their helpers in one include.
#include "platform/colours.h"
#include "platform/control.h"
#include "platform/cursors.h"
#include "platform/edit.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/panel.h"
#include "platform/pictures.h"
#include "platform/shape.h"
#include "platform/speed_button.h"
#include "platform/vcl_font.h"
