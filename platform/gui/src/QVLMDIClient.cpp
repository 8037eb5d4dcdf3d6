/*
 * Keeps the settings of the MDI client's background: a picture file with its pixel size, a colour
 * and a display mode. It asks for a repaint only when told to. SetBitmap reads just the BMP
 * headers to learn the picture's size. When they cannot be read, it keeps the picture it already
 * had. Every setter repaints only when its redraw argument is exactly 1 and the window exists.
 */
#include "gui/QVLMDIClient.h"

#include <cstdint>
#include <fstream>

#include "framework/TextEncoding.h"

namespace
{
// Builds a little-endian 32-bit value from four bytes; for example, 28 00 00 00 gives 40.
std::uint32_t Little32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The size of a BMP picture from its headers; false for anything else.
bool ReadBitmapSize(const CString& fileName, CSize& size)
{
    std::ifstream in(framework::ToUtf8(fileName), std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M')
        return false;
    // The info header starts at offset 14, and its first four bytes give its size. That size
    // decides where the width and height fields lie and how wide they are.
    std::uint32_t infoSize = Little32(header + 14);
    if (infoSize < 40) // the oldest header (12 bytes) holds 16-bit sizes
    {
        if (infoSize != 12)
            return false;
        size = CSize(header[18] | (header[19] << 8), header[20] | (header[21] << 8));
        return true;
    }
    // Read as signed: a height of -480 means 480 rows stored top-down. INT32_MIN is refused
    // because negating it would overflow.
    auto width = static_cast<std::int32_t>(Little32(header + 18));
    auto height = static_cast<std::int32_t>(Little32(header + 22));
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    size = CSize(width, height < 0 ? -height : height); // negative: stored top-down
    return true;
}
} // namespace

QVLMDIClient::QVLMDIClient()
    : m_crBkColor(0x00808080), m_eDisplayMode(DISPLAY_TILED), m_ptOrigin(0, 0), m_sizeImage(0, 0),
      m_bAutoSaveRestore(0)
{
}

QVLMDIClient::~QVLMDIClient() = default;

void QVLMDIClient::Redraw(int redraw)
{
    if (redraw == 1 && ::IsWindow(m_hWnd))
        InvalidateRect(nullptr, TRUE);
}

BOOL QVLMDIClient::SetBitmap(const CString& fileName, int redraw)
{
    CSize size;
    if (!ReadBitmapSize(fileName, size))
        return FALSE;
    m_strFileName = fileName;
    m_sizeImage = size;
    Redraw(redraw);
    return TRUE;
}

void QVLMDIClient::SetBkColor(unsigned long color, int redraw)
{
    m_crBkColor = color;
    Redraw(redraw);
}

void QVLMDIClient::SetDisplayMode(DisplayModesEnum mode, int redraw)
{
    m_eDisplayMode = mode;
    Redraw(redraw);
}
