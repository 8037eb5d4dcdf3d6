/*
 * Keeps its elements in a std::vector behind the framework's int-based interface. Each indexed
 * access passes through Checked and then vector::at, so any index outside 0 to GetSize() - 1
 * throws std::out_of_range.
 */
#pragma once
// The framework's growable array of values; ARG_TYPE is how elements are passed in.
#include <cstddef>
#include <stdexcept>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // -1 for an empty array.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // A negative size is taken as 0; new elements are value-initialised.
    void SetSize(int newSize) { m_items.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0); }
    void RemoveAll() { m_items.clear(); }

    // Checked rejects a negative index before the size_t cast, and at rejects one at or past the
    // end.
    const TYPE& GetAt(int index) const { return m_items.at(Checked(index)); }
    TYPE& ElementAt(int index) { return m_items.at(Checked(index)); }
    void SetAt(int index, ARG_TYPE element) { ElementAt(index) = element; }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    int Add(ARG_TYPE element)
    {
        m_items.push_back(element);
        // Returns the index of the new element, which is the old size.
        return GetUpperBound();
    }
    // Grows the array when index lies beyond its end.
    void SetAtGrow(int index, ARG_TYPE element)
    {
        // For example, SetAtGrow(5, x) on 2 elements resizes to 6: indices 2 to 4 are
        // value-initialised, and 5 gets x.
        if (index >= GetSize())
            SetSize(index + 1);
        ElementAt(index) = element;
    }
    void InsertAt(int index, ARG_TYPE element, int count = 1)
    {
        // An index equal to the size appends. A count of 0 inserts nothing.
        if (index < 0 || index > GetSize() || count < 0)
            throw std::out_of_range("CArray::InsertAt");
        m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), element);
    }
    void RemoveAt(int index, int count = 1)
    {
        // For example, RemoveAt(3, 2) on 5 elements removes indices 3 and 4, while RemoveAt(3, 3)
        // throws.
        if (index < 0 || count < 0 || index + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }
    void Copy(const CArray& source) { m_items = source.m_items; }
    int Append(const CArray& source)
    {
        int first = GetSize();
        m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
        // Returns where the appended elements begin, which is the old size; on an empty source
        // that is just the current size.
        return first;
    }

private:
    static std::size_t Checked(int index)
    {
        if (index < 0)
            throw std::out_of_range("CArray index");
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_items;
};
