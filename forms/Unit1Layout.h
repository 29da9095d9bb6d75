/*
 * Constant starting settings that the TForm1 constructor passes to the form, picture and panel as
 * it creates them.
 */
#pragma once

#include "formkit/Form.h"
#include "formkit/Image.h"
#include "formkit/Panel.h"

// The window's layout: every setting that differs from its kind's defaults.

inline const TFormLayout Form1Layout {
    .Name = "Form1",
    .Caption = "Form1",
    .Left = 403,
    .Top = 190,
    .ClientWidth = 334,
    .ClientHeight = 219,
    .Position = poMainFormCenter,
    .BorderIcons = { biSystemMenu },
    .BorderStyle = bsSizeable,
    .Color = clBtnFace,
    .Font = { .Name = "Tahoma", .Height = -11, .Charset = DEFAULT_CHARSET, .Color = clWindowText },
};

// Bounds takes left, top, width, height: the picture ends at x 31 + 98 = 129, short of the panel's
// 135.
inline const TImageLayout Image1Layout {
    .Name = "Image1",
    .Bounds = Bounds(31, 17, 98, 96),
    .Picture = "IMAGE1",
    .Stretch = true,
};

// Ends at 233 across and 177 down, inside the 334 by 219 client area.
inline const TPanelLayout Panel1Layout {
    .Name = "Panel1",
    .Bounds = Bounds(135, 87, 98, 90),
    .Caption = "Panel1",
    .Color = 0xCAE2C0,
    .ParentBackground = false,
};
