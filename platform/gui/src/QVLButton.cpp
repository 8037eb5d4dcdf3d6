/*
 * Stores and returns the tool tip text; construction and destruction do nothing more.
 */
#include "gui/QVLButton.h"

QVLButton::QVLButton() = default;

QVLButton::~QVLButton() = default;

void QVLButton::SetTooltipText(const CString& text)
{
    m_strTooltip = text;
}

CString QVLButton::GetTooltipText() const
{
    return m_strTooltip;
}
