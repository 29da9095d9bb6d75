#include "Win32Fonts.h"

#include "Win32Text.h"

namespace formkit::win32 {

namespace {

HFONT CreateGdiFont(const TFont& font)
{
    // GDI reads a negative height as the character height and a positive one as the cell
    // height, the same convention TFont has, so it passes through untouched. Our charset
    // numbers are GDI's own.
    const HFONT handle = CreateFontW(font.Height, 0, 0, 0,
        (font.Style & fsBold) ? FW_BOLD : FW_NORMAL, (font.Style & fsItalic) ? TRUE : FALSE, FALSE,
        FALSE, BYTE(font.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str());
    if (!handle)
        Fatal("Win32: no font could be made for \"" + font.Name + "\"");
    return handle;
}

} // namespace

Win32Fonts::Win32Fonts()
    : measuringDc_(CreateCompatibleDC(nullptr))
    , originalFont_(GetCurrentObject(measuringDc_, OBJ_FONT))
{
    if (!measuringDc_)
        Fatal("Win32: no device context for measuring text");
}

Win32Fonts::~Win32Fonts()
{
    // A font still selected into a DC cannot be deleted.
    SelectObject(measuringDc_, originalFont_);
    DeleteDC(measuringDc_);
    for (const Entry& entry : fonts_)
        DeleteObject(entry.handle);
}

HFONT Win32Fonts::Get(const TFont& font)
{
    return Find(font).handle;
}

TSize Win32Fonts::Extent(const TFont& font, std::string_view text)
{
    const Entry& entry = Find(font);
    const std::wstring wide = Widen(text);
    SIZE size {};
    SelectObject(measuringDc_, entry.handle);
    GetTextExtentPoint32W(measuringDc_, wide.c_str(), int(wide.size()), &size);
    return { int(size.cx), entry.cellHeight };
}

Win32Fonts::Entry& Win32Fonts::Find(const TFont& font)
{
    for (Entry& entry : fonts_)
        if (entry.font == font)
            return entry;
    const HFONT handle = CreateGdiFont(font);
    TEXTMETRICW metrics {};
    SelectObject(measuringDc_, handle);
    GetTextMetricsW(measuringDc_, &metrics);
    return fonts_.emplace_back(Entry { font, handle, int(metrics.tmHeight) });
}

} // namespace formkit::win32
