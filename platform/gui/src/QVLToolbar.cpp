/*
 * Holds a toolbar's text options, icon options and bitmap resource name. Each setter invalidates
 * the toolbar, so it is repainted with the new choice.
 */
#include "gui/QVLToolbar.h"

QVLToolbar::QVLToolbar() : m_eTextOptions(toNone), m_eIconOptions(ioSmallIcons) {}

QVLToolbar::~QVLToolbar() = default;

void QVLToolbar::SetTextOptions(TextOptions options)
{
    m_eTextOptions = options;
    Invalidate();
}

void QVLToolbar::SetIconOptions(IconOptions options)
{
    m_eIconOptions = options;
    Invalidate();
}

BOOL QVLToolbar::LoadBitmapW(const wchar_t* resourceName)
{
    if (!resourceName)
        return FALSE;
    // An integer resource id is kept as text: id 130 becomes "#130". An empty name is refused just
    // like a null one.
    if (IS_INTRESOURCE(resourceName))
        m_strBitmap.Format(L"#%u", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(resourceName)));
    else if (*resourceName)
        m_strBitmap = resourceName;
    else
        return FALSE;
    Invalidate();
    return TRUE;
}

CString QVLToolbar::GetBitmapResource() const
{
    return m_strBitmap;
}
