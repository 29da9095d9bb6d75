#pragma once

// The one way into windows.h for this backend. Its macros would rewrite names in our own headers
// (DEFAULT_CHARSET is an enumerator of ours, TextOut a method), so every header of ours the
// backend uses is read here first, whatever order a file lists its includes in.
#include "formkit/Backend.h"
#include "formkit/Fatal.h"
#include "formkit/Resources.h"

// UNICODE makes the generic resource names (IDC_ARROW, RT_RCDATA) the W functions' kind.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// The C++ library on MinGW defines it already, to keep min and max from becoming macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

// Surface::TextOut would otherwise turn into TextOutW; the code calls TextOutW by name.
#undef TextOut
