/*
 * Wraps std::vector behind the SDK's array interface. Lengths and indices are unsigned int,
 * mutators return the array so calls can chain, and searches use the element's operator==. The
 * three allocator templates are empty and carry no behaviour. Iterators and getPtr are raw
 * pointers into the vector's storage, so any growth, insertion or removal can invalidate them, as
 * well as references from operator[].
 */
#pragma once
// The SDK's array. The allocator argument only names the kind of element storage, as the
// SDK spells it, so that OdArray<T, OdMemoryAllocator<T>> and OdArray<T> stay distinct types.
// Every element access is bounds-tested and raises OdError_InvalidIndex.
#include <algorithm>
#include <vector>

#include "drawing/OdError.h"

template <class T> class OdObjectsAllocator
{
};
template <class T> class OdMemoryAllocator
{
};
template <class T> class OdPlainObjectsAllocator
{
};

template <class T, class A = OdObjectsAllocator<T>> class OdArray
{
public:
    typedef unsigned int size_type;
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    OdArray() = default;
    // Only reserves capacity: the logical length stays 0, and the grow length is ignored.
    explicit OdArray(size_type physicalLength, int /*growLength*/ = 8) { m_data.reserve(physicalLength); }

    size_type length() const { return static_cast<size_type>(m_data.size()); }
    size_type size() const { return length(); }
    size_type logicalLength() const { return length(); }
    size_type physicalLength() const { return static_cast<size_type>(m_data.capacity()); }
    bool isEmpty() const { return m_data.empty(); }
    bool empty() const { return m_data.empty(); }

    T& operator[](size_type index) { return m_data[checked(index)]; }
    const T& operator[](size_type index) const { return m_data[checked(index)]; }
    T& at(size_type index) { return m_data[checked(index)]; }
    const T& at(size_type index) const { return m_data[checked(index)]; }
    const T& getAt(size_type index) const { return m_data[checked(index)]; }
    OdArray& setAt(size_type index, const T& value)
    {
        m_data[checked(index)] = value;
        return *this;
    }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    // On an empty array, length() - 1 wraps to the largest unsigned value, which checked rejects,
    // so last() raises OdError_InvalidIndex.
    T& last() { return at(length() - 1); }
    const T& last() const { return at(length() - 1); }

    // Appends one element and gives its index.
    size_type append(const T& value)
    {
        m_data.push_back(value);
        // The new element's index is the old length, so the first append returns 0.
        return length() - 1;
    }
    OdArray& append(const OdArray& other)
    {
        // Copies every element of other onto the end, keeping their order.
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return *this;
    }
    void push_back(const T& value) { m_data.push_back(value); }
    OdArray& insertAt(size_type index, const T& value)
    {
        // An index equal to length() is allowed and appends; only an index beyond that raises.
        if (index > length())
            throw OdError_InvalidIndex();
        m_data.insert(m_data.begin() + index, value);
        return *this;
    }
    OdArray& removeAt(size_type index)
    {
        m_data.erase(m_data.begin() + checked(index));
        return *this;
    }
    OdArray& removeFirst() { return removeAt(0); }
    // On an empty array the index wraps, exactly as in last(), and raises.
    OdArray& removeLast() { return removeAt(length() - 1); }
    OdArray& removeSubArray(size_type first, size_type last)
    {
        // Both bounds are inclusive. For example, removeSubArray(1, 2) on five elements erases two
        // of them and keeps old indices 0, 3 and 4.
        if (first > last || last >= length())
            throw OdError_InvalidIndex();
        m_data.erase(m_data.begin() + first, m_data.begin() + last + 1);
        return *this;
    }
    bool remove(const T& value, size_type start = 0)
    {
        size_type index = 0;
        // Removes only the first match at or after start; when none is found it returns false and
        // changes nothing.
        if (!find(value, index, start))
            return false;
        removeAt(index);
        return true;
    }
    void clear() { m_data.clear(); }
    OdArray& setLogicalLength(size_type length)
    {
        // Growing value-initializes the new elements (0 for numbers); shrinking discards the tail.
        m_data.resize(length);
        return *this;
    }
    void resize(size_type length) { m_data.resize(length); }
    void resize(size_type length, const T& value) { m_data.resize(length, value); }
    void reserve(size_type length) { m_data.reserve(length); }
    // Below the logical length the array is cut; zero also gives the memory back.
    OdArray& setPhysicalLength(size_type length)
    {
        if (length < m_data.size())
            m_data.resize(length);
        // Swapping with an empty vector is what frees the storage; clear alone would keep the
        // capacity.
        if (length == 0)
            std::vector<T>().swap(m_data);
        else
            m_data.reserve(length);
        return *this;
    }
    OdArray& reverse()
    {
        std::reverse(m_data.begin(), m_data.end());
        return *this;
    }

    bool find(const T& value, size_type& index, size_type start = 0) const
    {
        // Linear scan from start; a start at or past the length finds nothing. index is written
        // only when a match is found.
        for (size_type i = start; i < length(); ++i)
        {
            if (m_data[i] == value)
            {
                index = i;
                return true;
            }
        }
        return false;
    }
    bool contains(const T& value, size_type start = 0) const
    {
        size_type index = 0;
        return find(value, index, start);
    }

    iterator begin() { return m_data.data(); }
    iterator end() { return m_data.data() + m_data.size(); }
    const_iterator begin() const { return m_data.data(); }
    const_iterator end() const { return m_data.data() + m_data.size(); }
    const T* getPtr() const { return m_data.data(); }
    const T* asArrayPtr() const { return m_data.data(); }
    T* asArrayPtr() { return m_data.data(); }

    // Exact sizes and element-wise operator==, which for points and vectors means equality within
    // tolerance.
    friend bool operator==(const OdArray& a, const OdArray& b) { return a.m_data == b.m_data; }
    friend bool operator!=(const OdArray& a, const OdArray& b) { return a.m_data != b.m_data; }

private:
    size_type checked(size_type index) const
    {
        // This is the single bounds rule behind every indexed access and removeAt.
        if (index >= m_data.size())
            throw OdError_InvalidIndex();
        return index;
    }

    std::vector<T> m_data;
};

typedef OdArray<double, OdMemoryAllocator<double>> OdGeDoubleArray;
typedef OdArray<int, OdMemoryAllocator<int>> OdIntArray;
typedef OdArray<OdInt16, OdMemoryAllocator<OdInt16>> OdInt16Array;
// Uses the default allocator kind, so it is a different type from OdArray<OdString,
// OdMemoryAllocator<OdString>>.
typedef OdArray<OdString> OdStringArray;
