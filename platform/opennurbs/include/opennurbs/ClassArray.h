/*
 * Keeps a growable buffer of T from onmalloc, builds elements in it with placement new and
 * destroys them with explicit destructor calls, so only the first m_count slots hold live objects.
 * Growth goes through Grow, which picks a size with ON_ArrayNewCapacity and hands it to
 * SetCapacity; SetCapacity moves the live elements into a fresh buffer and frees the old one.
 * Append and Insert copy their argument before growing, because it may live in the buffer being
 * replaced. Moves hand the whole buffer over and leave the source empty.
 */
#pragma once
// Array of elements that need their constructors and destructors (curves, meshes, strings):
// elements 0 .. Count()-1 are constructed, the rest of the buffer is raw memory.
#include <new>
#include <type_traits>
#include <utility>

#include "opennurbs/ArrayGrowth.h"
#include "opennurbs/Memory.h"

// Reallocation uses std::move_if_noexcept, so a T whose move constructor can throw is copied
// instead of moved.
template <class T> class ON_ClassArray
{
public:
    ON_ClassArray() = default;
    explicit ON_ClassArray(int capacity) { SetCapacity(capacity); }
    // Starts empty and then copies through operator=, which reserves exactly other's count.
    ON_ClassArray(const ON_ClassArray& other) { *this = other; }
    ON_ClassArray(ON_ClassArray&& other) noexcept { Steal(other); }
    virtual ~ON_ClassArray() { Destroy(); }

    ON_ClassArray& operator=(const ON_ClassArray& other)
    {
        if (this != &other)
        {
            // Empty keeps the old buffer, so Reserve reallocates only when other has more elements
            // than this capacity.
            Empty();
            Reserve(other.m_count);
            for (int i = 0; i < other.m_count; ++i)
            {
                new (static_cast<void*>(m_a + i)) T(other.m_a[i]);
                // The count is raised after each construction, so if a copy throws, the destructor
                // destroys only the elements built so far.
                ++m_count;
            }
        }
        return *this;
    }
    ON_ClassArray& operator=(ON_ClassArray&& other) noexcept
    {
        if (this != &other)
        {
            // Frees this array's own elements and buffer before taking other's, so Steal
            // overwrites nothing that still needs freeing.
            Destroy();
            Steal(other);
        }
        return *this;
    }

    int Count() const { return m_count; }
    unsigned int UnsignedCount() const { return static_cast<unsigned int>(m_count); }
    int Capacity() const { return m_capacity; }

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

    // Appends a default-constructed element and returns it.
    T& AppendNew()
    {
        Grow(m_count + 1);
        T* slot = new (static_cast<void*>(m_a + m_count)) T();
        ++m_count;
        return *slot;
    }
    void Append(const T& x)
    {
        if (m_count == m_capacity)
        {
            T copy(x); // x may live in the buffer that is about to move
            Grow(m_count + 1);
            new (static_cast<void*>(m_a + m_count)) T(std::move(copy));
        }
        else
            new (static_cast<void*>(m_a + m_count)) T(x);
        ++m_count;
    }
    void Append(T&& x)
    {
        if (m_count == m_capacity)
        {
            // x may be an element of this buffer, so it is moved out before Grow frees that
            // memory.
            T moved(std::move(x));
            Grow(m_count + 1);
            new (static_cast<void*>(m_a + m_count)) T(std::move(moved));
        }
        else
            new (static_cast<void*>(m_a + m_count)) T(std::move(x));
        ++m_count;
    }
    void Append(int count, const T* p)
    {
        if (count <= 0 || !p)
            return;
        // The source lies inside our buffer and growth is needed, so it is copied into a temporary
        // array first, because Grow would free the memory p points into. Example: with 3 elements
        // and capacity 4, appending all 3 from m_a needs 6 slots.
        if (m_count + count > m_capacity && p >= m_a && p < m_a + m_capacity)
        {
            ON_ClassArray copy;
            copy.Append(count, p);
            Append(count, copy.m_a);
            return;
        }
        Grow(m_count + count);
        for (int i = 0; i < count; ++i)
        {
            new (static_cast<void*>(m_a + m_count)) T(p[i]);
            ++m_count;
        }
    }
    void Insert(int i, const T& x)
    {
        if (i < 0 || i > m_count)
            return;
        // Copied before Grow for the same reason as in Append: x may be an element of this array.
        T copy(x);
        Grow(m_count + 1);
        if (i == m_count)
            new (static_cast<void*>(m_a + m_count)) T(std::move(copy));
        else
        {
            // The slot past the end is raw memory, so it is built by moving the last element into
            // it; the others shift by move assignment into live slots. Example: inserting x at 1
            // into [a,b,c] builds slot 3 from c, then sets slot 2 to b and slot 1 to x.
            new (static_cast<void*>(m_a + m_count)) T(std::move(m_a[m_count - 1]));
            for (int k = m_count - 1; k > i; --k)
                m_a[k] = std::move(m_a[k - 1]);
            m_a[i] = std::move(copy);
        }
        ++m_count;
    }
    // Removes the last element.
    void Remove() { Remove(m_count - 1); }
    void Remove(int i)
    {
        // Out-of-range indices are ignored. This includes Remove() on an empty array, which passes
        // index -1.
        if (i < 0 || i >= m_count)
            return;
        // Later elements move down one place; the last slot, now moved-from, is then destroyed.
        for (int k = i; k + 1 < m_count; ++k)
            m_a[k] = std::move(m_a[k + 1]);
        --m_count;
        m_a[m_count].~T();
    }
    // Destroys the elements; count 0, the buffer is kept for reuse.
    void Empty()
    {
        while (m_count > 0)
            m_a[--m_count].~T();
    }
    // Destroys the elements and releases the memory: count and capacity 0.
    void Destroy()
    {
        Empty();
        onfree(m_a);
        m_a = nullptr;
        m_capacity = 0;
    }
    void Reverse()
    {
        for (int i = 0, j = m_count - 1; i < j; ++i, --j)
            std::swap(m_a[i], m_a[j]);
    }
    void Swap(int i, int j)
    {
        if (i != j && i >= 0 && j >= 0 && i < m_count && j < m_count)
            std::swap(m_a[i], m_a[j]);
    }
    // Capacity at least `capacity`; never shrinks.
    void Reserve(int capacity)
    {
        if (capacity > m_capacity)
            SetCapacity(capacity);
    }
    // Exact capacity; elements beyond it are destroyed. 0 releases the memory.
    void SetCapacity(int capacity)
    {
        if (capacity < 0)
            capacity = 0;
        if (capacity == m_capacity)
            return;
        // Surplus elements are destroyed before the move, so they are never carried into the new
        // buffer.
        while (m_count > capacity)
            m_a[--m_count].~T();
        if (capacity == 0)
        {
            onfree(m_a);
            m_a = nullptr;
            m_capacity = 0;
            return;
        }
        // Raw memory: no constructors run here; elements are built in it one by one below.
        T* buffer = static_cast<T*>(onmalloc(sizeof(T) * static_cast<size_t>(capacity)));
        // An allocation failure throws std::bad_alloc; it never leaves the array with a null
        // buffer and a nonzero capacity.
        if (!buffer)
            throw std::bad_alloc();
        for (int i = 0; i < m_count; ++i)
        {
            new (static_cast<void*>(buffer + i)) T(std::move_if_noexcept(m_a[i]));
            m_a[i].~T();
        }
        onfree(m_a);
        m_a = buffer;
        m_capacity = capacity;
    }
    // Sets the count: new elements are default-constructed, surplus ones destroyed.
    void SetCount(int count)
    {
        if (count < 0)
            count = 0;
        // Grow runs first, so the construction loop below never writes past the capacity.
        Grow(count);
        while (m_count < count)
        {
            new (static_cast<void*>(m_a + m_count)) T();
            ++m_count;
        }
        while (m_count > count)
            m_a[--m_count].~T();
    }
    // Shrinks the capacity to the count.
    void Shrink() { SetCapacity(m_count); }

protected:
    void Grow(int needed)
    {
        // Example: capacity 4 needing 5 becomes 8; capacity 0 becomes 4; above 2^29 capacity grows
        // by 2^28 at a time.
        if (needed > m_capacity)
            SetCapacity(ON_ArrayNewCapacity(m_capacity, needed));
    }
    // Does not free this array's own buffer: the move constructor starts empty, and move
    // assignment calls Destroy first.
    void Steal(ON_ClassArray& other) noexcept
    {
        m_a = other.m_a;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
        other.m_a = nullptr;
        other.m_count = other.m_capacity = 0;
    }

    // A buffer of m_capacity slots from onmalloc; only the first m_count slots hold constructed T.
    T* m_a = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
