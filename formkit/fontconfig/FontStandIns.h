#pragma once

namespace formkit::fontconfig {

// Layouts name Windows faces (Tahoma), which few Linux systems have. Asked after the face itself,
// these are the widely installed sans-serif faces of about its metrics, best first, so the
// caption looks the same whether or not fontconfig's own substitution rules are loaded; the
// generic name comes last for configurations that define it.
inline constexpr const char* fontStandIns[] = {
    "DejaVu Sans",
    "Liberation Sans",
    "Noto Sans",
    "Arial",
    "FreeSans",
    "Nimbus Sans",
    "sans-serif",
};

} // namespace formkit::fontconfig
