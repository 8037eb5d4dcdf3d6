/*
 * Keeps CStrings in a std::vector with int indices. GetAt, ElementAt, SetAt and both operator[] go
 * through vector::at and throw std::out_of_range outside the array. InsertAt needs an index from 0
 * to the size, and RemoveAt needs index + count within the size, because both use unchecked
 * iterator arithmetic.
 */
#pragma once
// The framework's growable array of strings.
#include <vector>

#include "framework/CString.h"

class FRAMEWORK_API CStringArray
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    int Add(const CString& item)
    {
        m_items.push_back(item);
        // The new item's index, which is the old size.
        return GetSize() - 1;
    }
    // A negative index cast to size_t is out of range, so at throws.
    const CString& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
    CString& ElementAt(int index) { return m_items.at(static_cast<size_t>(index)); }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }
    void SetAt(int index, const CString& item) { ElementAt(index) = item; }
    void InsertAt(int index, const CString& item) { m_items.insert(m_items.begin() + index, item); }
    void RemoveAt(int index, int count = 1)
    {
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
