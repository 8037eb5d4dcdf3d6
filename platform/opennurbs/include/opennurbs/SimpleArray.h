/*
 * Holds a heap buffer m_a with m_count used elements out of m_capacity allocated ones. Every
 * change of size goes through SetCapacity, which reallocates with onrealloc, so elements must be
 * trivially copyable. Stored pointers and references are invalidated whenever the capacity
 * changes. Append and Insert grow the buffer by ON_ArrayNewCapacity. Reserve, SetCount and
 * SetCapacity allocate exact sizes instead. Indexing with operator[] is unchecked, while At, First
 * and Last return null when out of range.
 */
#pragma once
// Array of memcpy-able elements (points, faces, numbers): elements are moved with memcpy and
// the buffer with onrealloc, from the one heap of the library.
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "opennurbs/ArrayGrowth.h"
#include "opennurbs/Memory.h"

template <class T> class ON_SimpleArray
{
public:
    ON_SimpleArray() = default;
    explicit ON_SimpleArray(int capacity) { SetCapacity(capacity); }
    // Delegates to copy assignment, which relies on the member initialisers having already set m_a
    // to null and both counts to 0.
    ON_SimpleArray(const ON_SimpleArray& other) { *this = other; }
    // Takes over the source buffer; the source is left empty with no memory.
    ON_SimpleArray(ON_SimpleArray&& other) noexcept { Steal(other); }
    // Virtual, so derived arrays such as ON_3dPointArray and ON_Polyline release their buffer even
    // when deleted through a base pointer.
    virtual ~ON_SimpleArray() { onfree(m_a); }

    ON_SimpleArray& operator=(const ON_SimpleArray& other)
    {
        if (this != &other)
        {
            // Grows only when it must and never shrinks, so assigning from a smaller array keeps
            // the spare capacity.
            if (m_capacity < other.m_count)
                SetCapacity(other.m_count);
            if (other.m_count > 0)
                std::memcpy(static_cast<void*>(m_a), other.m_a, sizeof(T) * other.m_count);
            m_count = other.m_count;
        }
        return *this;
    }
    ON_SimpleArray& operator=(ON_SimpleArray&& other) noexcept
    {
        if (this != &other)
        {
            onfree(m_a);
            m_a = nullptr;
            m_count = m_capacity = 0;
            Steal(other);
        }
        return *this;
    }

    int Count() const { return m_count; }
    unsigned int UnsignedCount() const { return static_cast<unsigned int>(m_count); }
    int Capacity() const { return m_capacity; }
    unsigned int SizeOfArray() const { return static_cast<unsigned int>(m_count * sizeof(T)); }

    T& operator[](int i) { return m_a[i]; }
    const T& operator[](int i) const { return m_a[i]; }
    // Bounds-tested access: null outside 0 .. Count()-1.
    T* At(int i) { return (i >= 0 && i < m_count) ? m_a + i : nullptr; }
    const T* At(int i) const { return (i >= 0 && i < m_count) ? m_a + i : nullptr; }
    T* First() { return m_count > 0 ? m_a : nullptr; }
    const T* First() const { return m_count > 0 ? m_a : nullptr; }
    T* Last() { return m_count > 0 ? m_a + m_count - 1 : nullptr; }
    const T* Last() const { return m_count > 0 ? m_a + m_count - 1 : nullptr; }
    T* Array() { return m_a; }
    const T* Array() const { return m_a; }

    // Appends a value-initialised element and returns it.
    T& AppendNew()
    {
        // Placement new value-initialises the element; for a point this gives the zero point.
        if (m_count == m_capacity)
            SetCapacity(ON_ArrayNewCapacity(m_capacity, m_count + 1));
        T* slot = new (static_cast<void*>(m_a + m_count)) T();
        ++m_count;
        return *slot;
    }
    void Append(const T& x)
    {
        if (m_count == m_capacity)
        {
            const T copy = x; // x may live in the buffer that is about to move
            SetCapacity(ON_ArrayNewCapacity(m_capacity, m_count + 1));
            std::memcpy(static_cast<void*>(m_a + m_count), &copy, sizeof(T));
        }
        else
            std::memcpy(static_cast<void*>(m_a + m_count), &x, sizeof(T));
        ++m_count;
    }
    void Append(int count, const T* p)
    {
        if (count <= 0 || !p)
            return;
        if (m_count + count > m_capacity)
        {
            // If p lies inside this array's buffer, growing it could move that memory, so the
            // elements are first copied into a temporary array. The temporary frees its buffer
            // when the function returns.
            if (p >= m_a && p < m_a + m_capacity)
            {
                ON_SimpleArray copy;
                copy.Append(count, p);
                Append(count, copy.m_a);
                return;
            }
            SetCapacity(ON_ArrayNewCapacity(m_capacity, m_count + count));
        }
        // memmove rather than memcpy, so the copy still works when the source lies inside this
        // buffer.
        std::memmove(static_cast<void*>(m_a + m_count), p, sizeof(T) * count);
        m_count += count;
    }
    void Insert(int i, const T& x)
    {
        if (i < 0 || i > m_count)
            return;
        // x is copied first because it may be an element of this array, which growing or shifting
        // would move or overwrite. An i equal to the count appends. Worked case: with count 3,
        // inserting at 1 moves elements 1 and 2 to slots 2 and 3.
        const T copy = x;
        if (m_count == m_capacity)
            SetCapacity(ON_ArrayNewCapacity(m_capacity, m_count + 1));
        std::memmove(static_cast<void*>(m_a + i + 1), m_a + i, sizeof(T) * (m_count - i));
        std::memcpy(static_cast<void*>(m_a + i), &copy, sizeof(T));
        ++m_count;
    }
    // Removes the last element.
    void Remove() { Remove(m_count - 1); }
    void Remove(int i)
    {
        // On an empty array, Remove() passes -1, which this test turns into a no-op.
        if (i < 0 || i >= m_count)
            return;
        // Shifts the tail left by one. Worked case: with count 4, removing index 1 moves 4 - 1 - 1
        // = 2 elements.
        std::memmove(static_cast<void*>(m_a + i), m_a + i + 1, sizeof(T) * (m_count - 1 - i));
        --m_count;
    }
    // Count 0; the memory is kept for reuse.
    void Empty() { m_count = 0; }
    // Count and capacity 0; the memory is released.
    void Destroy() { SetCapacity(0); }
    void Zero()
    {
        if (m_count > 0)
            std::memset(static_cast<void*>(m_a), 0, sizeof(T) * m_count);
    }
    void Reverse()
    {
        for (int i = 0, j = m_count - 1; i < j; ++i, --j)
            std::swap(m_a[i], m_a[j]);
    }
    void Swap(int i, int j)
    {
        // Equal or out-of-range indices are ignored without any signal.
        if (i != j && i >= 0 && j >= 0 && i < m_count && j < m_count)
            std::swap(m_a[i], m_a[j]);
    }
    // Capacity at least `capacity`; never shrinks.
    void Reserve(int capacity)
    {
        if (capacity > m_capacity)
            SetCapacity(capacity);
    }
    // Exact capacity; a smaller one cuts the count. 0 releases the memory.
    void SetCapacity(int capacity)
    {
        // Every growth path passes through here, so using this template with a type that is not
        // trivially copyable fails to compile.
        static_assert(std::is_trivially_copyable<T>::value, "ON_SimpleArray needs memcpy-able elements");
        if (capacity < 0)
            capacity = 0;
        if (capacity == m_capacity)
            return;
        if (capacity == 0)
        {
            onfree(m_a);
            m_a = nullptr;
        }
        else
        {
            // m_a is replaced only on success, so if the allocation throws, the array still holds
            // its old pointer, count and capacity.
            void* grown = onrealloc(m_a, sizeof(T) * static_cast<size_t>(capacity));
            if (!grown)
                throw std::bad_alloc();
            m_a = static_cast<T*>(grown);
        }
        m_capacity = capacity;
        // Shrinking below the count cuts it. Worked case: count 10 with SetCapacity(4) leaves
        // count 4.
        if (m_count > capacity)
            m_count = capacity;
    }
    // Sets the count; new elements are zeroed, the capacity grows as needed.
    void SetCount(int count)
    {
        if (count < 0)
            count = 0;
        // Grows to exactly count, without the growth policy that Append uses.
        if (count > m_capacity)
            SetCapacity(count);
        if (count > m_count)
            std::memset(static_cast<void*>(m_a + m_count), 0, sizeof(T) * (count - m_count));
        m_count = count;
    }
    // Shrinks the capacity to the count.
    void Shrink() { SetCapacity(m_count); }

    // Hands the buffer to the caller (who frees it with onfree); the array is left empty.
    T* KeepArray()
    {
        // After this call the array owns nothing, so its destructor will not free the returned
        // buffer.
        T* a = m_a;
        m_a = nullptr;
        m_count = m_capacity = 0;
        return a;
    }

protected:
    void Steal(ON_SimpleArray& other) noexcept
    {
        m_a = other.m_a;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
        other.m_a = nullptr;
        other.m_count = other.m_capacity = 0;
    }

    // Invariant: 0 <= m_count <= m_capacity, and m_a is null whenever m_capacity is 0.
    T* m_a = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
