/*
 * Converts between a 64-bit handle value and its hexadecimal text.
 */
#include "drawing/DbHandle.h"

OdDbHandle::OdDbHandle(const OdString& hex)
{
    OdUInt64 value = 0;
    const int length = hex.getLength();
    // Empty text, more than 16 digits, or any non-hex character returns early without setting
    // m_value. At most 16 digits fit 64 bits, so the shift never overflows.
    if (length == 0 || length > 16)
        return;
    for (int i = 0; i < length; ++i)
    {
        const OdChar ch = hex.getAt(i);
        int digit = -1;
        if (ch >= L'0' && ch <= L'9')
            digit = ch - L'0';
        else if (ch >= L'A' && ch <= L'F')
            digit = ch - L'A' + 10;
        else if (ch >= L'a' && ch <= L'f')
            digit = ch - L'a' + 10;
        if (digit < 0)
            return;
        // Example: "1a" gives 1, then 26.
        value = value << 4 | static_cast<OdUInt64>(digit);
    }
    m_value = value;
}

OdString OdDbHandle::ascii() const
{
    static const OdChar digits[] = L"0123456789ABCDEF";
    OdChar buffer[17];
    int pos = 16;
    buffer[pos] = 0;
    OdUInt64 value = m_value;
    // Digits fill from the end of the buffer in upper case with no leading zeros. The do-loop
    // makes a value of zero read as "0".
    do
    {
        buffer[--pos] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return OdString(buffer + pos);
}
