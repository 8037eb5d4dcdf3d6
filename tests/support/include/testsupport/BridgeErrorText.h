#pragma once
// The bridge's two static error texts (QVLDD's and QVLDDOpenNURBS's) as a test sees them.
#include <string>

#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

namespace testsupport
{
// Sets both error texts to a marker for the test, so that it can tell "untouched" from "written",
// and puts the former texts back at the end of the scope.
class ErrorTextGuard
{
public:
    static constexpr const wchar_t* kMarker = L"<untouched>";

    explicit ErrorTextGuard(const wchar_t* marker = kMarker)
        : m_qvldd(QVLDD::GetError()), m_openNurbs(QVLDDOpenNURBS::GetError())
    {
        QVLDD::SetError(L"%s", marker);
        QVLDDOpenNURBS::SetError(CString(marker));
    }
    ~ErrorTextGuard()
    {
        QVLDD::SetError(L"%s", m_qvldd.GetString());
        QVLDDOpenNURBS::SetError(m_openNurbs);
    }
    ErrorTextGuard(const ErrorTextGuard&) = delete;
    ErrorTextGuard& operator=(const ErrorTextGuard&) = delete;

private:
    CString m_qvldd;
    CString m_openNurbs;
};

// QVLDDOpenNURBS's error text.
inline std::wstring ErrorText()
{
    return QVLDDOpenNURBS::GetError().str();
}
} // namespace testsupport
